#include <Tizen/System/SettingInfo.h>

#include <Sim/Device.h>
#include <Sim/DeviceWatch.h>
#include <Sim/Faults.h>
#include <Tizen/Locales/Locale.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tizen { namespace System {

using Tizen::Base::String;

namespace {

constexpr const char* kLanguageKey = "http://tizen.org/setting/locale.language";
constexpr const char* kCountryKey = "http://tizen.org/setting/locale.country";
constexpr const char* kDeviceNameKey = "http://tizen.org/setting/device_name";

struct Listeners {
    std::vector<ISettingEventListener*> list;  // in the order they were added
    int subscription = 0;                      // DeviceWatch id, 0 before the first listener
};

Listeners& L() {
    static Listeners listeners;
    return listeners;
}

// Maps a changed device fact to the setting key its listeners hear, or null.
const char* SettingKeyOfFact(const std::string& fact) {
    if (fact == "language") return kLanguageKey;
    if (fact == "device_name") return kDeviceNameKey;
    return nullptr;
}

void OnFactChanged(const std::string& fact, const std::string& /*oldValue*/, const std::string& /*newValue*/) {
    const char* key = SettingKeyOfFact(fact);
    if (!key) return;
    // A listener may add or remove listeners: call those registered before the change
    // that are still registered when their turn comes.
    const std::vector<ISettingEventListener*> snapshot = L().list;
    for (ISettingEventListener* listener : snapshot) {
        const auto& now = L().list;
        if (std::find(now.begin(), now.end(), listener) == now.end()) continue;
        String keyText(key);  // each listener gets its own text: the argument is not const
        listener->OnSettingChanged(keyText);
    }
}

}  // namespace

result SettingInfo::GetValue(const String& key, String& value) {
    const std::string k = key.ToUtf8();
    if (const result r = Sim::TakeInjectedFailure(("SettingInfo::GetValue:" + k).c_str())) return r;
    if (k == kLanguageKey || k == kCountryKey) {
        value = String(Sim::Device::GetFact("language").c_str());
        return E_SUCCESS;
    }
    if (k == "Language") {
        Tizen::Locales::Locale locale;
        if (!Tizen::Locales::Locale::FromLanguageText(String(Sim::Device::GetFact("language").c_str()), locale))
            return E_SYSTEM;
        value = locale.GetLanguageCodeString();
        return E_SUCCESS;
    }
    if (k == kDeviceNameKey) {
        value = String(Sim::Device::GetFact("device_name").c_str());
        return E_SUCCESS;
    }
    return E_OBJ_NOT_FOUND;
}

result SettingInfo::GetValue(const String& key, bool& value) {
    const std::string k = key.ToUtf8();
    if (const result r = Sim::TakeInjectedFailure(("SettingInfo::GetValue:" + k).c_str())) return r;
    if (k == "http://tizen.org/setting/developer_mode") {
        value = Sim::Device::GetFact("developer_mode") == "true";
        return E_SUCCESS;
    }
    return E_OBJ_NOT_FOUND;
}

result SettingInfo::AddSettingEventListener(ISettingEventListener& listener) {
    if (const result r = Sim::TakeInjectedFailure("SettingInfo::AddSettingEventListener")) return r;
    Listeners& l = L();
    if (std::find(l.list.begin(), l.list.end(), &listener) != l.list.end()) return E_OBJ_ALREADY_EXIST;
    l.list.push_back(&listener);
    if (l.subscription == 0)
        l.subscription = Sim::DeviceWatch::Subscribe(OnFactChanged);
    else
        Sim::DeviceWatch::Arm();  // the device or the loop may have been reset since
    return E_SUCCESS;
}

result SettingInfo::RemoveSettingEventListener(ISettingEventListener& listener) {
    Listeners& l = L();
    auto it = std::find(l.list.begin(), l.list.end(), &listener);
    if (it == l.list.end()) return E_OBJ_NOT_FOUND;
    l.list.erase(it);
    return E_SUCCESS;
}

}}  // namespace Tizen::System
