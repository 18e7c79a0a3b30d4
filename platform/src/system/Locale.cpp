/*
 * Holds a pair of language and country codes, stored lowercased and uppercased. Equality and
 * hashing compare the two fields. FromLanguageText parses setting text such as "eng_GB.UTF-8". It
 * accepts a language of 2–3 ASCII letters, optionally followed by a country of exactly two.
 */
#include <Tizen/Locales/Locale.h>

#include <string>

namespace Tizen { namespace Locales {

using Tizen::Base::String;

namespace {

bool IsAsciiLetters(const std::string& s) {
    // Returns true for an empty string; callers check the length separately.
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

Locale::Locale() = default;

Locale::Locale(const String& languageCode, const String& countryCode) {
    languageCode.ToLowerCase(__language);
    countryCode.ToUpperCase(__country);
}

Locale::Locale(const Locale& other) : Object(), __language(other.__language), __country(other.__country) {}

Locale& Locale::operator=(const Locale& other) {
    __language = other.__language;
    __country = other.__country;
    return *this;
}

Locale::~Locale() = default;

String Locale::GetLanguageCodeString() const { return __language; }
String Locale::GetCountryCodeString() const { return __country; }

String Locale::ToString() const {
    if (__country.IsEmpty()) return __language;
    return __language + L"_" + __country;
}

bool Locale::operator==(const Locale& rhs) const { return __language == rhs.__language && __country == rhs.__country; }

bool Locale::operator!=(const Locale& rhs) const { return !(*this == rhs); }

bool Locale::Equals(const Object& obj) const {
    const auto* other = dynamic_cast<const Locale*>(&obj);
    return other && *this == *other;
}

// Equal locales have equal fields, so they hash the same.
int Locale::GetHashCode() const { return __language.GetHashCode() * 31 + __country.GetHashCode(); }

bool Locale::FromLanguageText(const String& text, Locale& locale) {
    std::string s = text.ToUtf8();
    const std::size_t dot = s.find('.');  // "eng_GB.UTF-8": drop the encoding
    if (dot != std::string::npos) s.erase(dot);
    // An underscore or a hyphen may separate the codes, so "en-US" and "en_US" parse the same. A
    // trailing separator, as in "en_", leaves an empty country, which is rejected.
    const std::size_t sep = s.find_first_of("_-");
    const std::string language = s.substr(0, sep);
    const std::string country = sep == std::string::npos ? std::string() : s.substr(sep + 1);
    if (language.size() < 2 || language.size() > 3 || !IsAsciiLetters(language)) return false;
    if (sep != std::string::npos && (country.size() != 2 || !IsAsciiLetters(country))) return false;
    // On any rejection locale is left as the caller passed it.
    locale = Locale(String(language.c_str()), String(country.c_str()));
    return true;
}

}}  // namespace Tizen::Locales
