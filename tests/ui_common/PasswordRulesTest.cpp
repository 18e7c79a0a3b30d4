// The password composition rule of the sign-up and change-password screens, one
// table: runs of neighbours, runs of equal characters, the character set and
// the two kinds, each failure with the first check that refuses it.
#include <CVKPasswordRules.h>

#include <StringPrinter.h>

#include <gtest/gtest.h>

using Tizen::Base::String;
using Rules = CVKPasswordRules;

namespace {

struct Case {
    const wchar_t* password;
    Rules::Verdict expected;
};

const Case kCases[] = {
    {L"", Rules::PASSWORD_EMPTY},
    {L"k9x!q2", Rules::PASSWORD_COMPOSITION_OK},
    {L"~ab1}{|", Rules::PASSWORD_COMPOSITION_OK},
    // Runs of four neighbouring characters, up, down or back and forth.
    {L"ab1234cd", Rules::PASSWORD_SEQUENCE_RUN},
    {L"xx1234yy", Rules::PASSWORD_SEQUENCE_RUN},
    {L"ab4321cd", Rules::PASSWORD_SEQUENCE_RUN},
    {L"9dcba9x", Rules::PASSWORD_SEQUENCE_RUN},
    {L"x1abab9", Rules::PASSWORD_SEQUENCE_RUN},
    {L"q1212q", Rules::PASSWORD_SEQUENCE_RUN},
    {L"x9yzyx1", Rules::PASSWORD_SEQUENCE_RUN},
    {L"mnop5q", Rules::PASSWORD_SEQUENCE_RUN},
    {L"abcdef", Rules::PASSWORD_SEQUENCE_RUN},     // before the missing digit
    {L"abc1abc", Rules::PASSWORD_COMPOSITION_OK},  // three in a row, then a break
    {L"abc9abc", Rules::PASSWORD_COMPOSITION_OK},
    {L"x1abc9z", Rules::PASSWORD_COMPOSITION_OK},
    {L"x135792", Rules::PASSWORD_COMPOSITION_OK},  // steps of two are no run
    {L"xx1235yy", Rules::PASSWORD_COMPOSITION_OK},
    // One character four times in a row.
    {L"aaaa1b", Rules::PASSWORD_REPEAT_RUN},
    {L"b1aaaa", Rules::PASSWORD_REPEAT_RUN},
    {L"k7zzzz", Rules::PASSWORD_REPEAT_RUN},
    {L"x1!!!!", Rules::PASSWORD_REPEAT_RUN},
    {L"aaa1bbb", Rules::PASSWORD_COMPOSITION_OK},
    {L"k7zzz9", Rules::PASSWORD_COMPOSITION_OK},
    // The character set: printable ASCII without "\" and "`", and the won sign.
    {L"ab1 cd2", Rules::PASSWORD_BAD_CHARACTER},
    {L"ab1\\cd2", Rules::PASSWORD_BAD_CHARACTER},
    {L"ab1`cd2", Rules::PASSWORD_BAD_CHARACTER},
    {L"ab1\u00e9cd2", Rules::PASSWORD_BAD_CHARACTER},
    {L"ab1\tcd2", Rules::PASSWORD_BAD_CHARACTER},
    {L"ab1\u20a9cd2", Rules::PASSWORD_COMPOSITION_OK},
    // At least one digit and one letter; the won sign and punctuation are neither.
    {L"qwerty", Rules::PASSWORD_MISSING_DIGIT_OR_LETTER},
    {L"qwerty!q", Rules::PASSWORD_MISSING_DIGIT_OR_LETTER},
    {L"135792", Rules::PASSWORD_MISSING_DIGIT_OR_LETTER},
    {L"975319", Rules::PASSWORD_MISSING_DIGIT_OR_LETTER},
    {L"!#%&(*", Rules::PASSWORD_MISSING_DIGIT_OR_LETTER},
    {L"97\u20a9531", Rules::PASSWORD_MISSING_DIGIT_OR_LETTER},
    {L"\u20a9\u20a9!1%", Rules::PASSWORD_MISSING_DIGIT_OR_LETTER},
    {L"\u20a9\u20a9!1x", Rules::PASSWORD_COMPOSITION_OK},
};

TEST(PasswordRules, Composition) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Rules::CheckComposition(c.password), c.expected) << String(c.password).ToUtf8();
    }
}

TEST(PasswordRules, EmailLocalPart) {
    const struct {
        const wchar_t* loginId;
        const wchar_t* password;
        bool equal;
    } cases[] = {
        {L"Jane.Doe7@example.com", L"Jane.Doe7", true},
        {L"Jane.Doe7@example.com", L"jane.doe7", false},  // with case
        {L"Jane.Doe7@example.com", L"Jane.Doe71", false},
        {L"Jane1x@a.b@c", L"Jane1x", true},  // up to the first "@"
        {L"Jane1x", L"Jane1x", false},       // no "@": never
        {L"@Jane1x", L"", false},
        {L"@Jane1x", L"Jane1x", false},
        {L"alice@example.com", L"alice@example.com", false},  // the whole address is not its local part
        {L"no-at-sign", L"", false},                          // nor is an empty password
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::EqualsEmailLocalPart(c.loginId, c.password), c.equal)
            << String(c.loginId).ToUtf8() << " / " << String(c.password).ToUtf8();
    }
}

}  // namespace
