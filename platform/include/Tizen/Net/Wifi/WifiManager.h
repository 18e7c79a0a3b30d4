#pragma once
// The device's Wi-Fi. Its state is the device facts "wifi" (on/off) and
// "wifi_connected_ssid" (empty when not connected); when they change (the
// device tool, a test), every constructed WifiManager reports it to its
// listener on the main loop:
//   "wifi" on -> OnWifiActivated(E_SUCCESS), off -> OnWifiDeactivated(E_SUCCESS);
//   "wifi_connected_ssid" non-empty -> OnWifiConnected(ssid, E_SUCCESS),
//   empty -> OnWifiDisconnected().
#include <Tizen/Base/String.h>
#include <Tizen/Net/Wifi/IWifiManagerEventListener.h>
#include <string>

namespace Tizen { namespace Net { namespace Wifi {

class WifiManager : public Tizen::Base::Object {
public:
    WifiManager();
    ~WifiManager() override;
    WifiManager(const WifiManager&) = delete;
    WifiManager& operator=(const WifiManager&) = delete;

    // E_INVALID_STATE when constructed already; a test can make it fail
    // ("WifiManager::Construct"), and the manager then reports nothing.
    result Construct(IWifiManagerEventListener& listener);

    bool IsActivated() const;
    bool IsConnected() const;

private:
    void OnFactChanged(const std::string& key, const std::string& newValue);

    IWifiManagerEventListener* __pListener = nullptr;
    int __subscription = 0;
};

}}}  // namespace Tizen::Net::Wifi
