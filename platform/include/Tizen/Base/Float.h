#pragma once
// A float as an Object, so it can sit in a collection; text conversion.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {

class Float : public Object {
public:
    Float(float value = 0);
    Float(const Float& value) = default;
    Float& operator=(const Float& rhs) = default;
    ~Float() override;

    // Total order: -0 < +0, NaN after everything, NaN equal to NaN.
    int CompareTo(const Float& value) const;
    static int Compare(float v1, float v2);

    // True only for another Float that compares equal (CompareTo == 0).
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;
    static int GetHashCode(float value);

    // Decimal text: optional sign, digits with an optional fraction and
    // exponent ("-1.5", "2e10", ".5"), or "Infinity" / "NaN". E_NUM_FORMAT for
    // anything else, spaces included, or a value beyond the type's range;
    // ret is left unchanged on failure.
    static result Parse(const String& s, float& ret);

    static bool IsNaN(float value);
    static bool IsInfinity(float value);
    bool IsNaN() const { return IsNaN(value); }
    bool IsInfinity() const { return IsInfinity(value); }

    char ToChar() const { return static_cast<char>(value); }
    short ToShort() const { return static_cast<short>(value); }
    int ToInt() const { return static_cast<int>(value); }
    long ToLong() const { return static_cast<long>(value); }
    long long ToLongLong() const { return static_cast<long long>(value); }
    float ToFloat() const { return static_cast<float>(value); }
    double ToDouble() const { return static_cast<double>(value); }

    // The shortest text that parses back to the same value: "14", "0.1",
    // "-2.5", "1e+20"; "NaN", "Infinity", "-Infinity".
    String ToString() const;
    static String ToString(float value);

    float value;
};

}}  // namespace Tizen::Base
