#pragma once
// The device's settings, read from the device facts on every call.
//
// Keys of GetValue (String):
//   "http://tizen.org/setting/locale.language"   display language, e.g. "eng_GB"
//   "http://tizen.org/setting/locale.country"    the same locale text ("eng_GB")
//   "http://tizen.org/setting/device_name"       the device's name
//   "Language"                                   ISO 639-2 code of the display language ("eng")
// Keys of GetValue (bool):
//   "http://tizen.org/setting/developer_mode"    whether the device is in developer mode
// All language values come from the one display-language fact, so they never disagree.
// Unknown key: E_OBJ_NOT_FOUND, value untouched. A call can be failed by a test with
// Sim::InjectFailure("SettingInfo::GetValue:<key>", code).
//
// Listeners learn of changes made by any process (the device tool, a test): a change of the
// display language calls OnSettingChanged("http://tizen.org/setting/locale.language"), a change
// of the device name OnSettingChanged("http://tizen.org/setting/device_name"), on the main loop,
// once per listener, in the order they were added.
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>
#include <Tizen/System/ISettingEventListener.h>

namespace Tizen { namespace System {

class SettingInfo {
public:
    static result GetValue(const Tizen::Base::String& key, Tizen::Base::String& value);
    static result GetValue(const Tizen::Base::String& key, bool& value);

    // E_OBJ_ALREADY_EXIST when the listener is registered already (a test can fail the call with
    // Sim::InjectFailure("SettingInfo::AddSettingEventListener", code)). The listener stays the
    // caller's; remove it before deleting it.
    static result AddSettingEventListener(ISettingEventListener& listener);
    // E_OBJ_NOT_FOUND when the listener is not registered.
    static result RemoveSettingEventListener(ISettingEventListener& listener);

private:
    SettingInfo() = delete;
};

}}  // namespace Tizen::System
