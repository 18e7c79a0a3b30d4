#pragma once
// Number <-> text helpers shared by the number wrappers (Integer, Long,
// LongLong, Short, Double, Float). Independent of the C locale.
#include <Tizen/Base/Result.h>
#include <string>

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

}  // namespace Sim
