#pragma once
// The device's locales: the system locale follows the display language (device fact
// "language"); the available locales are a fixed list in a fixed order. Tests can fail the calls
// with Sim::InjectFailure("LocaleManager::Construct" / "LocaleManager::GetAvailableLocalesN", code).
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Locales/Locale.h>

namespace Tizen { namespace Locales {

class LocaleManager : public Tizen::Base::Object {
public:
    LocaleManager();
    ~LocaleManager() override;

    // E_INVALID_STATE when already constructed.
    result Construct();

    // The locale of the display language; a default Locale (empty codes) when not constructed
    // (last result E_INVALID_STATE).
    Locale GetSystemLocale() const;

    // A new list of new Locale objects that the list owns (SingleObjectDeleter): the caller
    // deletes the list. Null and E_INVALID_STATE when not constructed. Sets the last result.
    Tizen::Base::Collection::IList* GetAvailableLocalesN() const;

    // Whether a display-language text names one of the available locales.
    static bool IsAvailableLanguageText(const Tizen::Base::String& text);

private:
    LocaleManager(const LocaleManager&) = delete;
    LocaleManager& operator=(const LocaleManager&) = delete;
    bool __constructed;
};

}}  // namespace Tizen::Locales
