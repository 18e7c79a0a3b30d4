#pragma once
// Tizen::Net::Wifi: the device's Wi-Fi state and its events.
#include <Tizen/Net/Wifi/IWifiManagerEventListener.h>
#include <Tizen/Net/Wifi/WifiManager.h>
