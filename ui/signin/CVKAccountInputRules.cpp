/*
 * Checks the account inputs and turns each failure into an InputRuleVerdict that names a popup
 * message and its title or inserted text. CheckEmail runs its checks in a fixed order and returns
 * at the first one that fails, so an address with several faults reports only the earliest. The
 * cheap character checks come before the EmailValidator check. The password checks hand their work
 * to CVKPasswordRules and convert its verdict with PopupOf. ParseEightDigitDate is separate and
 * gives no popup, only success or failure.
 */
#include "CVKAccountInputRules.h"

#include "CVKPasswordRules.h"
#include "CommonFormConstants.h"
#include "EmailValidator.h"
#include "PrefixSqelog.h"
#include "RefusedWebmailDomain.h"
#include "TextIds.h"

#include <Tizen/Base/DateTime.h>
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

// The characters of an e-mail address besides ASCII letters and digits.
const char* const EMAIL_OTHER_CHARACTERS = ".-_";

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Counts exact matches of c. Example: "a@b@c" with '@' gives 2.
int CountOf(const String& text, wchar_t c) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == c) {
            ++count;
        }
    }
    return count;
}

// Each wchar_t is cut to its low byte, so the result is faithful only for ASCII text.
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
    // Anything shorter than EMAIL_MIN_LENGTH, the empty text included, is refused before any
    // search.
    if (address.GetLength() < EMAIL_MIN_LENGTH) {
        return InputRuleVerdict::Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }

    int firstDot = -1;
    if (IsFailed(address.IndexOf(L'.', 0, firstDot)) || firstDot == 0 || address.Contains(L"..")) {
        return InputRuleVerdict::Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }

    int at = -1;
    if (IsFailed(address.IndexOf(L'@', 0, at)) || at == 0 || CountOf(address, L'@') > 1) {
        return InputRuleVerdict::Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }

    String localPart;
    // The local part is the text before the '@'. It is compared with each reserved name without
    // regard to case.
    address.SubString(0, at, localPart);
    for (int i = 0; i < RESERVED_USER_NAME_COUNT; ++i) {
        if (localPart.Equals(RESERVED_USER_NAMES[i], false)) {
            // The matched reserved name goes into the message as its text.
            return InputRuleVerdict::WithText(MSG_RESERVED_WORD, Ascii(RESERVED_USER_NAMES[i]));
        }
    }

    for (int i = 0; i < address.GetLength(); ++i) {
        const wchar_t c = address[i];
        // Only ASCII letters, digits, '-', '.', '@' and '_' pass. Example: a '+' anywhere gives
        // the special-characters message, filled with ".-_".
        if (!IsAsciiDigit(c) && !IsAsciiLetter(c) && c != L'-' && c != L'.' && c != L'@' && c != L'_') {
            return InputRuleVerdict::WithText(MSG_SPECIAL_CHARACTERS, EMAIL_OTHER_CHARACTERS);
        }
    }

    // Compared as the end of the text: a longer domain ending in the same
    // characters is refused as well.
    const int domainLength = REFUSED_WEBMAIL_DOMAIN.GetLength();
    // Only addresses longer than the domain are checked. The tail is lowered and then compared
    // case-sensitively, so REFUSED_WEBMAIL_DOMAIN must itself be lowercase to match.
    if (address.GetLength() > domainLength) {
        String tail;
        address.SubString(address.GetLength() - domainLength, domainLength, tail);
        tail.ToLowerCase();
        if (tail.Equals(REFUSED_WEBMAIL_DOMAIN, true)) {
            InputRuleVerdict v = InputRuleVerdict::Plain(MSG_REFUSED_DOMAIN, TITLE_VARNEK);
            // The flag lets the caller tell a refused domain from the other invalid-address cases,
            // which share the plain popup form.
            v.refusedDomain = true;
            return v;
        }
    }

    EmailValidator validator;
    // If the validator cannot be built, the failure is logged and a silent verdict is returned, so
    // no popup appears.
    if (IsFailed(validator.Construct())) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_FAILURE));
        return InputRuleVerdict::Silent();
    }
    if (!validator.isValid(address)) {
        return InputRuleVerdict::Plain(MSG_INVALID_EMAIL, TITLE_VARNEK);
    }
    return InputRuleVerdict::Pass();
}

InputRuleVerdict CVKAccountInputRules::CheckPasswordMatch(const String& password, const String& confirmation) {
    VK_LOG_ENTRY();
    return CVKPasswordRules::PopupOf(CVKPasswordRules::CheckConfirmation(password, confirmation));
}

InputRuleVerdict CVKAccountInputRules::CheckPasswordLength(const String& password) {
    VK_LOG_ENTRY();
    return CVKPasswordRules::PopupOf(CVKPasswordRules::CheckLength(password));
}

InputRuleVerdict CVKAccountInputRules::CheckPasswordComposition(const String& password, const String& email) {
    VK_LOG_ENTRY();
    CVKPasswordRules::Verdict verdict = CVKPasswordRules::CheckComposition(password);
    // The e-mail-part check runs only after the composition check passes, so a composition failure
    // is the one reported.
    if (verdict == CVKPasswordRules::PASSWORD_COMPOSITION_OK) {
        verdict = CVKPasswordRules::CheckEmailPart(email, password);
    }
    return CVKPasswordRules::PopupOf(verdict);
}

// Accepts exactly eight ASCII digits read as YYYYMMDD, and DateTime must also accept the date. The
// outputs change only on success. Example: "12345678" gives month 56 and day 78, so SetValue fails
// and false is returned. "1234abcd" fails at its first letter.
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
