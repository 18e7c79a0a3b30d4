/*
 * Wraps one wchar_t and answers case, class and digit questions about characters. ASCII values are
 * decided by plain range tests. Other values in 0..0x10FFFF go to the locale-taking wide functions
 * with the shared UTF-8 ctype locale from Utf8Ctype. Without that locale, or outside that range,
 * case mappings return the character unchanged and tests return false. ToDigit and ForDigit use
 * only ASCII digits and letters.
 */
#include <Tizen/Base/Character.h>

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace Tizen { namespace Base {

namespace {

// A private UTF-8 ctype locale for the wide classification functions, so the
// answers do not depend on the process's C locale. Null when the C library
// lacks it; the functions then answer for ASCII only.
locale_t Utf8Ctype() {
    // The static is initialized once, on the first call, and kept for the life of the process; the
    // second name is tried only when newlocale fails on the first.
    static const locale_t kLocale = []() -> locale_t {
        locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (loc == static_cast<locale_t>(nullptr)) {
            loc = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        }
        return loc;
    }();
    return kLocale;
}

bool IsAscii(wchar_t ch) { return ch >= 0 && ch < 0x80; }

bool ValidCodePoint(wchar_t ch) { return ch >= 0 && ch <= 0x10FFFF; }

}  // namespace

Character::Character(wchar_t v) : value(v) {}

Character::~Character() = default;

int Character::CompareTo(const Character& other) const {
    // Explicit tests instead of a subtraction, so the result is only ever -1, 0 or 1.
    return value < other.value ? -1 : (value > other.value ? 1 : 0);
}

bool Character::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const Character*>(&obj);
    // False for any object that is not a Character, even one holding the same value.
    return pOther != nullptr && pOther->value == value;
}

int Character::GetHashCode() const { return static_cast<int>(value); }

void Character::ToLowerCase() { value = ToLowerCase(value); }

void Character::ToUpperCase() { value = ToUpperCase(value); }

String Character::ToString() const { return ToString(value); }

String Character::ToString(wchar_t ch) { return String(ch); }

wchar_t Character::ToLowerCase(wchar_t ch) {
    if (IsAscii(ch)) {
        // Adding 32 maps an ASCII capital to its small letter, e.g. 'A' (65) to 'a' (97).
        return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + 32) : ch;
    }
    locale_t loc = Utf8Ctype();
    if (loc == static_cast<locale_t>(nullptr) || !ValidCodePoint(ch)) {
        return ch;
    }
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), loc));
}

wchar_t Character::ToUpperCase(wchar_t ch) {
    if (IsAscii(ch)) {
        return (ch >= L'a' && ch <= L'z') ? static_cast<wchar_t>(ch - 32) : ch;
    }
    locale_t loc = Utf8Ctype();
    if (loc == static_cast<locale_t>(nullptr) || !ValidCodePoint(ch)) {
        return ch;
    }
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(ch), loc));
}

bool Character::IsDigit(wchar_t ch) {
    if (IsAscii(ch)) {
        return ch >= L'0' && ch <= L'9';
    }
    // Other scripts' decimal digits (Arabic-Indic, full-width, ...).
    locale_t loc = Utf8Ctype();
    return loc != static_cast<locale_t>(nullptr) && ValidCodePoint(ch) &&
           iswctype_l(static_cast<wint_t>(ch), wctype_l("digit", loc), loc) != 0;
}

bool Character::IsLetter(wchar_t ch) {
    if (IsAscii(ch)) {
        return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z');
    }
    locale_t loc = Utf8Ctype();
    return loc != static_cast<locale_t>(nullptr) && ValidCodePoint(ch) &&
           iswalpha_l(static_cast<wint_t>(ch), loc) != 0 && !IsDigit(ch);
}

bool Character::IsLetterOrDigit(wchar_t ch) { return IsLetter(ch) || IsDigit(ch); }

bool Character::IsLowerCase(wchar_t ch) {
    if (IsAscii(ch)) {
        return ch >= L'a' && ch <= L'z';
    }
    locale_t loc = Utf8Ctype();
    return loc != static_cast<locale_t>(nullptr) && ValidCodePoint(ch) && iswlower_l(static_cast<wint_t>(ch), loc) != 0;
}

bool Character::IsUpperCase(wchar_t ch) {
    if (IsAscii(ch)) {
        return ch >= L'A' && ch <= L'Z';
    }
    locale_t loc = Utf8Ctype();
    return loc != static_cast<locale_t>(nullptr) && ValidCodePoint(ch) && iswupper_l(static_cast<wint_t>(ch), loc) != 0;
}

bool Character::IsWhitespace(wchar_t ch) {
    if (IsAscii(ch)) {
        // ASCII whitespace is space, tab through carriage return (0x09 to 0x0D) and the separator
        // controls 0x1C to 0x1F.
        return ch == L' ' || (ch >= L'\t' && ch <= L'\r') || (ch >= 0x1C && ch <= 0x1F);
    }
    locale_t loc = Utf8Ctype();
    return loc != static_cast<locale_t>(nullptr) && ValidCodePoint(ch) && iswspace_l(static_cast<wint_t>(ch), loc) != 0;
}

int Character::ToDigit(wchar_t ch, int radix) {
    if (radix < 2 || radix > 36) {
        return -1;
    }
    int digit = -1;
    // Letters of either case stand for 10 to 35; any other character leaves digit at -1, which is
    // below every radix and so is returned as is.
    if (ch >= L'0' && ch <= L'9')
        digit = static_cast<int>(ch - L'0');
    else if (ch >= L'a' && ch <= L'z')
        digit = static_cast<int>(ch - L'a') + 10;
    else if (ch >= L'A' && ch <= L'Z')
        digit = static_cast<int>(ch - L'A') + 10;
    // ToDigit(L'f', 16) gives 15, but L'g' gives 16, which is not below the radix, so -1.
    return digit < radix ? digit : -1;
}

wchar_t Character::ForDigit(int digit, int radix) {
    if (radix < 2 || radix > 36 || digit < 0 || digit >= radix) {
        return L'\0';
    }
    // Values of ten and above become small letters, e.g. ForDigit(11, 16) gives L'b'.
    return digit < 10 ? static_cast<wchar_t>(L'0' + digit) : static_cast<wchar_t>(L'a' + digit - 10);
}

}}  // namespace Tizen::Base
