#pragma once
// Facts about the (simulated) device: identity, model, platform, features and
// screen. Values come from the device facts (device.ini), read on every call.
//
// Keys of GetValue:
//   String: "http://tizen.org/system/model_name", "http://tizen.org/system/platform.name",
//           "http://tizen.org/system/duid", "http://tizen.org/feature/platform.version"
//   bool:   "http://tizen.org/feature/network.telephony.service.cdma",
//           "http://tizen.org/feature/input.keys.back", "http://tizen.org/feature/network.telephony"
//   int:    "ScreenWidth" / "http://tizen.org/feature/screen.width" (480 or 720),
//           "ScreenHeight" / "http://tizen.org/feature/screen.height" (800 or 1280)
// An unknown key (or a key asked with the wrong type) gives E_OBJ_NOT_FOUND and leaves the
// value untouched. Every call can be failed by a test through Sim::InjectFailure with the
// call name "SystemInfo::GetValue:<key>" (e.g. "SystemInfo::GetValue:ScreenWidth") or
// "SystemInfo::GetImei"; the value is left untouched then.
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace System {

class SystemInfo {
public:
    static result GetValue(const Tizen::Base::String& key, Tizen::Base::String& value);
    static result GetValue(const Tizen::Base::String& key, bool& value);
    static result GetValue(const Tizen::Base::String& key, int& value);

    // The IMEI, or on a CDMA device the MEID in hexadecimal digits. E_SYSTEM (imei untouched)
    // when the device reports none.
    static result GetImei(Tizen::Base::String& imei);

    // The platform version text, e.g. "2.4.0".
    static Tizen::Base::String GetPlatformVersion();

private:
    SystemInfo() = delete;
};

}}  // namespace Tizen::System
