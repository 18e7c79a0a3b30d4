// The change-password screen's Save checks as one table: every rule, the
// order in which they are tried, and the popup each failure shows. The
// composition rule's own cases are in its table (CVKPasswordRules); here one
// case of each of its verdicts shows the step it gives.
#include <CVKChangePasswordCheck.h>

#include <StringPrinter.h>

#include <gtest/gtest.h>

#include <string>

using Tizen::Base::String;
using Check = CVKChangePasswordCheck;

namespace {

struct Case {
    const char* what;
    const wchar_t* oldText;
    const wchar_t* newText;
    const wchar_t* confirmText;
    Check::Step expected;
};

const wchar_t* const CONFIRMED = L"Old-pass1";
const wchar_t* const LOGIN = L"Jane.Doe7@example.com";

const Case kCases[] = {
    // 1: the confirm field first, before any other rule.
    {"confirm differs", CONFIRMED, L"Abcd3579", L"Abcd3578", Check::CPW_CHECK_CONFIRM_MISMATCH},
    {"confirm differs, new too short", CONFIRMED, L"a1", L"a2", Check::CPW_CHECK_CONFIRM_MISMATCH},
    {"confirm differs in case only", CONFIRMED, L"Abcd3579", L"abcd3579", Check::CPW_CHECK_CONFIRM_MISMATCH},
    // 2: length.
    {"both empty", CONFIRMED, L"", L"", Check::CPW_CHECK_EMPTY},
    {"five characters", CONFIRMED, L"a1b3c", L"a1b3c", Check::CPW_CHECK_LENGTH},
    {"sixteen characters", CONFIRMED, L"a1b3c5d7e9f1g3h5", L"a1b3c5d7e9f1g3h5", Check::CPW_CHECK_LENGTH},
    {"six characters", CONFIRMED, L"a1b3c5", L"a1b3c5", Check::CPW_CHECK_PASSED},
    {"fifteen characters", CONFIRMED, L"a1b3c5d7e9f1g3h", L"a1b3c5d7e9f1g3h", Check::CPW_CHECK_PASSED},
    // 3a..3d: the composition rule.
    {"four digits up", CONFIRMED, L"xx1234yy", L"xx1234yy", Check::CPW_CHECK_SEQUENCE_RUN},
    {"four equal", CONFIRMED, L"k7zzzz", L"k7zzzz", Check::CPW_CHECK_REPEAT_RUN},
    {"blank", CONFIRMED, L"ab 9x7q", L"ab 9x7q", Check::CPW_CHECK_BAD_CHARACTER},
    {"won sign allowed", CONFIRMED, L"ab\u20a99x7q", L"ab\u20a99x7q", Check::CPW_CHECK_PASSED},
    {"letters only", CONFIRMED, L"qwerty!q", L"qwerty!q", Check::CPW_CHECK_MISSING_DIGIT_OR_LETTER},
    // 3e: new equals the old field, tried after the composition rules.
    {"same as the old field", CONFIRMED, CONFIRMED, CONFIRMED, Check::CPW_CHECK_SAME_AS_OLD},
    {"same as old but letters only", L"qwertyq", L"qwertyq", L"qwertyq", Check::CPW_CHECK_MISSING_DIGIT_OR_LETTER},
    // 4: the old password, after the composition rules.
    {"wrong old password", L"Old-pass2", L"Abcd3579", L"Abcd3579", Check::CPW_CHECK_OLD_PASSWORD},
    {"empty old password", L"", L"Abcd3579", L"Abcd3579", Check::CPW_CHECK_OLD_PASSWORD},
    {"wrong old, bad new", L"Old-pass2", L"abcdef", L"abcdef", Check::CPW_CHECK_SEQUENCE_RUN},
    // 5: the e-mail address's part before "@", case-sensitive.
    {"e-mail local part", CONFIRMED, L"Jane.Doe7", L"Jane.Doe7", Check::CPW_CHECK_EMAIL_PART},
    {"local part in other case", CONFIRMED, L"jane.doe7", L"jane.doe7", Check::CPW_CHECK_PASSED},
    {"local part plus one", CONFIRMED, L"Jane.Doe71", L"Jane.Doe71", Check::CPW_CHECK_PASSED},
};

TEST(ChangePasswordRules, FirstFailingStepDecides) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Check::Check(c.oldText, c.newText, c.confirmText, CONFIRMED, LOGIN), c.expected) << c.what;
    }
}

