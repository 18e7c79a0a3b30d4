// The account input rules of the sign-up screen and the shared birth-date
// rule's popups, one table of cases per rule: what passes, and for what fails,
// the popup (message, title, the value or numbers it is formatted with).
#include "SignUpUnitFixture.h"

#include "CVKAccountInputRules.h"
#include "CVKBirthDateRule.h"
#include "RefusedWebmailDomain.h"

#include <string>

using namespace Tizen::Base;

namespace SignUpTest { namespace {

const char* const VARNEK = "IDS_QELMAC_BODY_VARNEK";
const char* const INVALID_EMAIL = "IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS";
const char* const RESERVED = "IDS_QELMAC_POP_AN_ENTERED_WORD_SUCH_AS_PS_CANNOT_BE_USED_IN_YOUR_EMAIL_ADDRESS";
const char* const SPECIAL =
    "IDS_QELMAC_POP_USING_SPECIAL_CHARACTERS_OTHER_THAN_PS_IS_NOT_ALLOWED_IN_YOUR_EMAIL_ADDRESS";
const char* const REFUSED = "IDS_QELMAC_BODY_AN_HOLVENMAIL_EMAIL_ADDRESS_CANNOT_BE_USED";
const char* const MISMATCH = "IDS_QELMAC_POP_INCORRECT_PASSWORD";
const char* const LENGTH = "IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_BETWEEN_P1SD_AND_P2SD_LETTERS_AND_NUMBERS";
const char* const MIXED =
    "IDS_QELMAC_POP_ENTER_A_PASSWORD_WITH_P1SD_CHARACTERS_OR_MORE_AND_A_MIX_OF_DIFFERENT_CHARACTER_TYPES_MSG";
const char* const ENTER_PASSWORD = "IDS_QELMAC_POP_ENTER_PASSWORD";
const char* const KINDS = "IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_AT_LEAST_1_NUMBER_AND_1_LETTER";
const char* const EMAIL_PART = "IDS_QELMAC_BODY_AVOID_USING_PART_OF_YOUR_EMAIL_ADDRESS_IN_YOUR_PASSWORD";
const char* const TOO_YOUNG = "IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP";
const char* const INVALID_DATE = "IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH";

std::string Narrow(const String& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out.push_back(s[i] < 0x80 ? static_cast<char>(s[i]) : '?');
    return out;
}

// A verdict written as one line: "pass", "silent", or
// "<message> | <title> | <value or numbers>".
std::string Describe(const InputRuleVerdict& v) {
    if (v.Passed()) {
        EXPECT_EQ(InputRuleVerdict::POPUP_NONE, v.popup);
        return "pass";
    }
    EXPECT_EQ(E_FAILURE, v.r);
    switch (v.popup) {
        case InputRuleVerdict::POPUP_NONE: return "silent";
        case InputRuleVerdict::POPUP_PLAIN: return Narrow(v.messageId) + " | " + Narrow(v.titleId) + " |";
        case InputRuleVerdict::POPUP_TEXT_VALUE:
            return Narrow(v.messageId) + " | " + Narrow(v.titleId) + " | " + v.textValue + " /" +
                   std::to_string(v.maxLength);
        case InputRuleVerdict::POPUP_INT_ARGS: {
            std::string s = Narrow(v.messageId) + " | " + Narrow(v.titleId) + " |";
            if (v.argCount >= 1) s += " " + std::to_string(v.arg1);
            if (v.argCount >= 2) s += " " + std::to_string(v.arg2);
            return s + " /" + std::to_string(v.maxLength);
        }
    }
    return "?";
}

std::string Plain(const char* pMessage) { return std::string(pMessage) + " | " + VARNEK + " |"; }
std::string WithValue(const char* pMessage, const char* pValue) {
    return std::string(pMessage) + " |  | " + pValue + " /255";
}
const std::string MIXED_TYPES = std::string(MIXED) + " | " + VARNEK + " | 6 4 /255";

DateTime Date(int year, int month, int day, int hour = 0, int minute = 0) {
    DateTime d;
    EXPECT_EQ(E_SUCCESS, d.SetValue(year, month, day, hour, minute, 0));
    return d;
}

class AccountInputRulesTest : public SignUpUnitTest {};

TEST_F(AccountInputRulesTest, EmailAddress) {
    const struct {
        const wchar_t* address;
        std::string expected;
        bool refusedDomain;
    } cases[] = {
        {L"a@b.co", "pass", false},  // six characters
        {L"user.name-1_x@example.com", "pass", false},
        {L"a@b.c", Plain(INVALID_EMAIL), false},  // five characters
        {L"", Plain(INVALID_EMAIL), false},
        {L"user@examplecom", Plain(INVALID_EMAIL), false},  // no dot
        {L".user@example.com", Plain(INVALID_EMAIL), false},
        {L"us..er@example.com", Plain(INVALID_EMAIL), false},
        {L"user@example..com", Plain(INVALID_EMAIL), false},
        {L"user.example.com", Plain(INVALID_EMAIL), false},  // no "@"
        {L"@user.example.com", Plain(INVALID_EMAIL), false},
        {L"us@er@example.com", Plain(INVALID_EMAIL), false},
        // Only the whole local part counts, whatever its case; the popup names the list's entry.
        {L"Admin@example.com", WithValue(RESERVED, "admin"), false},
        {L"SUPERVISOR@example.com", WithValue(RESERVED, "supervisor"), false},
        {L"VarnekStore@example.com", WithValue(RESERVED, "varnekstore"), false},
        {L"admin1@example.com", "pass", false},
        {L"admin@ex!ample.com", WithValue(RESERVED, "admin"), false},  // reserved before characters
        {L"us+er@example.com", WithValue(SPECIAL, ".-_"), false},
        {L"user!@example.com", WithValue(SPECIAL, ".-_"), false},
        {L"us\u00e9r@example.com", WithValue(SPECIAL, ".-_"), false},
        {L"us er@example.com", WithValue(SPECIAL, ".-_"), false},
        // The refused webmail domain, compared as the end of the address.
        {L"user@kr-webmail.example", Plain(REFUSED), true},
        {L"USER@KR-WEBMAIL.EXAMPLE", Plain(REFUSED), true},
        {L"user@mykr-webmail.example", Plain(REFUSED), true},
        {L"user@mail.kr-webmail.example", Plain(REFUSED), true},
        {L"user@kr-webmail.example.com", "pass", false},
        {L"us+er@kr-webmail.example", WithValue(SPECIAL, ".-_"), false},
        // Passes every step before and fails the address validator.
        {L"user@example.c0m", Plain(INVALID_EMAIL), false},
        {L"user.name@localhost", Plain(INVALID_EMAIL), false},
        {L"user-@-example.com", Plain(INVALID_EMAIL), false},
    };
    for (const auto& c : cases) {
        const InputRuleVerdict v = CVKAccountInputRules::CheckEmail(c.address);
        EXPECT_EQ(c.expected, Describe(v)) << Narrow(c.address);
        EXPECT_EQ(c.refusedDomain, v.refusedDomain) << Narrow(c.address);
    }
    EXPECT_EQ(String(L"kr-webmail.example"), REFUSED_WEBMAIL_DOMAIN);
}

TEST_F(AccountInputRulesTest, PasswordConfirmation) {
    const struct {
        const wchar_t* password;
        const wchar_t* confirmation;
        std::string expected;
    } cases[] = {
        {L"Secret12", L"Secret12", "pass"},
        {L"Secret12", L"secret12", Plain(MISMATCH)},
        {L"Secret12", L"Secret12 ", Plain(MISMATCH)},
        {L"Secret12", L"", Plain(MISMATCH)},
        {L"", L"", "pass"},  // the length rule comes next
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Describe(CVKAccountInputRules::CheckPasswordMatch(c.password, c.confirmation)))
            << Narrow(c.password) << " / " << Narrow(c.confirmation);
    }
}

TEST_F(AccountInputRulesTest, PasswordLength) {
    const std::string tooShortOrLong = std::string(LENGTH) + " | " + VARNEK + " | 6 15 /255";
    const struct {
        const wchar_t* password;
        std::string expected;
    } cases[] = {
        {L"", tooShortOrLong},
        {L"ab1cd", tooShortOrLong},
        {L"ab1cd9", "pass"},
        {L"ab1cd9ef2gh7ij5", "pass"},
        {L"ab1cd9ef2gh7ij5k", tooShortOrLong},
        {L"\u20a9\u20a9x1y2", "pass"},  // counted in characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Describe(CVKAccountInputRules::CheckPasswordLength(c.password))) << Narrow(c.password);
    }
}

// The composition rule itself has its own table (CVKPasswordRules); here each of
// its verdicts gives the sign-up screen's popup, then the e-mail's local part.
TEST_F(AccountInputRulesTest, PasswordComposition) {
    const struct {
        const wchar_t* password;
        std::string expected;
    } cases[] = {
        {L"k9x!q2", "pass"},
        {L"ab1234cd", MIXED_TYPES},  // a run of neighbours
        {L"aaaa1b", MIXED_TYPES},    // a character four times
        {L"ab1 cd2", MIXED_TYPES},   // outside the character set
        {L"ab1\u20a9cd2", "pass"},
        {L"qwerty", Plain(KINDS)},
        {L"\u20a9\u20a9!1%", Plain(KINDS)},
        {L"", Plain(ENTER_PASSWORD)},  // not reached on the screen: the length rule runs first
        // The e-mail's local part, exactly and with case.
        {L"user12", Plain(EMAIL_PART)},
        {L"User12", "pass"},
        {L"user123", "pass"},
        {L"xuser12", "pass"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected,
                  Describe(CVKAccountInputRules::CheckPasswordComposition(c.password, L"user12@example.com")))
            << Narrow(c.password);
    }
    // Without "@" the whole local part is empty and no password equals it.
    EXPECT_EQ("pass", Describe(CVKAccountInputRules::CheckPasswordComposition(L"user12", L"user12")));
}

// The birth-date rule itself has its own table (CVKBirthDateRule); here each of
// its verdicts gives the popup the sign-up and profile screens show.
TEST_F(AccountInputRulesTest, BirthDateAndMinimumAgeByCountry) {
    const auto tooYoung = [](int age) {
        return std::string(TOO_YOUNG) + " | " + VARNEK + " | " + std::to_string(age) + " /70";
    };
    const struct {
        const char* mcc;
        DateTime today;
        DateTime birth;
        std::string expected;
    } cases[] = {
        {"450", Date(2024, 6, 15), Date(2010, 6, 15), "pass"},
        {"450", Date(2024, 6, 15), Date(2010, 6, 16), tooYoung(14)},
        {"419", Date(2024, 6, 15), Date(2003, 6, 16), tooYoung(21)},
        {"234", Date(2024, 6, 15), Date(2024, 6, 16), Plain(INVALID_DATE)},
        {"234", Date(2024, 6, 15), Date(1899, 12, 31), Plain(INVALID_DATE)},
        // Only the calendar day of the birth date counts: old enough on the birthday itself.
        {"450", Date(2024, 6, 15, 9), Date(2010, 6, 15, 18), "pass"},
        {"234", Date(2024, 6, 15, 9), Date(2024, 6, 15, 18), "pass"},
        // No limit date before the year 1 + the minimum age: refused without a popup.
        {"450", Date(10, 1, 1), Date(1, 1, 1), "silent"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Describe(CVKBirthDateRule::VerdictOf(c.birth, c.today, c.mcc)))
            << c.mcc << " today " << Narrow(c.today.ToString()) << " born " << Narrow(c.birth.ToString());
    }
}

TEST_F(AccountInputRulesTest, EightDigitDatesFromWebPages) {
    const struct {
        const wchar_t* text;
        bool ok;
        int year, month, day;
    } cases[] = {
        {L"19900105", true, 1990, 1, 5},
        {L"20000229", true, 2000, 2, 29},
        {L"20231231", true, 2023, 12, 31},
        {L"19000229", false, 0, 0, 0},  // 1900 has no 29 February
        {L"19901305", false, 0, 0, 0},
        {L"19900132", false, 0, 0, 0},
        {L"19900100", false, 0, 0, 0},
        {L"00000101", false, 0, 0, 0},
        {L"1990015", false, 0, 0, 0},
        {L"199001050", false, 0, 0, 0},
        {L"1990-1-5", false, 0, 0, 0},
        {L" 1990010", false, 0, 0, 0},
        {L"+1990010", false, 0, 0, 0},
        {L"\uff11\uff19\uff19\uff10\uff10\uff11\uff10\uff15", false, 0, 0, 0},  // full-width digits
        {L"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int year = -1, month = -1, day = -1;
        EXPECT_EQ(c.ok, CVKAccountInputRules::ParseEightDigitDate(c.text, year, month, day)) << Narrow(c.text);
        if (c.ok) {
            EXPECT_EQ(c.year, year);
            EXPECT_EQ(c.month, month);
            EXPECT_EQ(c.day, day);
        } else {
            EXPECT_EQ(-1, year) << Narrow(c.text);
        }
    }
}

}}  // namespace SignUpTest
