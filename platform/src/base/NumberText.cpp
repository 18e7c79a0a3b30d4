/*
 * Converts numbers to and from text for the number wrappers without using the C locale. Integers
 * are parsed by hand, with an overflow check on every digit against the bound for their sign.
 * Floating values pass through from_chars and to_chars on an ASCII copy of the wide text.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Sim {

namespace {

// Letters count from 10 in either case, so 'z' is 35; ParseInteger rejects any digit not below the
// radix.
int DigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return static_cast<int>(c - L'0');
    if (c >= L'a' && c <= L'z') return static_cast<int>(c - L'a') + 10;
    if (c >= L'A' && c <= L'Z') return static_cast<int>(c - L'A') + 10;
    return -1;
}

// ASCII copy of text; false when text holds anything else.
bool ToAscii(const std::wstring& text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (wchar_t c : text) {
        // The c <= 0 test also rejects an embedded NUL and negative wchar_t values.
        if (c <= 0 || c >= 0x80) {
            return false;
        }
        out.push_back(static_cast<char>(c));
    }
    return true;
}

template <typename T>
result ParseFloating(const std::wstring& text, T& out) {
    std::string ascii;
    if (text.empty() || !ToAscii(text, ascii)) {
        return E_NUM_FORMAT;
    }
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
        // from_chars takes no sign of its own, and a second one is not a number.
        if (first == last || *first == '+' || *first == '-') {
            return E_NUM_FORMAT;
        }
    }
    T value{};
    // The general format takes both fixed and exponent forms; end != last rejects trailing text
    // such as "1.5x", and a value out of range sets ec.
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || end != last) {
        return E_NUM_FORMAT;
    }
    // Negating after the parse keeps "-0" as negative zero.
    out = negative ? -value : value;
    return E_SUCCESS;
}

template <typename T>
std::string FormatFloating(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (ec != std::errc()) {
        return std::string();
    }
    return std::string(buffer, end);
}

}  // namespace

result ParseInteger(const std::wstring& text, int radix, long long min, long long max, long long& out) {
    if (radix < 2 || radix > 36) {
        return E_OUT_OF_RANGE;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    // The prefix is skipped only when two characters remain, so "0x" alone leaves no digits and
    // fails, while "0" is read as a digit.
    if (radix == 16 && i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        i += 2;
    }
    if (i == text.size()) {
        return E_NUM_FORMAT;
    }
    // Accumulate the magnitude against the bound of the sign's side.
    unsigned long long limit =
        negative ? 0ull - static_cast<unsigned long long>(min) : static_cast<unsigned long long>(max);
    // The negative bound is min's magnitude, taken in unsigned so that LLONG_MIN does not
    // overflow. When min is 0 or above, only "-0" can parse.
    if (negative && min >= 0) {
        limit = 0;
    }
    unsigned long long magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit = DigitValue(text[i]);
        if (digit < 0 || digit >= radix) {
            return E_NUM_FORMAT;
        }
        auto d = static_cast<unsigned long long>(digit);
        // For example, with radix 10 and a limit of 127 at magnitude 12, digit 8 fails because 12
        // > (127-8)/10 = 11, while digit 7 passes, giving 127.
        if (d > limit || magnitude > (limit - d) / static_cast<unsigned long long>(radix)) {
            return E_NUM_FORMAT;
        }
        magnitude = magnitude * static_cast<unsigned long long>(radix) + d;
    }
    if (negative) {
        // Negating in unsigned maps the largest magnitude to min itself, so 9223372036854775808
        // becomes LLONG_MIN.
        out = magnitude == 0 ? 0 : static_cast<long long>(0ull - magnitude);
    } else {
        out = static_cast<long long>(magnitude);
    }
    return E_SUCCESS;
}

result ParseDouble(const std::wstring& text, double& out) { return ParseFloating(text, out); }

result ParseFloat(const std::wstring& text, float& out) { return ParseFloating(text, out); }

std::string FormatDouble(double value) { return FormatFloating(value); }

std::string FormatFloat(float value) { return FormatFloating(value); }

}  // namespace Sim
