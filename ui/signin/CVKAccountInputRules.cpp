#include "CVKAccountInputRules.h"

#include "CJXUtil.h"
#include "CommonFormConstants.h"
#include "CountryMinimumAge.h"
#include "EmailValidator.h"
#include "PrefixSqelog.h"
#include "RefusedWebmailDomain.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>

#include <new>

using namespace Tizen::Base;

namespace {

const wchar_t* const TITLE_VARNEK = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const MSG_INVALID_EMAIL = TextId::IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS;
const wchar_t* const MSG_RESERVED_WORD =
    TextId::IDS_QELMAC_POP_AN_ENTERED_WORD_SUCH_AS_PS_CANNOT_BE_USED_IN_YOUR_EMAIL_ADDRESS;
const wchar_t* const MSG_SPECIAL_CHARACTERS =
    TextId::IDS_QELMAC_POP_USING_SPECIAL_CHARACTERS_OTHER_THAN_PS_IS_NOT_ALLOWED_IN_YOUR_EMAIL_ADDRESS;
const wchar_t* const MSG_REFUSED_DOMAIN = TextId::IDS_QELMAC_BODY_AN_HOLVENMAIL_EMAIL_ADDRESS_CANNOT_BE_USED;
const wchar_t* const MSG_PASSWORD_MISMATCH = TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD;
const wchar_t* const MSG_PASSWORD_LENGTH =
    TextId::IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_BETWEEN_P1SD_AND_P2SD_LETTERS_AND_NUMBERS;
const wchar_t* const MSG_PASSWORD_MIX =
    TextId::IDS_QELMAC_POP_ENTER_A_PASSWORD_WITH_P1SD_CHARACTERS_OR_MORE_AND_A_MIX_OF_DIFFERENT_CHARACTER_TYPES_MSG;
const wchar_t* const MSG_PASSWORD_KINDS =
    TextId::IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_AT_LEAST_1_NUMBER_AND_1_LETTER;
const wchar_t* const MSG_PASSWORD_EMAIL_PART =
    TextId::IDS_QELMAC_BODY_AVOID_USING_PART_OF_YOUR_EMAIL_ADDRESS_IN_YOUR_PASSWORD;
const wchar_t* const MSG_TOO_YOUNG = TextId::IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP;
const wchar_t* const MSG_INVALID_BIRTH_DATE = TextId::IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH;

// The characters of an e-mail address besides ASCII letters and digits.
const char* const EMAIL_OTHER_CHARACTERS = ".-_";
const wchar_t WON_SIGN = 0x20A9;
// Four characters in a row make a run.
const int RUN_LIMIT = 3;
const int TOO_YOUNG_MAX_LENGTH = 70;
const int EARLIEST_BIRTH_YEAR = 1900;

InputRuleVerdict Passed() { return InputRuleVerdict(); }

InputRuleVerdict Silent() {
    InputRuleVerdict v;
    v.r = E_FAILURE;
    return v;
}

InputRuleVerdict Plain(const wchar_t* pMessageId, const wchar_t* pTitleId) {
    InputRuleVerdict v;
    v.r = E_FAILURE;
    v.popup = InputRuleVerdict::POPUP_PLAIN;
    v.messageId = pMessageId;
    v.titleId = pTitleId;
    return v;
}

InputRuleVerdict WithText(const wchar_t* pMessageId, const std::string& value) {
    InputRuleVerdict v;
    v.r = E_FAILURE;
    v.popup = InputRuleVerdict::POPUP_TEXT_VALUE;
    v.messageId = pMessageId;
    v.textValue = value;
    return v;
}

InputRuleVerdict WithNumbers(const wchar_t* pMessageId, int maxLength, int argCount, int arg1, int arg2) {
    InputRuleVerdict v;
    v.r = E_FAILURE;
    v.popup = InputRuleVerdict::POPUP_INT_ARGS;
    v.messageId = pMessageId;
    v.titleId = TITLE_VARNEK;
    v.maxLength = maxLength;
    v.argCount = argCount;
    v.arg1 = arg1;
    v.arg2 = arg2;
    return v;
}

InputRuleVerdict MixedTypes() {
    return WithNumbers(MSG_PASSWORD_MIX, 255, 2, CVKAccountInputRules::PASSWORD_MIN_LENGTH, RUN_LIMIT + 1);
}

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

int CountOf(const String& text, wchar_t c) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == c) {
            ++count;
        }
    }
    return count;
}

