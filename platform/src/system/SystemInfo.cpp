/*
 * Answers system-information queries by key. String and bool keys map through tables to device
 * fact names, and the screen size is derived from one fact. Each GetValue first takes any injected
 * fault named after its key. Unknown keys give E_OBJ_NOT_FOUND.
 */
#include <Tizen/System/SystemInfo.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>

#include <string>

namespace Tizen { namespace System {

using Tizen::Base::String;

namespace {

struct KeyFact {
    const char* key;
    const char* fact;
};

const KeyFact kStringKeys[] = {
    {"http://tizen.org/system/model_name", "model"},
    {"http://tizen.org/system/platform.name", "platform_name"},
    {"http://tizen.org/system/duid", "duid"},
    {"http://tizen.org/feature/platform.version", "platform_version"},
};

const KeyFact kBoolKeys[] = {
    {"http://tizen.org/feature/network.telephony.service.cdma", "cdma"},
    {"http://tizen.org/feature/input.keys.back", "back_key"},
};

// Linear search; the first entry whose key equals the given text wins, and null means no entry
// matched.
const char* FactOf(const KeyFact* table, std::size_t n, const std::string& key) {
    for (std::size_t i = 0; i < n; ++i)
        if (key == table[i].key) return table[i].fact;
    return nullptr;
}

result Injected(const std::string& key) { return Sim::TakeInjectedFailure(("SystemInfo::GetValue:" + key).c_str()); }

// Only the exact text "480" selects 480. Any other value, including empty, means 720.
int ScreenWidth() { return Sim::Device::GetFact("screen_width") == "480" ? 480 : 720; }

}  // namespace

result SystemInfo::GetValue(const String& key, String& value) {
    const std::string k = key.ToUtf8();
    if (const result r = Injected(k)) return r;
    const char* fact = FactOf(kStringKeys, sizeof kStringKeys / sizeof kStringKeys[0], k);
    if (!fact) return E_OBJ_NOT_FOUND;
    value = String(Sim::Device::GetFact(fact).c_str());
    return E_SUCCESS;
}

result SystemInfo::GetValue(const String& key, bool& value) {
    const std::string k = key.ToUtf8();
    if (const result r = Injected(k)) return r;
    // Telephony support is reported true whatever the device facts say.
    if (k == "http://tizen.org/feature/network.telephony") {
        value = true;
        return E_SUCCESS;
    }
    const char* fact = FactOf(kBoolKeys, sizeof kBoolKeys / sizeof kBoolKeys[0], k);
    if (!fact) return E_OBJ_NOT_FOUND;
    // Only the exact text "true" counts; "1" or "TRUE" give false.
    value = Sim::Device::GetFact(fact) == "true";
    return E_SUCCESS;
}

result SystemInfo::GetValue(const String& key, int& value) {
    const std::string k = key.ToUtf8();
    if (const result r = Injected(k)) return r;
    if (k == "ScreenWidth" || k == "http://tizen.org/feature/screen.width") {
        value = ScreenWidth();
        return E_SUCCESS;
    }
    if (k == "ScreenHeight" || k == "http://tizen.org/feature/screen.height") {
        // Height follows width: 480 gives 800, and anything else gives 1280.
        value = ScreenWidth() == 480 ? 800 : 1280;
        return E_SUCCESS;
    }
    return E_OBJ_NOT_FOUND;
}

result SystemInfo::GetImei(String& imei) {
    if (const result r = Sim::TakeInjectedFailure("SystemInfo::GetImei")) return r;
    // CDMA devices report the "meid" fact, others the "imei" fact. An empty fact gives E_SYSTEM
    // and leaves imei unchanged.
    const bool cdma = Sim::Device::GetFact("cdma") == "true";
    const std::string id = Sim::Device::GetFact(cdma ? "meid" : "imei");
    if (id.empty()) return E_SYSTEM;
    imei = String(id.c_str());
    return E_SUCCESS;
}

// Returns the fact text directly, with no fault check and no error result.
String SystemInfo::GetPlatformVersion() { return String(Sim::Device::GetFact("platform_version").c_str()); }

}}  // namespace Tizen::System
