#include "CVKPasswordRules.h"

using Tizen::Base::String;

CVKPasswordRules::Verdict CVKPasswordRules::CheckComposition(const String& text) {
    if (text.IsEmpty()) {
        return PASSWORD_EMPTY;
    }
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
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        const long step = static_cast<long>(text[i]) - static_cast<long>(text[i + 1]);
        run = (step == 1 || step == -1) ? run + 1 : 0;
        if (run >= 3) {
            return true;
        }
    }
    return false;
}

bool CVKPasswordRules::HasRepeatRun(const String& text) {
    int run = 1;
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != text[i + 1]) {
            run = 0;
        }
        if (run >= 3) {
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
    if (loginId.IndexOf(L'@', 0, at) == E_SUCCESS && at > 0) {
        loginId.SubString(0, at, part);
    }
    return part;
}

bool CVKPasswordRules::EqualsEmailLocalPart(const String& loginId, const String& password) {
    const String part = EmailLocalPart(loginId);
    return !part.IsEmpty() && part.Equals(password, true);
}
