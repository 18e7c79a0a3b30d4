/*
 * Reports the system locale, taken from the device "language" fact, and a fixed list of offered
 * locales. Construct must succeed before GetSystemLocale or GetAvailableLocalesN, which otherwise
 * set E_INVALID_STATE. IsAvailableLanguageText needs no construction.
 */
#include <Tizen/Locales/LocaleManager.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include <memory>

namespace Tizen { namespace Locales {

using Tizen::Base::String;
using namespace Tizen::Base::Collection;

namespace {

// The locales the device offers, in the order GetAvailableLocalesN lists them.
// Languages are ISO 639-2 (bibliographic forms, as the "Language" setting uses: "ger", "fre").
const char* const kAvailable[][2] = {
    {"eng", "GB"}, {"eng", "US"}, {"kor", "KR"}, {"ger", "DE"}, {"fre", "FR"}, {"spa", "ES"},
    {"ita", "IT"}, {"por", "PT"}, {"por", "BR"}, {"dut", "NL"}, {"rus", "RU"}, {"pol", "PL"},
    {"tur", "TR"}, {"swe", "SE"}, {"jpn", "JP"}, {"chi", "CN"}, {"ara", "AE"}, {"hin", "IN"},
};

}  // namespace

LocaleManager::LocaleManager() : __constructed(false) {}
LocaleManager::~LocaleManager() = default;

result LocaleManager::Construct() {
    if (const result r = Sim::TakeInjectedFailure("LocaleManager::Construct")) return r;
    // A second Construct returns E_INVALID_STATE and leaves the object usable.
    if (__constructed) return E_INVALID_STATE;
    __constructed = true;
    return E_SUCCESS;
}

Locale LocaleManager::GetSystemLocale() const {
    if (!__constructed) {
        SetLastResult(E_INVALID_STATE);
        return Locale();
    }
    Locale locale;
    // Unparsable language text gives E_SYSTEM and an empty Locale.
    if (!Locale::FromLanguageText(String(Sim::Device::GetFact("language").c_str()), locale)) {
        SetLastResult(E_SYSTEM);
        return Locale();
    }
    SetLastResult(E_SUCCESS);
    return locale;
}

IList* LocaleManager::GetAvailableLocalesN() const {
    if (!__constructed) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    if (const result r = Sim::TakeInjectedFailure("LocaleManager::GetAvailableLocalesN")) {
        SetLastResult(r);
        return nullptr;
    }
    // The list owns its Locale elements through SingleObjectDeleter, and the caller owns the list.
    std::unique_ptr<ArrayList> list(new ArrayList(SingleObjectDeleter));
    list->Construct(static_cast<int>(sizeof kAvailable / sizeof kAvailable[0]));
    for (const auto& entry : kAvailable) {
        std::unique_ptr<Locale> locale(new Locale(String(entry[0]), String(entry[1])));
        // Ownership passes to the list only when Add succeeds. Otherwise unique_ptr frees the
        // Locale and the list comes out shorter.
        if (list->Add(locale.get()) == E_SUCCESS) locale.release();
    }
    SetLastResult(E_SUCCESS);
    return list.release();
}

bool LocaleManager::IsAvailableLanguageText(const String& text) {
    Locale locale;
    if (!Locale::FromLanguageText(text, locale)) return false;
    for (const auto& entry : kAvailable)
        if (locale == Locale(String(entry[0]), String(entry[1]))) return true;
    return false;
}

}}  // namespace Tizen::Locales
