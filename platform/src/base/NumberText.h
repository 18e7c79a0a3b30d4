#pragma once
// Number <-> text helpers shared by the number wrappers (Integer, Long,
// LongLong, Short, Double, Float). Independent of the C locale.
#include <Tizen/Base/Result.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace Sim {

// Parses an integer in the given radix (2..36): optional '+' or '-', then at
// least one digit of the radix (either letter case); for radix 16 an "0x" or
// "0X" prefix may follow the sign. Nothing else, no spaces. The value must lie
// in [min, max]. E_NUM_FORMAT otherwise, E_OUT_OF_RANGE for a bad radix;
// out is written only on success.
result ParseInteger(const std::wstring& text, int radix, long long min, long long max, long long& out);

// Parses a decimal floating-point number ("-1.5", "2e10", ".5", "Infinity",
// "NaN"); E_NUM_FORMAT for anything else or a value beyond the type's range.
// out is written only on success.
result ParseDouble(const std::wstring& text, double& out);
result ParseFloat(const std::wstring& text, float& out);

// Shortest text that reads back to the same value ("14", "0.1", "1e+20");
// "NaN", "Infinity", "-Infinity" for the special values.
std::string FormatDouble(double value);
std::string FormatFloat(float value);

// ParseInteger into an integer type T, within T's range; out is written only
// on success.
template <typename T>
result ParseIntegerAs(const std::wstring& text, int radix, T& out) {
    long long parsed = 0;
    result r = ParseInteger(text, radix, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), parsed);
    if (r == E_SUCCESS) {
        out = static_cast<T>(parsed);
    }
    return r;
}

// Total order of Double and Float: NaN equals NaN and sorts above every
// other value; -0 sorts below +0.
template <typename F>
int CompareFloating(F v1, F v2) {
    bool nan1 = std::isnan(v1);
    bool nan2 = std::isnan(v2);
    if (nan1 || nan2) {
        return nan1 == nan2 ? 0 : (nan1 ? 1 : -1);
    }
    if (v1 < v2) return -1;
    if (v1 > v2) return 1;
    // Equal values: tell -0 from +0.
    bool neg1 = std::signbit(v1);
    bool neg2 = std::signbit(v2);
    return neg1 == neg2 ? 0 : (neg1 ? -1 : 1);
}

// Hash of a Double or Float: its bits (the two halves of a double folded
// together), one hash for every NaN, as CompareFloating has.
template <typename F>
int HashFloating(F v) {
    using Bits = std::conditional_t<sizeof(F) == 8, std::uint64_t, std::uint32_t>;
    static_assert(sizeof(Bits) == sizeof(F), "floating type of 4 or 8 bytes");
    if (std::isnan(v)) {
        v = std::numeric_limits<F>::quiet_NaN();
    }
    Bits bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    return static_cast<int>(static_cast<std::uint32_t>(bits ^ (bits >> 16 >> 16)));
}

}  // namespace Sim