std::string Ascii(const String& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        out.push_back(static_cast<char>(text[i]));
    }
    return out;
}

// Four neighbouring code points in a row (each one above or below the last).
bool HasSequenceRun(const String& password) {
    int counter = 0;
    for (int i = 1; i < password.GetLength(); ++i) {
        const long step = static_cast<long>(password[i]) - static_cast<long>(password[i - 1]);
        counter = (step == 1 || step == -1) ? counter + 1 : 0;
        if (counter >= RUN_LIMIT) {
            return true;
        }
    }
    return false;
}

// One character four times in a row.
bool HasRepeatRun(const String& password) {
    int counter = 1;
    for (int i = 1; i < password.GetLength(); ++i) {
        if (password[i] != password[i - 1]) {
            counter = 0;
        }
        if (counter >= RUN_LIMIT) {
            return true;
        }
        ++counter;
    }
    return false;
}

bool IsPasswordCharacter(wchar_t c) {
    if (c == WON_SIGN) {
        return true;
    }
    return c >= 0x21 && c <= 0x7E && c != L'\\' && c != L'`';
}

}  // namespace

InputRuleVerdict CVKAccountInputRules::CheckEmail(const String& address) {
    VK_LOG_ENTRY();
    if (address.GetLength() < EMAIL_MIN_LENGTH) {
        return Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }

    int firstDot = -1;
    if (IsFailed(address.IndexOf(L'.', 0, firstDot)) || firstDot == 0 || address.Contains(L"..")) {
        return Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }

    int at = -1;
    if (IsFailed(address.IndexOf(L'@', 0, at)) || at == 0 || CountOf(address, L'@') > 1) {
        return Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }

    String localPart;
    address.SubString(0, at, localPart);
    for (int i = 0; i < RESERVED_USER_NAME_COUNT; ++i) {
        if (localPart.Equals(RESERVED_USER_NAMES[i], false)) {
            return WithText(MSG_RESERVED_WORD, Ascii(RESERVED_USER_NAMES[i]));
        }
    }

    for (int i = 0; i < address.GetLength(); ++i) {
        const wchar_t c = address[i];
        if (!IsAsciiDigit(c) && !IsAsciiLetter(c) && c != L'-' && c != L'.' && c != L'@' && c != L'_') {
            return WithText(MSG_SPECIAL_CHARACTERS, EMAIL_OTHER_CHARACTERS);
        }
    }

    // Compared as the end of the text: a longer domain ending in the same
    // characters is refused as well.
    const int domainLength = REFUSED_WEBMAIL_DOMAIN.GetLength();
    if (address.GetLength() > domainLength) {
        String tail;
        address.SubString(address.GetLength() - domainLength, domainLength, tail);
        tail.ToLowerCase();
        if (tail.Equals(REFUSED_WEBMAIL_DOMAIN, true)) {
            InputRuleVerdict v = Plain(MSG_REFUSED_DOMAIN, TITLE_VARNEK);
            v.refusedDomain = true;
            return v;
        }
    }

    EmailValidator validator;
    if (IsFailed(validator.Construct())) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_FAILURE));
        return Silent();
    }
    if (!validator.isValid(address)) {
        return Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }
    return Passed();
}

InputRuleVerdict CVKAccountInputRules::CheckPasswordMatch(const String& password, const String& confirmation) {
    VK_LOG_ENTRY();
    if (!password.Equals(confirmation, true)) {
        return Plain(MSG_PASSWORD_MISMATCH, TITLE_VARNEK);
    }
    return Passed();
}

