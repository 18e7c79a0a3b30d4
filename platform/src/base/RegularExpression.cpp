/*
 * Wraps PCRE2 in 32-bit code-unit mode to give compiled regular expressions over String text.
 * Construct compiles the pattern once into a private Impl that owns the compiled code and its
 * capture count. Match and Consume both go through Run, which converts the text, runs one match,
 * fills the optional group list and records the outcome with SetLastResult. Replace calls
 * pcre2_substitute on its own, with a buffer that can grow once. Run and Replace need a successful
 * Construct first and otherwise report E_INVALID_STATE, and a mere no-match returns false with
 * E_SUCCESS.
 */
#include <Tizen/Base/Utility/RegularExpression.h>

#define PCRE2_CODE_UNIT_WIDTH 32
#include <pcre2.h>

#include <vector>

namespace Tizen { namespace Base { namespace Utility {

using Collection::IList;

// Owns the compiled pattern, which is freed together with the Impl; captureCount is the number of
// capture groups, not counting the whole match.
struct RegularExpression::Impl {
    pcre2_code* pCode = nullptr;
    std::uint32_t captureCount = 0;

    ~Impl() { pcre2_code_free(pCode); }
};

namespace {

// Construct rejects any option bit outside these four with E_INVALID_ARG.
constexpr unsigned long kKnownOptions = REGEX_CASELESS | REGEX_MULTI_LINE | REGEX_DOTALL | REGEX_EXTENDED;

// PCRE2 code units for s, followed by a zero that is not part of the length
// given to PCRE2 (so an empty text still has a valid pointer).
std::vector<PCRE2_UCHAR> Units(const std::wstring& s) {
    std::vector<PCRE2_UCHAR> units;
    units.reserve(s.size() + 1);
    for (wchar_t c : s) {
        units.push_back(static_cast<PCRE2_UCHAR>(static_cast<std::uint32_t>(c)));
    }
    units.push_back(0);
    return units;
}

// Narrows each code unit back to a wchar_t, taking exactly n units, so no terminator is needed.
std::wstring Text(const PCRE2_UCHAR* p, std::size_t n) {
    std::wstring s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(static_cast<wchar_t>(p[i]));
    }
    return s;
}

// Lets unique_ptr free the PCRE2 match data on every return path of Run.
struct MatchDataDeleter {
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// A PCRE2 run error as a result code: giving up on a resource limit is a
// failure of the engine; anything else (invalid UTF-32 text, a bad group
// reference in a replacement) is the caller's argument.
result ResultOf(int rc) {
    switch (rc) {
        case PCRE2_ERROR_MATCHLIMIT:
        case PCRE2_ERROR_DEPTHLIMIT:
        case PCRE2_ERROR_HEAPLIMIT:
        case PCRE2_ERROR_NOMEMORY: return E_FAILURE;
        default: return E_INVALID_ARG;
    }
}

}  // namespace

RegularExpression::RegularExpression() : __options(0), __lastGroupCount(0) {}

RegularExpression::~RegularExpression() = default;

result RegularExpression::Construct(const String& pattern, unsigned long options) {
    // A second Construct on the same object is refused rather than replacing the pattern.
    if (__pImpl) {
        return E_INVALID_STATE;
    }
    if ((options & ~kKnownOptions) != 0) {
        return E_INVALID_ARG;
    }
    // PCRE2_UTF is always set, so the pattern and every subject text must be valid UTF-32.
    std::uint32_t compileOptions = PCRE2_UTF;
    if (options & REGEX_CASELESS) compileOptions |= PCRE2_CASELESS;
    if (options & REGEX_MULTI_LINE) compileOptions |= PCRE2_MULTILINE;
    if (options & REGEX_DOTALL) compileOptions |= PCRE2_DOTALL;
    if (options & REGEX_EXTENDED) compileOptions |= PCRE2_EXTENDED;

    const std::vector<PCRE2_UCHAR> units = Units(pattern.ToStdWString());
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    auto pImpl = std::make_unique<Impl>();
    // units.size() - 1 leaves out the zero that Units appends. A compile error yields only
    // E_INVALID_ARG; errorCode and errorOffset are dropped.
    pImpl->pCode = pcre2_compile(units.data(), units.size() - 1, compileOptions, &errorCode, &errorOffset, nullptr);
    if (pImpl->pCode == nullptr) {
        return E_INVALID_ARG;
    }
    if (pcre2_pattern_info(pImpl->pCode, PCRE2_INFO_CAPTURECOUNT, &pImpl->captureCount) != 0) {
        return E_SYSTEM;
    }
    // Members change only after compiling and querying have both succeeded, so a failed Construct
    // leaves the object unconstructed.
    __pImpl = std::move(pImpl);
    __pattern = pattern;
    __options = options;
    __lastGroupCount = 0;
    return E_SUCCESS;
}

bool RegularExpression::Run(const String& text, unsigned int matchOptions, IList* pMatchedString, int* pMatchEnd) {
    if (!__pImpl) {
        SetLastResult(E_INVALID_STATE);
        return false;
    }
    const std::vector<PCRE2_UCHAR> subject = Units(text.ToStdWString());
    MatchData pData(pcre2_match_data_create_from_pattern(__pImpl->pCode, nullptr));
    if (!pData) {
        SetLastResult(E_OUT_OF_MEMORY);
        return false;
    }
    const int rc =
        pcre2_match(__pImpl->pCode, subject.data(), subject.size() - 1, 0, matchOptions, pData.get(), nullptr);
    if (rc < 0) {
        __lastGroupCount = 0;
        // A plain no-match is not an error: Run returns false with E_SUCCESS and resets the group
        // count.
        if (rc == PCRE2_ERROR_NOMATCH) {
            SetLastResult(E_SUCCESS);
        } else {
            SetLastResult(ResultOf(rc));
        }
        return false;
    }

    const PCRE2_SIZE* pOvector = pcre2_get_ovector_pointer(pData.get());
    if (pMatchedString != nullptr) {
        // The list receives captureCount + 1 strings, with the whole match first. For example,
        // "(a)(b)?" on "a" gives rc 2 and adds "a", "a" and an empty string for the unset third
        // slot.
        for (std::uint32_t i = 0; i <= __pImpl->captureCount; ++i) {
            const PCRE2_SIZE start = pOvector[2 * i];
            const PCRE2_SIZE end = pOvector[2 * i + 1];
            String* pItem = nullptr;
            if (static_cast<int>(i) < rc && start != PCRE2_UNSET && end >= start) {
                pItem = new String(Text(subject.data() + start, end - start).c_str());
            } else {
                pItem = new String();  // the group took no part in the match
            }
            // If the list refuses the item, Run still owns it and deletes it; items the list
            // accepted belong to the list.
            if (IsFailed(pMatchedString->Add(pItem))) {
                delete pItem;
            }
        }
    }
    // pOvector[1] is the end of the whole match in code units, and Consume uses it as the cut
    // point.
    if (pMatchEnd != nullptr) {
        *pMatchEnd = static_cast<int>(pOvector[1]);
    }
    __lastGroupCount = static_cast<int>(__pImpl->captureCount);
    SetLastResult(E_SUCCESS);
    return true;
}

bool RegularExpression::Match(const String& text, bool whole, IList* pMatchedString) {
    // For whole, PCRE2_ANCHORED together with PCRE2_ENDANCHORED forces the match to span the
    // entire text; otherwise it may start and end anywhere.
    const unsigned int options = whole ? (PCRE2_ANCHORED | PCRE2_ENDANCHORED) : 0u;
    return Run(text, options, pMatchedString, nullptr);
}

bool RegularExpression::Consume(String& text, IList* pMatchedString) {
    int end = 0;
    // The match is anchored at the first character. For example, "[0-9]+" on "12ab" ends at 2 and
    // text becomes "ab", while on "ab12" it fails and text is unchanged.
    if (!Run(text, PCRE2_ANCHORED, pMatchedString, &end)) {
        return false;
    }
    text = String(text.ToStdWString().substr(static_cast<std::size_t>(end)).c_str());
    return true;
}

bool RegularExpression::Replace(String& text, const String& rstr, bool globalReplace, int startPos) {
    if (!__pImpl) {
        SetLastResult(E_INVALID_STATE);
        return false;
    }
    const std::wstring& value = text.ToStdWString();
    // startPos may equal the length, which starts the search at the very end.
    if (startPos < 0 || static_cast<std::size_t>(startPos) > value.size()) {
        SetLastResult(E_OUT_OF_RANGE);
        return false;
    }
    const std::vector<PCRE2_UCHAR> subject = Units(value);
    const std::vector<PCRE2_UCHAR> replacement = Units(rstr.ToStdWString());
    const std::uint32_t options = PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | (globalReplace ? PCRE2_SUBSTITUTE_GLOBAL : 0u);

    // A first guess at the output size in code units. With PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, a
    // buffer that is too small makes PCRE2 return PCRE2_ERROR_NOMEMORY and put the needed size in
    // outLength, so the second pass has room.
    std::vector<PCRE2_UCHAR> output(subject.size() * 2 + replacement.size() + 16);
    int rc = 0;
    PCRE2_SIZE outLength = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        outLength = output.size();
        rc = pcre2_substitute(__pImpl->pCode, subject.data(), subject.size() - 1, static_cast<PCRE2_SIZE>(startPos),
                              options, nullptr, nullptr, replacement.data(), replacement.size() - 1, output.data(),
                              &outLength);
        if (rc != PCRE2_ERROR_NOMEMORY) {
            break;
        }
        output.resize(outLength);  // the length needed, terminator included
    }
    // rc is the number of substitutions made; zero means nothing matched, which returns false with
    // E_SUCCESS and leaves text as it was.
    if (rc <= 0) {
        SetLastResult(rc == 0 ? E_SUCCESS : ResultOf(rc));
        return false;
    }
    // After a successful substitution, outLength is the result's length without the terminator.
    text = String(Text(output.data(), outLength).c_str());
    SetLastResult(E_SUCCESS);
    return true;
}

int RegularExpression::GetLastMatchedGroupCount() const { return __lastGroupCount; }

String RegularExpression::GetPattern() const { return __pattern; }

unsigned long RegularExpression::GetOptions() const { return __options; }

}}}  // namespace Tizen::Base::Utility
