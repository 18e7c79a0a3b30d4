/*
 * Exercises RegularExpression: Construct compiles a pattern with option bits, Match appends the
 * whole match and then every group to an ArrayList, and Replace and Consume edit a String in
 * place. Every call leaves its status in GetLastResult. A parameterized suite runs a table of
 * patterns like those of input validators, and separate tests cover refused patterns and states,
 * lone surrogates, the match limit, replacement and prefix consumption. Construct must succeed
 * once before matching, and a second Construct is refused.
 */
#include "CaseName.h"
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Utility/RegularExpression.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Base::Utility;

namespace {

// Patterns of the kind the input validators build.
const wchar_t* const kDomainName = LR"(^(?:[0-9a-zA-Z](?>[0-9a-zA-Z-]*[0-9a-zA-Z])*\.)+([a-zA-Z]{2,})$)";
const wchar_t* const kEmail = LR"(^\s*?(.+)@(.+?)\s*$)";
const wchar_t* const kIpDomain = LR"(^\[(.*)\]$)";
// Each octet takes one to three digits, so "1234.1.1.1" fails on length and "1.2.3" on count; the
// digits' value is not checked.
const wchar_t* const kIpv4 = LR"(^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$)";
// A negated class excluding white space, '*', control characters and the listed specials, ending
// in its own '*'; the "re" raw-string delimiter lets it contain ')' and '"'.
#define VALID_CHARS LR"re([^\s*[:cntrl:]\(\)<>@,;:'\\\"\.\[\]]*)re"
// Three groups: the whole word, one repeat of the class-or-apostrophe and a double-quoted run. The
// class's '*' inside '+' is a nested repetition, which the match-limit test relies on.
#define WORD \
    L"((" VALID_CHARS L"|')+|" LR"re(("[^"]*"))re" L")"
// One word and then any number of "." word pairs gives 3 + 1 + 3 = 7 groups, so user-part rows
// list eight items; groups that did not take part appear as empty strings.
const wchar_t* const kUser = L"^s*" WORD L"(\\." WORD L")*$";

// Copies the list into std::wstring; an entry that is not a String becomes a placeholder, so a
// wrong element type fails the comparison instead of crashing.
std::vector<std::wstring> Items(const IList& list) {
    std::vector<std::wstring> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        const auto* pString = dynamic_cast<const String*>(list.GetAt(i));
        items.push_back(pString != nullptr ? pString->ToStdWString() : L"<not a String>");
    }
    return items;
}

// In the rows, option 2 turns on multi-line and 1 turns on case-insensitive matching; whole means
// the entire text must match, not just some part of it.
struct MatchCase {
    const wchar_t* pattern;
    unsigned long options;
    const wchar_t* text;
    bool whole;
    bool matches;
    std::vector<std::wstring> items;  // whole match, then the groups
};

// Used by GoogleTest to print the parameter when a case fails.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << String(c.pattern).ToUtf8() << " on \"" << String(c.text).ToUtf8() << "\"";
}

class RegexMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatchTest, MatchesAndFillsTheList) {
    const MatchCase& c = GetParam();
    RegularExpression regex;
    ASSERT_EQ(E_SUCCESS, regex.Construct(String(c.pattern), c.options));

    // The list owns the String objects Match adds and deletes them with itself.
    ArrayList list(SingleObjectDeleter);
    ASSERT_EQ(E_SUCCESS, list.Construct(10));
    // Starting from E_FAILURE proves that Match itself writes E_SUCCESS, on a miss as well as on a
    // hit.
    SetLastResult(E_FAILURE);
    EXPECT_EQ(c.matches, regex.Match(String(c.text), c.whole, &list));
    EXPECT_EQ(E_SUCCESS, GetLastResult());
    // The list starts empty, so a miss must leave it empty and a hit must hold exactly the whole
    // match and the groups.
    EXPECT_EQ(c.items, Items(list));

