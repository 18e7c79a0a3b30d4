#pragma once
// A wide character as an Object, and character classification. The statics
// follow Unicode and do not depend on the process's C locale.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {

class Character : public Object {
public:
    Character(wchar_t value = L'\0');
    Character(const Character& value) = default;
    Character& operator=(const Character& rhs) = default;
    ~Character() override;

    bool operator==(const Character& rhs) const { return value == rhs.value; }
    bool operator!=(const Character& rhs) const { return value != rhs.value; }

    int CompareTo(const Character& value) const;  // by code point
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;

    wchar_t ToMbChar() const { return value; }
    wchar_t ToChar() const { return value; }

    // In place.
    void ToLowerCase();
    void ToUpperCase();

    String ToString() const;
    static String ToString(wchar_t ch);

    static wchar_t ToLowerCase(wchar_t ch);
    static wchar_t ToUpperCase(wchar_t ch);
    static bool IsDigit(wchar_t ch);
    static bool IsLetter(wchar_t ch);
    static bool IsLetterOrDigit(wchar_t ch);
    static bool IsAlphaNumeric(wchar_t ch) { return IsLetterOrDigit(ch); }
    static bool IsLowerCase(wchar_t ch);
    static bool IsUpperCase(wchar_t ch);
    static bool IsWhitespace(wchar_t ch);
    // The digit's value in radix 2..36 ('7' -> 7, 'f' -> 15 in radix 16), or -1.
    static int ToDigit(wchar_t ch, int radix);
    // The character for digit in radix 2..36 (lower case letters), or L'\0'.
    static wchar_t ForDigit(int digit, int radix);

    wchar_t value;
};

}}  // namespace Tizen::Base
