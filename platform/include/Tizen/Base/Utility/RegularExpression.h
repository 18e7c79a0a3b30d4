#pragma once
// Perl-compatible regular expressions over wide strings (PCRE2, UTF mode).
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/String.h>

#include <memory>

namespace Tizen { namespace Base { namespace Utility {

// Option bits for RegularExpression::Construct.
enum RegularExpressionOptions {
    REGEX_CASELESS = 0x1,    // letters match either case
    REGEX_MULTI_LINE = 0x2,  // "^" and "$" also match at line breaks
    REGEX_DOTALL = 0x4,      // "." also matches a line break
    REGEX_EXTENDED = 0x8,    // white space and #-comments in the pattern are ignored
};

class RegularExpression : public Object {
public:
    RegularExpression();
    ~RegularExpression() override;

    // Compiles pattern. E_INVALID_ARG when it does not compile or options hold
    // an unknown bit; E_INVALID_STATE when already constructed.
    result Construct(const String& pattern, unsigned long options = 0);

    // Searches text (whole: the entire text must match). On a match, when
    // pMatchedString is given, appends new String objects to it: the whole match,
    // then one per capturing group in order, an empty String for a group that
    // took no part in the match. The list's deleter decides who deletes them.
    // Nothing is appended on no match. The last result is E_SUCCESS on a match
    // or a clean miss, E_INVALID_STATE before Construct, E_INVALID_ARG for text
    // that is not valid UTF-32, E_FAILURE when the match gives up (resource limits).
    bool Match(const String& text, bool whole, Collection::IList* pMatchedString = nullptr);

    // Replaces the first match at or after startPos (every match when
    // globalReplace) by rstr, in which $n and ${n} stand for group n and $$ for
    // "$". True when something was replaced; text is unchanged otherwise (last
    // result E_INVALID_ARG for a bad group reference, E_OUT_OF_RANGE for startPos).
    bool Replace(String& text, const String& rstr, bool globalReplace, int startPos = 0);

    // Matches at the start of text; on a match removes the matched prefix from
    // text and fills pMatchedString as Match does.
    bool Consume(String& text, Collection::IList* pMatchedString = nullptr);

    // Number of capturing groups reported by the last successful Match or
    // Consume; 0 before that or after a miss.
    int GetLastMatchedGroupCount() const;

    String GetPattern() const;
    unsigned long GetOptions() const;

private:
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    struct Impl;
    bool Run(const String& text, unsigned int matchOptions, Collection::IList* pMatchedString, int* pMatchEnd);

    std::unique_ptr<Impl> __pImpl;
    String __pattern;
    unsigned long __options;
    int __lastGroupCount;
};

}}}  // namespace Tizen::Base::Utility
