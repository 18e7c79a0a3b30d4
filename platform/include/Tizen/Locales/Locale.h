#pragma once
// A language and a country: language as ISO 639-2 ("eng", "kor", "ger"),
// country as ISO 3166-1 alpha-2 in upper case ("GB", "KR", "DE").
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Locales {

class Locale : public Tizen::Base::Object {
public:
    Locale();  // no language, no country
    // Codes are taken as given; the country is upper-cased, the language lower-cased.
    Locale(const Tizen::Base::String& languageCode, const Tizen::Base::String& countryCode);
    Locale(const Locale& other);
    Locale& operator=(const Locale& other);
    ~Locale() override;

    Tizen::Base::String GetLanguageCodeString() const;
    Tizen::Base::String GetCountryCodeString() const;
    // "eng_GB"
    Tizen::Base::String ToString() const;

    bool operator==(const Locale& rhs) const;
    bool operator!=(const Locale& rhs) const;
    bool Equals(const Tizen::Base::Object& obj) const override;
    int GetHashCode() const override;

    // Parses a display-language text such as "eng_GB" (also "eng-GB", "eng_GB.UTF-8", "eng").
    // False (locale untouched) when the language part is not 2-3 letters.
    static bool FromLanguageText(const Tizen::Base::String& text, Locale& locale);

private:
    Tizen::Base::String __language;
    Tizen::Base::String __country;
};

}}  // namespace Tizen::Locales
