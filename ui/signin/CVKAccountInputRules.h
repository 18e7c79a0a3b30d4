#pragma once
// The account input rules of the sign-up screen: the e-mail address (the
// login id) and the password with its confirmation (the password rules
// themselves, their limits and their popups are the shared ones of
// CVKPasswordRules; the birth date is CVKBirthDateRule's). Each rule looks at
// the texts it is given and answers with a verdict: passed, or failed with the
// one popup that tells the user why (or with none, when the screen cannot
// apply the rule at all). Pure: the sign-up screen reads its fields, asks the
// rule and shows the popup (CVKRuleVerdictPopup).
#include "InputRuleVerdict.h"

#include <Tizen/Base/String.h>

class CVKAccountInputRules {
public:
    static const int EMAIL_MIN_LENGTH = 6;

    // The e-mail address: length, dots, one "@", not a reserved user name,
    // only letters, digits and "-", ".", "@", "_", not the refused webmail
    // domain, and well formed for the e-mail validator.
    static InputRuleVerdict CheckEmail(const Tizen::Base::String& address);
    // The password and its confirmation are equal, with case.
    static InputRuleVerdict CheckPasswordMatch(const Tizen::Base::String& password,
                                               const Tizen::Base::String& confirmation);
    // CVKPasswordRules::MIN_LENGTH to MAX_LENGTH characters.
    static InputRuleVerdict CheckPasswordLength(const Tizen::Base::String& password);
    // The password composition rule (CVKPasswordRules: no run of four
    // neighbouring or equal characters, only printable ASCII without "\" and
    // "`" (and the won sign), at least one digit and one letter), then not the
    // e-mail's local part.
    static InputRuleVerdict CheckPasswordComposition(const Tizen::Base::String& password,
                                                     const Tizen::Base::String& email);
    // A date given as exactly eight ASCII digits, year, month, day, that
    // names a real day; false (the outputs untouched) for anything else.
    static bool ParseEightDigitDate(const Tizen::Base::String& text, int& year, int& month, int& day);

private:
    CVKAccountInputRules() = delete;
};
