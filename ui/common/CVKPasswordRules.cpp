/*
 * Static checks over a password text, each giving a Verdict, plus PopupOf, which maps a verdict to
 * the popup a screen shows. CheckComposition judges only the characters; length, confirmation and
 * e-mail part are separate calls the screens make.
 */
#include "CVKPasswordRules.h"

#include "TextIds.h"

using Tizen::Base::String;

CVKPasswordRules::Verdict CVKPasswordRules::CheckComposition(const String& text) {
    // Empty is tested first, so an empty text never reaches the run or character checks;
    // CheckLength rejects it too.
    if (text.IsEmpty()) {
        return PASSWORD_EMPTY;
    }
    // Runs are checked before the character set, so "abcd\" reports a sequence run, not a bad
    // character.
    if (HasSequenceRun(text)) {
        return PASSWORD_SEQUENCE_RUN;
    }
    if (HasRepeatRun(text)) {
        return PASSWORD_REPEAT_RUN;
    }
    bool hasDigit = false;
    bool hasLetter = false;
    if (!HasOnlyAllowedCharacters(text, hasDigit, hasLetter)) {
        return PASSWORD_BAD_CHARACTER;
    }
    if (!hasDigit || !hasLetter) {
        return PASSWORD_MISSING_DIGIT_OR_LETTER;
    }
    return PASSWORD_COMPOSITION_OK;
}

bool CVKPasswordRules::HasSequenceRun(const String& text) {
    int run = 0;
    // run counts consecutive neighbour pairs whose code points differ by one; three such pairs
    // mean four characters. For example, "1212" gives steps -1, +1, -1 and returns true at the
    // third pair. Texts shorter than two characters skip the loop and pass.
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        const long step = static_cast<long>(text[i]) - static_cast<long>(text[i + 1]);
        run = (step == 1 || step == -1) ? run + 1 : 0;
        if (run >= RUN_LENGTH - 1) {
            return true;
        }
    }
    return false;
}

bool CVKPasswordRules::HasRepeatRun(const String& text) {
    // At each check, run is the number of consecutive equal pairs ending at pair i; it starts at 1
    // so an equal first pair counts once, and a mismatch resets it to 0 before the increment.
    // "aaab" checks 1, 2, then 0 and passes; "aaaa" reaches 3 and fails.
    int run = 1;
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != text[i + 1]) {
            run = 0;
        }
        if (run >= RUN_LENGTH - 1) {
            return true;
        }
        ++run;
    }
    return false;
}

bool CVKPasswordRules::IsAllowedCharacter(wchar_t ch) {
    if (ch == WON_SIGN) {
        return true;
    }
    // The range starts at 0x21, so a space is rejected.
    return ch >= 0x21 && ch <= 0x7E && ch != L'\\' && ch != L'`';
}

bool CVKPasswordRules::HasOnlyAllowedCharacters(const String& text, bool& hasDigit, bool& hasLetter) {
    hasDigit = false;
    hasLetter = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (!IsAllowedCharacter(ch)) {
            return false;
        }
        // Only ASCII digits and letters set the flags; the first disallowed character returns at
        // once.
        if (ch >= L'0' && ch <= L'9') {
            hasDigit = true;
        } else if ((ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z')) {
            hasLetter = true;
        }
    }
    return true;
}

String CVKPasswordRules::EmailLocalPart(const String& loginId) {
    int at = -1;
    String part;
    // Requiring at > 0 rules out a leading "@", so "@host" gives an empty part, as a failed search
    // does.
    if (loginId.IndexOf(L'@', 0, at) == E_SUCCESS && at > 0) {
        loginId.SubString(0, at, part);
    }
    return part;
}

bool CVKPasswordRules::EqualsEmailLocalPart(const String& loginId, const String& password) {
    const String part = EmailLocalPart(loginId);
    // The emptiness test keeps an empty password from matching a login id with no local part.
    return !part.IsEmpty() && part.Equals(password, true);
}

CVKPasswordRules::Verdict CVKPasswordRules::CheckLength(const String& text) {
    const int length = text.GetLength();
    if (length < MIN_LENGTH || length > MAX_LENGTH) {
        return PASSWORD_LENGTH;
    }
    return PASSWORD_COMPOSITION_OK;
}

CVKPasswordRules::Verdict CVKPasswordRules::CheckConfirmation(const String& text, const String& confirmation) {
    return text.Equals(confirmation, true) ? PASSWORD_COMPOSITION_OK : PASSWORD_CONFIRM_MISMATCH;
}

CVKPasswordRules::Verdict CVKPasswordRules::CheckEmailPart(const String& loginId, const String& text) {
    return EqualsEmailLocalPart(loginId, text) ? PASSWORD_EMAIL_PART : PASSWORD_COMPOSITION_OK;
}

InputRuleVerdict CVKPasswordRules::PopupOf(Verdict verdict) {
    const wchar_t* const pTitle = TextId::IDS_QELMAC_BODY_VARNEK;
    switch (verdict) {
        case PASSWORD_COMPOSITION_OK: return InputRuleVerdict::Pass();
        case PASSWORD_EMPTY: return InputRuleVerdict::Plain(TextId::IDS_QELMAC_POP_ENTER_PASSWORD, pTitle);
        case PASSWORD_SEQUENCE_RUN:
        case PASSWORD_REPEAT_RUN:
        case PASSWORD_BAD_CHARACTER:
            return InputRuleVerdict::WithNumbers(
                TextId::IDS_QELMAC_POP_ENTER_A_PASSWORD_WITH_P1SD_CHARACTERS_OR_MORE_AND_A_MIX_OF_DIFFERENT_CHARACTER_TYPES_MSG,
                255, 2, MIN_LENGTH, RUN_LENGTH);
        case PASSWORD_MISSING_DIGIT_OR_LETTER:
            return InputRuleVerdict::Plain(TextId::IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_AT_LEAST_1_NUMBER_AND_1_LETTER,
                                           pTitle);
        case PASSWORD_LENGTH:
            return InputRuleVerdict::WithNumbers(
                TextId::IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_BETWEEN_P1SD_AND_P2SD_LETTERS_AND_NUMBERS, 255, 2,
                MIN_LENGTH, MAX_LENGTH);
        case PASSWORD_CONFIRM_MISMATCH: return InputRuleVerdict::Plain(TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD, pTitle);
        case PASSWORD_EMAIL_PART:
            return InputRuleVerdict::Plain(TextId::IDS_QELMAC_BODY_AVOID_USING_PART_OF_YOUR_EMAIL_ADDRESS_IN_YOUR_PASSWORD,
                                           pTitle);
    }
    // Reached only for a value outside the enum, since every enumerator returns inside the switch.
    return InputRuleVerdict::Silent();
}
