/*
 * Runs StringTokenizer over a table of texts and delimiter sets as an iterator. For each case it
 * loops on HasMoreTokens and GetNextToken, checking before every fetch that GetTokenCount reports
 * the tokens still left. Past the end, the count is 0 and a fetch fails with E_OUT_OF_RANGE
 * without touching the output String.
 */
#include "CaseName.h"
#include <Tizen/Base/Utility/StringTokenizer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Utility;

namespace {

struct TokenCase {
    const wchar_t* text;
    const wchar_t* delimiters;  // null: the default set (white space)
    std::vector<std::wstring> tokens;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << String(c.text).ToUtf8(); }

class StringTokenizerTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(StringTokenizerTest, ReturnsEveryTokenThenStops) {
    const TokenCase& c = GetParam();
    // A null delimiter pointer selects the one-argument constructor, so the default set is used.
    StringTokenizer tokenizer = c.delimiters != nullptr ? StringTokenizer(String(c.text), String(c.delimiters))
                                                        : StringTokenizer(String(c.text));
    std::vector<std::wstring> tokens;
    // Counts down before each fetch: "a,b,,c," reports 3, 2 and then 1.
    int expectedLeft = static_cast<int>(c.tokens.size());
    while (tokenizer.HasMoreTokens()) {
        EXPECT_EQ(expectedLeft--, tokenizer.GetTokenCount());
        String token;
        ASSERT_EQ(E_SUCCESS, tokenizer.GetNextToken(token));
        tokens.push_back(token.ToStdWString());
    }
    EXPECT_EQ(c.tokens, tokens);
    EXPECT_EQ(0, tokenizer.GetTokenCount());
    String token(L"untouched");
    EXPECT_EQ(E_OUT_OF_RANGE, tokenizer.GetNextToken(token));
    EXPECT_EQ(L"untouched", token.ToStdWString());
}

// Runs of delimiters and delimiters at either end give no empty tokens; an empty delimiter set
// yields the whole text as one token; each listed character splits; non-ASCII characters stay
// whole.
INSTANTIATE_TEST_SUITE_P(Cases, StringTokenizerTest,
                         ::testing::Values(TokenCase{L"a,b,,c,", L",", {L"a", L"b", L"c"}}, TokenCase{L",,", L",", {}},
                                           TokenCase{L"", L",", {}}, TokenCase{L"abc", L"", {L"abc"}},
                                           TokenCase{L"  one\ttwo\nthree  ", nullptr, {L"one", L"two", L"three"}},
                                           TokenCase{L"k1=v1;k2=v2", L";=", {L"k1", L"v1", L"k2", L"v2"}},
                                           TokenCase{L"\ud55c|\u00e9", L"|", {L"\ud55c", L"\u00e9"}}),
                         VarnekTest::CaseName());

}  // namespace
