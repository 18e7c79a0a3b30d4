#pragma once
// A long long as an Object, so it can sit in a collection; text conversion.
#include <Tizen/Base/String.h>
#include <climits>

namespace Tizen { namespace Base {

class LongLong : public Object {
public:
    LongLong(long long value = 0);
    LongLong(const LongLong& value) = default;
    LongLong& operator=(const LongLong& rhs) = default;
    ~LongLong() override;

    // Negative, zero or positive as this value is less than, equal to or greater than value.
    int CompareTo(const LongLong& value) const;
    static int Compare(long long v1, long long v2);

    // True only for another LongLong with the same value.
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;
    static int GetHashCode(long long value);

    bool operator==(const LongLong& rhs) const { return value == rhs.value; }
    bool operator!=(const LongLong& rhs) const { return value != rhs.value; }

    // Decimal text: optional sign, then digits (leading zeros allowed, "012" is 12).
    // E_NUM_FORMAT on empty text, any other character, or a value out of range;
    // ret is left unchanged on failure.
    static result Parse(const String& s, long long& ret);
    // The same in radix 2..36 (for 16 an "0x" prefix is allowed after the sign);
    // E_OUT_OF_RANGE for another radix.
    static result Parse(const String& s, int radix, long long& ret);

    char ToChar() const { return static_cast<char>(value); }
    short ToShort() const { return static_cast<short>(value); }
    int ToInt() const { return static_cast<int>(value); }
    long ToLong() const { return static_cast<long>(value); }
    long long ToLongLong() const { return static_cast<long long>(value); }
    float ToFloat() const { return static_cast<float>(value); }
    double ToDouble() const { return static_cast<double>(value); }

    // Plain decimal text, no padding ("1", "-42").
    String ToString() const;
    static String ToString(long long value);

    static constexpr long long VALUE_MIN = LLONG_MIN;
    static constexpr long long VALUE_MAX = LLONG_MAX;

    long long value;
};

}}  // namespace Tizen::Base
