#pragma once
// A double as an Object, so it can sit in a collection; text conversion.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {

class Double : public Object {
public:
    Double(double value = 0);
    Double(const Double& value) = default;
    Double& operator=(const Double& rhs) = default;
    ~Double() override;

    // Total order: -0 < +0, NaN after everything, NaN equal to NaN.
    int CompareTo(const Double& value) const;
    static int Compare(double v1, double v2);

    // True only for another Double that compares equal (CompareTo == 0).
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;
    static int GetHashCode(double value);

    // Decimal text: optional sign, digits with an optional fraction and
    // exponent ("-1.5", "2e10", ".5"), or "Infinity" / "NaN". E_NUM_FORMAT for
    // anything else, spaces included, or a value beyond the type's range;
    // ret is left unchanged on failure.
    static result Parse(const String& s, double& ret);

    static bool IsNaN(double value);
    static bool IsInfinity(double value);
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
    static String ToString(double value);

    double value;
};

}}  // namespace Tizen::Base
