#pragma once
// The rules of an account password, the one home of each for every screen that
// takes one: the length (6 to 15 characters, the limit of every password field
// too), the confirmation, the composition, not the e-mail's local part, and the
// popup of each verdict (PopupOf). Pure functions of the texts; the screens
// show the popup (CVKRuleVerdictPopup) in their own order of the checks.
//
// Composition: characters are compared as code points. The checks run in this
// order and the first that fails gives the verdict:
//   1. sequence run: four characters in a row whose neighbours differ by
//      exactly 1, up or down (directions may mix: "1234", "dcba", "1212");
//   2. repeat run: four equal characters in a row (three pass);
//   3. character set: every character is U+20A9 (WON SIGN) or lies in
//      0x21..0x7E, except "\" and "`";
//   4. kinds: at least one ASCII digit and one ASCII letter (U+20A9 and the
//      punctuation count as neither).
#include "InputRuleVerdict.h"

#include <Tizen/Base/String.h>

class CVKPasswordRules {
public:
    enum Verdict {
        PASSWORD_COMPOSITION_OK = 0,  // every rule asked holds
        PASSWORD_EMPTY,
        PASSWORD_SEQUENCE_RUN,
        PASSWORD_REPEAT_RUN,
        PASSWORD_BAD_CHARACTER,
        PASSWORD_MISSING_DIGIT_OR_LETTER,
        PASSWORD_LENGTH,            // fewer than MIN_LENGTH or more than MAX_LENGTH characters
        PASSWORD_CONFIRM_MISMATCH,  // the confirmation differs
        PASSWORD_EMAIL_PART,        // the e-mail's local part
    };

    static const int MIN_LENGTH = 6;
    static const int MAX_LENGTH = 15;
    // The characters in a row that make a sequence or repeat run.
    static const int RUN_LENGTH = 4;

    static Verdict CheckComposition(const Tizen::Base::String& text);
    // PASSWORD_LENGTH outside MIN_LENGTH..MAX_LENGTH (an empty text too), counted in characters.
    static Verdict CheckLength(const Tizen::Base::String& text);
    // PASSWORD_CONFIRM_MISMATCH unless the two are equal, with case.
    static Verdict CheckConfirmation(const Tizen::Base::String& text, const Tizen::Base::String& confirmation);
    // PASSWORD_EMAIL_PART when EqualsEmailLocalPart.
    static Verdict CheckEmailPart(const Tizen::Base::String& loginId, const Tizen::Base::String& text);
    // The popup of a verdict, under the product's title: the length message with 6 and 15, the
    // mixed-types message (with 6 and 4) for a run or a character outside the set, "Enter password",
    // "at least 1 number and 1 letter", "Incorrect password" for the confirmation, "avoid part of
    // your e-mail address"; passed for PASSWORD_COMPOSITION_OK.
    static InputRuleVerdict PopupOf(Verdict verdict);

    static bool HasSequenceRun(const Tizen::Base::String& text);
    static bool HasRepeatRun(const Tizen::Base::String& text);
    // True when every character is allowed; digits and letters seen are reported.
    static bool HasOnlyAllowedCharacters(const Tizen::Base::String& text, bool& hasDigit, bool& hasLetter);
    static bool IsAllowedCharacter(wchar_t ch);

    // The part of a login id before its first "@"; empty when there is no "@".
    static Tizen::Base::String EmailLocalPart(const Tizen::Base::String& loginId);
    // True when the password equals (exactly, with case) the login id's part
    // before its first "@". A login id without "@" never matches.
    static bool EqualsEmailLocalPart(const Tizen::Base::String& loginId, const Tizen::Base::String& password);

    static const wchar_t WON_SIGN = 0x20A9;

private:
    CVKPasswordRules() = delete;
};
