#pragma once
// Wi-Fi events of the device, on the main loop.
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Net { namespace Wifi {

class IWifiManagerEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IWifiManagerEventListener() override {}

    virtual void OnWifiActivated(result r) = 0;
    virtual void OnWifiDeactivated(result r) = 0;
    virtual void OnWifiConnected(const Tizen::Base::String& ssid, result r) = 0;
    virtual void OnWifiDisconnected() = 0;
    virtual void OnWifiRssiChanged(long rssi) = 0;
    // The listener owns pWifiBssInfoList.
    virtual void OnWifiScanCompletedN(const Tizen::Base::Collection::IList* pWifiBssInfoList, result r) = 0;
};

}}}  // namespace Tizen::Net::Wifi
