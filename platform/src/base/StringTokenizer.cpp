/*
 * Splits a copy of the text into tokens separated by any run of delimiter characters, keeping a
 * single cursor, __position. GetNextToken skips delimiters, returns the next run and leaves the
 * cursor just past it. GetTokenCount and HasMoreTokens look ahead from the cursor without moving
 * it.
 */
#include <Tizen/Base/Utility/StringTokenizer.h>

namespace Tizen { namespace Base { namespace Utility {

StringTokenizer::StringTokenizer(const String& value, const String& delimiters)
    : __value(value.ToStdWString()), __delimiters(delimiters.ToStdWString()), __position(0) {}

StringTokenizer::~StringTokenizer() = default;

bool StringTokenizer::IsDelimiter(wchar_t ch) const { return __delimiters.find(ch) != std::wstring::npos; }

int StringTokenizer::SkipDelimiters(int from) const {
    const int length = static_cast<int>(__value.size());
    while (from < length && IsDelimiter(__value[from])) {
        ++from;
    }
    return from;
}

int StringTokenizer::GetTokenCount() const {
    const int length = static_cast<int>(__value.size());
    int count = 0;
    bool inToken = false;
    for (int i = __position; i < length; ++i) {
        if (IsDelimiter(__value[i])) {
            inToken = false;
        } else if (!inToken) {
            inToken = true;
            ++count;
        }
    }
    return count;
}

bool StringTokenizer::HasMoreTokens() const { return SkipDelimiters(__position) < static_cast<int>(__value.size()); }

result StringTokenizer::GetNextToken(String& token) {
    const int length = static_cast<int>(__value.size());
    int start = SkipDelimiters(__position);
    if (start >= length) {
        // At the end the cursor is parked at the length. For example, "a,,b" with "," yields "a",
        // then "b", then E_OUT_OF_RANGE.
        __position = length;
        return E_OUT_OF_RANGE;
    }
    int end = start;
    while (end < length && !IsDelimiter(__value[end])) {
        ++end;
    }
    token = String(__value.substr(start, end - start).c_str());
    __position = end;
    return E_SUCCESS;
}

result StringTokenizer::SetDelimiters(const String& delimiters) {
    // New delimiters take effect from the current cursor on; tokens already returned are
    // unaffected.
    __delimiters = delimiters.ToStdWString();
    return E_SUCCESS;
}

}}}  // namespace Tizen::Base::Utility