TEST(ChangePasswordRulesOld, NoConfirmedPasswordNeverPasses) {
    // Reached without a password check (no confirmed password): an empty old
    // field must not pass as "equal to the empty confirmed password".
    EXPECT_EQ(Check::Check(L"", L"Abcd3579", L"Abcd3579", L"", LOGIN), Check::CPW_CHECK_OLD_PASSWORD);
    EXPECT_EQ(Check::Check(L"Anything1", L"Abcd3579", L"Abcd3579", L"", LOGIN), Check::CPW_CHECK_OLD_PASSWORD);
}

TEST(ChangePasswordRulesEmail, LoginIdWithoutAtNeverMatches) {
    EXPECT_TRUE(Check::CheckEmailPassword(L"Jane1x", L"Jane1x"));
    EXPECT_TRUE(Check::CheckEmailPassword(L"Jane1x", L""));
    EXPECT_TRUE(Check::CheckEmailPassword(L"Jane1x", L"@Jane1x"));
    EXPECT_FALSE(Check::CheckEmailPassword(L"Jane1x", L"Jane1x@a.b@c"));
}

// Every popup is under the product's title; the length and mixed-types messages are formatted
// with their two numbers.
TEST(ChangePasswordRulesPopups, MessagesAndArguments) {
    const auto message = [](Check::Step step) { return Check::PopupOf(step).messageId; };
    for (Check::Step step = Check::CPW_CHECK_CONFIRM_MISMATCH; step <= Check::CPW_CHECK_EMAIL_PART;
         step = static_cast<Check::Step>(step + 1)) {
        const InputRuleVerdict popup = Check::PopupOf(step);
        EXPECT_FALSE(popup.Passed()) << step;
        EXPECT_EQ(String(L"IDS_QELMAC_BODY_VARNEK"), popup.titleId) << step;
    }
    const InputRuleVerdict length = Check::PopupOf(Check::CPW_CHECK_LENGTH);
    EXPECT_EQ(String(L"IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_BETWEEN_P1SD_AND_P2SD_LETTERS_AND_NUMBERS"),
              length.messageId);
    EXPECT_EQ(length.popup, InputRuleVerdict::POPUP_INT_ARGS);
    EXPECT_EQ(length.argCount, 2);
    EXPECT_EQ(length.arg1, 6);
    EXPECT_EQ(length.arg2, 15);
    for (Check::Step step :
         {Check::CPW_CHECK_SEQUENCE_RUN, Check::CPW_CHECK_REPEAT_RUN, Check::CPW_CHECK_BAD_CHARACTER}) {
        const InputRuleVerdict mix = Check::PopupOf(step);
        EXPECT_EQ(mix.popup, InputRuleVerdict::POPUP_INT_ARGS);
        EXPECT_EQ(mix.argCount, 2);
        EXPECT_EQ(mix.arg1, 6);
        EXPECT_EQ(mix.arg2, 4);
    }
    EXPECT_EQ(String(L"IDS_QELMAC_POP_INCORRECT_PASSWORD"), message(Check::CPW_CHECK_CONFIRM_MISMATCH));
    EXPECT_EQ(String(L"IDS_QELMAC_POP_INCORRECT_PASSWORD"), message(Check::CPW_CHECK_OLD_PASSWORD));
    EXPECT_EQ(String(L"IDS_QELMAC_POP_ENTER_PASSWORD"), message(Check::CPW_CHECK_EMPTY));
    EXPECT_EQ(String(L"IDS_QELMAC_POP_ENTER_NEW_PASSWORD"), message(Check::CPW_CHECK_SAME_AS_OLD));
    EXPECT_EQ(String(L"IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_AT_LEAST_1_NUMBER_AND_1_LETTER"),
              message(Check::CPW_CHECK_MISSING_DIGIT_OR_LETTER));
    EXPECT_EQ(String(L"IDS_QELMAC_BODY_AVOID_USING_PART_OF_YOUR_EMAIL_ADDRESS_IN_YOUR_PASSWORD"),
              message(Check::CPW_CHECK_EMAIL_PART));
    for (Check::Step step : {Check::CPW_CHECK_CONFIRM_MISMATCH, Check::CPW_CHECK_OLD_PASSWORD, Check::CPW_CHECK_EMPTY,
                             Check::CPW_CHECK_SAME_AS_OLD, Check::CPW_CHECK_EMAIL_PART}) {
        EXPECT_EQ(Check::PopupOf(step).popup, InputRuleVerdict::POPUP_PLAIN) << step;
    }
    EXPECT_TRUE(Check::PopupOf(Check::CPW_CHECK_PASSED).Passed());
}

}  // namespace
