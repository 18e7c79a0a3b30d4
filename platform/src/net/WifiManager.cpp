/*
 * Reports Wi-Fi state from the simulated device facts and passes changes in them to one listener.
 * Construct can succeed only once; it subscribes to fact changes, and the destructor ends that
 * subscription. OnFactChanged turns the wifi fact's "on" and "off" values into activation events
 * and the connected-SSID fact into connect or disconnect events, ignoring other keys and values.
 */
#include <Tizen/Net/Wifi/WifiManager.h>

#include <Sim/Device.h>
#include <Sim/DeviceWatch.h>
#include <Sim/Faults.h>

using namespace Tizen::Base;

namespace Tizen { namespace Net { namespace Wifi {

WifiManager::WifiManager() = default;

WifiManager::~WifiManager() {
    if (__subscription != 0) Sim::DeviceWatch::Unsubscribe(__subscription);
}

result WifiManager::Construct(IWifiManagerEventListener& listener) {
    if (__pListener != nullptr) return E_INVALID_STATE;
    result injected = Sim::TakeInjectedFailure("WifiManager::Construct");
    if (IsFailed(injected)) return injected;
    __pListener = &listener;
    // The callback captures this; the destructor's Unsubscribe ends it together with the manager.
    __subscription = Sim::DeviceWatch::Subscribe([this](const std::string& key, const std::string& /*oldValue*/,
                                                        const std::string& newValue) { OnFactChanged(key, newValue); });
    return E_SUCCESS;
}

bool WifiManager::IsActivated() const { return Sim::Device::GetFact("wifi") == "on"; }

// Connected means Wi-Fi is on and the connected-SSID fact is not empty.
bool WifiManager::IsConnected() const { return IsActivated() && !Sim::Device::GetFact("wifi_connected_ssid").empty(); }

void WifiManager::OnFactChanged(const std::string& key, const std::string& newValue) {
    // The listener may delete this manager: nothing of it is used after the call.
    IWifiManagerEventListener* pListener = __pListener;
    if (key == "wifi") {
        if (newValue == "on")
            pListener->OnWifiActivated(E_SUCCESS);
        else if (newValue == "off")
            pListener->OnWifiDeactivated(E_SUCCESS);
    } else if (key == "wifi_connected_ssid") {
        // An empty SSID means disconnected.
        if (!newValue.empty())
            pListener->OnWifiConnected(String(newValue.c_str()), E_SUCCESS);
        else
            pListener->OnWifiDisconnected();
    }
}

}}}  // namespace Tizen::Net::Wifi
