#pragma once
// A short as an Object, so it can sit in a collection; text conversion.
#include <Tizen/Base/String.h>
#include <climits>

namespace Tizen { namespace Base {

class Short : public Object {
public:
    Short(short value = 0);
    Short(const Short& value) = default;
    Short& operator=(const Short& rhs) = default;
    ~Short() override;

    // Negative, zero or positive as this value is less than, equal to or greater than value.
    int CompareTo(const Short& value) const;
    static int Compare(short v1, short v2);

    // True only for another Short with the same value.
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;
    static int GetHashCode(short value);

    bool operator==(const Short& rhs) const { return value == rhs.value; }
    bool operator!=(const Short& rhs) const { return value != rhs.value; }

    // Decimal text: optional sign, then digits (leading zeros allowed, "012" is 12).
    // E_NUM_FORMAT on empty text, any other character, or a value out of range;
    // ret is left unchanged on failure.
    static result Parse(const String& s, short& ret);
    // The same in radix 2..36 (for 16 an "0x" prefix is allowed after the sign);
    // E_OUT_OF_RANGE for another radix.
    static result Parse(const String& s, int radix, short& ret);

    char ToChar() const { return static_cast<char>(value); }
    short ToShort() const { return static_cast<short>(value); }
    int ToInt() const { return static_cast<int>(value); }
    long ToLong() const { return static_cast<long>(value); }
    long long ToLongLong() const { return static_cast<long long>(value); }
    float ToFloat() const { return static_cast<float>(value); }
    double ToDouble() const { return static_cast<double>(value); }

    // Plain decimal text, no padding ("1", "-42").
    String ToString() const;
    static String ToString(short value);

    static constexpr short VALUE_MIN = SHRT_MIN;
    static constexpr short VALUE_MAX = SHRT_MAX;

    short value;
};

}}  // namespace Tizen::Base
