#pragma once
// Tizen::Social: the device's account store.
#include <Tizen/Social/Account.h>
#include <Tizen/Social/AccountAccessor.h>
#include <Tizen/Social/AccountManager.h>
