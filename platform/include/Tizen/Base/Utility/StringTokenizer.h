#pragma once
// Splits a string into tokens separated by any of a set of delimiter
// characters. Runs of delimiters count as one separator and never produce
// empty tokens.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Utility {

class StringTokenizer : public Object {
public:
    StringTokenizer(const String& value, const String& delimiters = String(L" \f\n\r\t\v"));
    ~StringTokenizer() override;

    // Number of tokens not yet returned by GetNextToken.
    int GetTokenCount() const;
    bool HasMoreTokens() const;
    // E_OUT_OF_RANGE (token unchanged) when no token is left.
    result GetNextToken(String& token);
    // Changes the delimiter set for the tokens still to come.
    result SetDelimiters(const String& delimiters);

private:
    StringTokenizer(const StringTokenizer&) = delete;
    StringTokenizer& operator=(const StringTokenizer&) = delete;

    bool IsDelimiter(wchar_t ch) const;
    int SkipDelimiters(int from) const;

    std::wstring __value;
    std::wstring __delimiters;
    int __position;
};

}}}  // namespace Tizen::Base::Utility
