/*
 * A JSON number stored as a double. For integers it also keeps the exact magnitude and sign, so
 * ToString can print integers beyond 2^53 digit for digit.
 */
#include <Tizen/Web/Json/JsonNumber.h>

#include <string>

namespace Tizen { namespace Web { namespace Json {

JsonNumber::JsonNumber(double value) : Tizen::Base::Double(value) {}

// Computing 0ULL minus the value in unsigned arithmetic gives the smallest long long the magnitude
// 9223372036854775808 without overflow.
JsonNumber::JsonNumber(long long value)
    : Tizen::Base::Double(static_cast<double>(value)),
      __isInteger(true),
      __negative(value < 0),
      __magnitude(value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value)) {}

JsonNumber::JsonNumber(unsigned long long value)
    : Tizen::Base::Double(static_cast<double>(value)), __isInteger(true), __magnitude(value) {}

JsonNumber::JsonNumber(int value) : JsonNumber(static_cast<long long>(value)) {}

JsonNumber::~JsonNumber() = default;

Tizen::Base::String JsonNumber::ToString() const {
    // Exact digits only while the value has not been changed through the Double.
    if (__isInteger && value == (__negative ? -static_cast<double>(__magnitude) : static_cast<double>(__magnitude))) {
        // For 9007199254740993 the double is 9007199254740992, which equals the magnitude
        // converted, so the exact digits print.
        const std::string digits = (__negative ? "-" : "") + std::to_string(__magnitude);
        return Tizen::Base::String(digits.c_str());
    }
    return Tizen::Base::Double::ToString();
}

}}}  // namespace Tizen::Web::Json
