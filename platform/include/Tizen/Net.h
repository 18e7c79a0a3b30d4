#pragma once
// Tizen::Net: network connections and the device's addresses (the HTTP client
// is Tizen/Net/Http.h, Wi-Fi Tizen/Net/Wifi.h).
#include <Tizen/Net/IpAddress.h>
#include <Tizen/Net/NetConnection.h>
#include <Tizen/Net/NetConnectionInfo.h>
#include <Tizen/Net/NetConnectionManager.h>