    // Without a list the answer is the same.
    EXPECT_EQ(c.matches, regex.Match(String(c.text), c.whole));
}

// CaseName gives each row its own test name.
INSTANTIATE_TEST_SUITE_P(
    Patterns, RegexMatchTest,
    ::testing::Values(
        // Domain names: atomic group inside a repeated label.
        MatchCase{kDomainName, 2, L"mail.example.com", true, true, {L"mail.example.com", L"com"}},
        MatchCase{kDomainName, 2, L"my-host.co.kr", true, true, {L"my-host.co.kr", L"kr"}},
        MatchCase{kDomainName, 2, L"-bad.example.com", true, false, {}},
        MatchCase{kDomainName, 2, L"bad-.example.com", true, false, {}},
        MatchCase{kDomainName, 2, L"example.c0m", true, false, {}},
        MatchCase{kDomainName, 2, L"localhost", true, false, {}},
        // E-mail split: greedy user part runs to the last "@", lazy domain part
        // leaves trailing white space out.
        MatchCase{kEmail, 2, L"user@example.com", true, true, {L"user@example.com", L"user", L"example.com"}},
        MatchCase{kEmail, 2, L"a@b@example.com  ", true, true, {L"a@b@example.com  ", L"a@b", L"example.com"}},
        MatchCase{kEmail, 2, L"no-at-sign", true, false, {}},
        MatchCase{kIpDomain, 2, L"[192.168.0.1]", true, true, {L"[192.168.0.1]", L"192.168.0.1"}},
        MatchCase{kIpv4, 2, L"192.168.0.1", true, true, {L"192.168.0.1", L"192", L"168", L"0", L"1"}},
        MatchCase{kIpv4, 2, L"1234.1.1.1", true, false, {}}, MatchCase{kIpv4, 2, L"1.2.3", true, false, {}},
        // User part: [:cntrl:] and escaped specials inside a bracket, quoted words.
        MatchCase{kUser, 2, L"john.doe", true, true, {L"john.doe", L"john", L"", L"", L".doe", L"doe", L"", L""}},
        MatchCase{kUser,
                  2,
                  L"\"john doe\"",
                  true,
                  true,
                  {L"\"john doe\"", L"\"john doe\"", L"", L"\"john doe\"", L"", L"", L"", L""}},
        MatchCase{kUser, 2, L"john doe", true, false, {}}, MatchCase{kUser, 2, L"jo\x01hn", true, false, {}},
        MatchCase{kUser, 2, L"jo(hn", true, false, {}}, MatchCase{kUser, 2, L"jo\\hn", true, false, {}},
        // Whole versus partial.
        MatchCase{LR"(\d+)", 2, L"ab123cd", false, true, {L"123"}},
        MatchCase{LR"(\d+)", 2, L"ab123cd", true, false, {}}, MatchCase{LR"(\d+)", 2, L"123", true, true, {L"123"}},
        // Multi-line: "^"/"$" at line breaks only with option 2; whole still
        // means the entire text.
        MatchCase{L"^b$", 2, L"a\nb\nc", false, true, {L"b"}}, MatchCase{L"^b$", 0, L"a\nb\nc", false, false, {}},
        MatchCase{L"^b$", 2, L"a\nb", true, false, {}},
        // Case: bit 1.
        MatchCase{L"^abc$", 3, L"ABC", true, true, {L"ABC"}}, MatchCase{L"^abc$", 2, L"ABC", true, false, {}},
        MatchCase{L"^\u00e9t\u00e9$", 3, L"\u00c9T\u00c9", true, true, {L"\u00c9T\u00c9"}},
        // Groups that take no part stay in the list as empty strings.
        MatchCase{L"(a)|(b)", 2, L"b", true, true, {L"b", L"", L"b"}},
        MatchCase{L"(x)?y(z)?", 2, L"yz", true, true, {L"yz", L"", L"z"}},
        // Lazy quantifier and \s.
        MatchCase{L"<(.+?)>", 2, L"<a><b>", false, true, {L"<a>", L"a"}},
        MatchCase{LR"(^(\S+)\s+(\S+)$)", 2, L"key \t value", true, true, {L"key \t value", L"key", L"value"}},
        // UTF mode: "." is one code point, inside and beyond the BMP.
        MatchCase{L"^(.)(.)$", 2, L"\ud55c\U0001F600", true, true, {L"\ud55c\U0001F600", L"\ud55c", L"\U0001F600"}}),
    VarnekTest::CaseName());

