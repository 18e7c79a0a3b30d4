#include "CVKAccountInputRules.h"

#include "CJXUtil.h"
#include "CVKBirthDateRule.h"
#include "CVKPasswordRules.h"
#include "CommonFormConstants.h"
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
// Four characters in a row make a run.
const int RUN_LIMIT = 3;
const int TOO_YOUNG_MAX_LENGTH = 70;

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
    switch (CVKPasswordRules::CheckComposition(password)) {
        case CVKPasswordRules::PASSWORD_COMPOSITION_OK: break;
        case CVKPasswordRules::PASSWORD_SEQUENCE_RUN:
        case CVKPasswordRules::PASSWORD_REPEAT_RUN:
        case CVKPasswordRules::PASSWORD_BAD_CHARACTER: return MixedTypes();
        case CVKPasswordRules::PASSWORD_EMPTY:  // not reached from the screen: the length rule comes first
        case CVKPasswordRules::PASSWORD_MISSING_DIGIT_OR_LETTER: return Plain(MSG_PASSWORD_KINDS, TITLE_VARNEK);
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
    int minimumAge = 0;
    switch (CVKBirthDateRule::Check(birthDate, today, mcc, minimumAge)) {
        case CVKBirthDateRule::BIRTH_DATE_OK: return Passed();
        case CVKBirthDateRule::BIRTH_DATE_TOO_YOUNG:
            return WithNumbers(MSG_TOO_YOUNG, TOO_YOUNG_MAX_LENGTH, 1, minimumAge, 0);
        case CVKBirthDateRule::BIRTH_DATE_INVALID: return Plain(MSG_INVALID_BIRTH_DATE, TITLE_VARNEK);
        case CVKBirthDateRule::BIRTH_DATE_NO_LIMIT: break;
    }
    AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_OUT_OF_RANGE));
    return Silent();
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