InputRuleVerdict CVKAccountInputRules::CheckPasswordLength(const String& password) {
    VK_LOG_ENTRY();
    const int length = password.GetLength();
    if (length < PASSWORD_MIN_LENGTH || length > PASSWORD_MAX_LENGTH) {
        return WithNumbers(MSG_PASSWORD_LENGTH, 255, 2, PASSWORD_MIN_LENGTH, PASSWORD_MAX_LENGTH);
    }
    return Passed();
}

InputRuleVerdict CVKAccountInputRules::CheckPasswordComposition(const String& password, const String& email) {
    VK_LOG_ENTRY();
    if (HasSequenceRun(password) || HasRepeatRun(password)) {
        return MixedTypes();
    }
    bool hasDigit = false;
    bool hasLetter = false;
    for (int i = 0; i < password.GetLength(); ++i) {
        const wchar_t c = password[i];
        if (!IsPasswordCharacter(c)) {
            return MixedTypes();
        }
        hasDigit = hasDigit || IsAsciiDigit(c);
        hasLetter = hasLetter || IsAsciiLetter(c);
    }
    if (!hasDigit || !hasLetter) {
        return Plain(MSG_PASSWORD_KINDS, TITLE_VARNEK);
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return Silent();
    }
    if (IsFailed(pUtil->CheckEmailPassword(email, password))) {
        return Plain(MSG_PASSWORD_EMAIL_PART, TITLE_VARNEK);
    }
    return Passed();
}

InputRuleVerdict CVKAccountInputRules::CheckBirthDate(const DateTime& birthDate, const String& mcc,
                                                      const DateTime& today) {
    VK_LOG_ENTRY();
    const int minimumAge = GetMinimumAge(mcc);
    if (minimumAge > 0) {
        DateTime limit;
        if (!GetAgeLimitDate(today, minimumAge, limit)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_OUT_OF_RANGE));
            return Silent();
        }
        if (birthDate > limit) {
            return WithNumbers(MSG_TOO_YOUNG, TOO_YOUNG_MAX_LENGTH, 1, minimumAge, 0);
        }
        return Passed();
    }

    DateTime todayStart;
    DateTime earliest;
    if (IsFailed(todayStart.SetValue(today.GetYear(), today.GetMonth(), today.GetDay())) ||
        IsFailed(earliest.SetValue(EARLIEST_BIRTH_YEAR, 1, 1))) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_OUT_OF_RANGE));
        return Silent();
    }
    if (birthDate > todayStart || birthDate < earliest) {
        return Plain(MSG_INVALID_BIRTH_DATE, TITLE_VARNEK);
    }
    return Passed();
}

int CVKAccountInputRules::GetMinimumAge(const String& mcc) {
    for (int i = 0; i < MAX_COUNTRY_AGE; ++i) {
        if (mCountryMinimumAge[i].mcc.Equals(mcc, true)) {
            return mCountryMinimumAge[i].minimumAge;
        }
    }
    return 0;
}

bool CVKAccountInputRules::GetAgeLimitDate(const DateTime& today, int minimumAge, DateTime& limit) {
    const int year = today.GetYear() - minimumAge;
    int day = today.GetDay();
    if (today.GetMonth() == 2 && day == 29 && !DateTime::IsLeapYear(year)) {
        day = 28;
    }
    DateTime value;
    if (IsFailed(value.SetValue(year, today.GetMonth(), day))) {
        return false;
    }
    limit = value;
    return true;
}

bool CVKAccountInputRules::ParseEightDigitDate(const String& text, int& year, int& month, int& day) {
    if (text.GetLength() != 8) {
        return false;
    }
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (!IsAsciiDigit(text[i])) {
            return false;
        }
        digits[i] = text[i] - L'0';
    }
    const int y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int m = digits[4] * 10 + digits[5];
    const int d = digits[6] * 10 + digits[7];
    DateTime check;
    if (IsFailed(check.SetValue(y, m, d))) {
        return false;
    }
    year = y;
    month = m;
    day = d;
    return true;
}