// A miss neither clears nor appends to the list and sets the group count to 0; a hit appends after
// what is there, 1 kept item + whole match + 4 groups = 6.
TEST(RegularExpressionTest, NoMatchLeavesTheListAlone) {
    RegularExpression regex;
    ASSERT_EQ(E_SUCCESS, regex.Construct(String(kIpv4), 2));
    ArrayList list(SingleObjectDeleter);
    list.Construct(10);
    list.Add(new String(L"kept"));
    EXPECT_FALSE(regex.Match(String(L"1.2.3.x"), true, &list));
    EXPECT_EQ(std::vector<std::wstring>{L"kept"}, Items(list));
    EXPECT_EQ(0, regex.GetLastMatchedGroupCount());
    EXPECT_TRUE(regex.Match(String(L"1.2.3.4"), true, &list));
    EXPECT_EQ(6, list.GetCount());
    EXPECT_EQ(4, regex.GetLastMatchedGroupCount());
}

// The bad patterns are an unclosed group, a reversed range, reversed bounds, a duplicated group
// name, a trailing backslash and an unclosed atomic group; each leaves the object unconstructed.
TEST(RegularExpressionTest, RefusesBadPatternsOptionsAndStates) {
    for (const wchar_t* bad : {L"(abc", L"[z-a]", L"a{2,1}", L"(?<n>x)(?<n>y)", L"\\", L"(?>abc"}) {
        RegularExpression regex;
        EXPECT_EQ(E_INVALID_ARG, regex.Construct(String(bad), 2)) << String(bad).ToUtf8();
        // Never constructed: matching is refused, not crashed.
        EXPECT_FALSE(regex.Match(String(L"abc"), false));
        EXPECT_EQ(E_INVALID_STATE, GetLastResult());
    }
    RegularExpression unknownOption;
    // 0x100 lies outside the option bits used here, so Construct refuses it.
    EXPECT_EQ(E_INVALID_ARG, unknownOption.Construct(String(L"a"), 0x100));

    // The refused second Construct keeps the first pattern and options; option 3 includes
    // case-insensitivity, so "A" still matches "a".
    RegularExpression twice;
    ASSERT_EQ(E_SUCCESS, twice.Construct(String(L"a"), 3));
    EXPECT_EQ(E_INVALID_STATE, twice.Construct(String(L"b"), 3));
    EXPECT_TRUE(twice.Match(String(L"A"), true));
    EXPECT_EQ(L"a", twice.GetPattern().ToStdWString());
    EXPECT_EQ(3ul, twice.GetOptions());
}

TEST(RegularExpressionTest, TextThatIsNotUtf32IsRefused) {
    RegularExpression regex;
    ASSERT_EQ(E_SUCCESS, regex.Construct(String(L".*"), 2));
    std::wstring text = L"ab";
    // 0xD800 alone is no code point, so the text is refused with E_INVALID_ARG before any matching
    // and nothing is added to the list.
    text[1] = static_cast<wchar_t>(0xD800);  // lone surrogate
    ArrayList list(SingleObjectDeleter);
    EXPECT_FALSE(regex.Match(String(text.c_str()), false, &list));
    EXPECT_EQ(E_INVALID_ARG, GetLastResult());
    EXPECT_EQ(0, list.GetCount());
}

TEST(RegularExpressionTest, NestedRepeatOnLongInvalidUserGivesUp) {
    // A nested repetition on a long text that cannot match backtracks
    // exponentially; the engine's match limit ends it with a miss.
    RegularExpression regex;
    ASSERT_EQ(E_SUCCESS, regex.Construct(String(kUser), 2));
    // Forty letters and then "(", which no part of kUser accepts, so every way of splitting the
    // letters among the repeats is tried before the miss.
    std::wstring text(40, L'a');
    text += L"(";
    EXPECT_FALSE(regex.Match(String(text.c_str()), true));
    // Hitting the limit is reported as E_FAILURE, unlike an ordinary miss, which leaves E_SUCCESS.
    EXPECT_EQ(E_FAILURE, GetLastResult());
}

TEST(RegularExpressionTest, ReplaceFirstOrEveryMatch) {
    RegularExpression regex;
    ASSERT_EQ(E_SUCCESS, regex.Construct(String(LR"((\d+))"), 2));

    String text(L"a1b22c");
    // true replaces every match and $1 is group 1, so "1" and "22" both become bracketed.
    EXPECT_TRUE(regex.Replace(text, String(L"<$1>"), true));
    EXPECT_EQ(L"a<1>b<22>c", text.ToStdWString());

    text = L"a1b22c";
    EXPECT_TRUE(regex.Replace(text, String(L"#"), false));
    EXPECT_EQ(L"a#b22c", text.ToStdWString());

    text = L"a1b22c";
    // The last argument is a start index: from index 2 of "a1b22c" only "22" is found, giving
    // "a1bc".
    EXPECT_TRUE(regex.Replace(text, String(L""), true, 2));
    EXPECT_EQ(L"a1bc", text.ToStdWString());

    text = L"abc";
    EXPECT_FALSE(regex.Replace(text, String(L"#"), true));
    EXPECT_EQ(L"abc", text.ToStdWString());

    text = L"a1";
    // $9 names a group the pattern lacks, and a start of 3 lies beyond "a1" of length 2; both fail
    // and leave the text as it was.
    EXPECT_FALSE(regex.Replace(text, String(L"$9"), true));
    EXPECT_EQ(E_INVALID_ARG, GetLastResult());
    EXPECT_FALSE(regex.Replace(text, String(L"x"), true, 3));
    EXPECT_EQ(E_OUT_OF_RANGE, GetLastResult());
    EXPECT_EQ(L"a1", text.ToStdWString());

    // Output longer than any first guess.
    text = L"1111111111";
    // The first run of digits is one match, so the whole text becomes the 10-character
    // "0123456789"; eight copies of that single match then give 80 characters.
    EXPECT_TRUE(regex.Replace(text, String(L"0123456789"), false));
    regex.Replace(text, String(L"$1$1$1$1$1$1$1$1"), true);
    EXPECT_EQ(80u, text.ToStdWString().size());
}

// Consume needs a match at the very start, removes it and appends the whole match and its group: "
// abc def" becomes " def", then "", and the empty text fails.
TEST(RegularExpressionTest, ConsumeTakesAMatchedPrefix) {
    RegularExpression regex;
    ASSERT_EQ(E_SUCCESS, regex.Construct(String(LR"(\s*(\w+))"), 2));
    ArrayList list(SingleObjectDeleter);
    String text(L"  abc def");
    EXPECT_TRUE(regex.Consume(text, &list));
    EXPECT_EQ(L" def", text.ToStdWString());
    EXPECT_TRUE(regex.Consume(text, &list));
    EXPECT_EQ(L"", text.ToStdWString());
    EXPECT_FALSE(regex.Consume(text, &list));
    EXPECT_EQ((std::vector<std::wstring>{L"  abc", L"abc", L" def", L"def"}), Items(list));

    String notAtStart(L"-abc");
    EXPECT_FALSE(regex.Consume(notAtStart));
    EXPECT_EQ(L"-abc", notAtStart.ToStdWString());
}

}  // namespace
