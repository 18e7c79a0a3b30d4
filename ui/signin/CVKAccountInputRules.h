#pragma once
// The account input rules of the sign-up screen: the e-mail address (the
// login id), the password with its confirmation, and the date of birth with
// the minimum age of the device's country (the password composition and the
// birth-date rule themselves are shared with the profile screens, in
// CVKPasswordRules and CVKBirthDateRule). Each rule looks at the texts and
// dates it is given and answers with a verdict: passed, or failed with the
// one popup that tells the user why (or with none, when the screen cannot
// apply the rule at all). The sign-up screen reads its fields, asks the rule
// and shows the popup.
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/String.h>

#include <string>

// What a rule decided and, on a failure, the popup that says so.
struct InputRuleVerdict {
    enum PopupKind {
        POPUP_NONE,        // no popup (passed, or failed silently)
        POPUP_PLAIN,       // the localised message id
        POPUP_TEXT_VALUE,  // the message formatted with textValue
        POPUP_INT_ARGS,    // the message formatted with argCount integers
    };

    result r = E_SUCCESS;
    PopupKind popup = POPUP_NONE;
    Tizen::Base::String messageId;
    Tizen::Base::String titleId;  // empty: a popup without a title bar
    int maxLength = 255;
    std::string textValue;  // UTF-8, for POPUP_TEXT_VALUE
    int argCount = 0;
    int arg1 = 0;
    int arg2 = 0;
    // The e-mail address ends in the refused webmail domain: the screen puts
    // the focus back on the e-mail field and empties it when it is edited next.
    bool refusedDomain = false;

    bool Passed() const { return r == E_SUCCESS; }
};

class CVKAccountInputRules {
public:
    static const int PASSWORD_MIN_LENGTH = 6;
    static const int PASSWORD_MAX_LENGTH = 15;
    static const int EMAIL_MIN_LENGTH = 6;

    // The e-mail address: length, dots, one "@", not a reserved user name,
    // only letters, digits and "-", ".", "@", "_", not the refused webmail
    // domain, and well formed for the e-mail validator.
    static InputRuleVerdict CheckEmail(const Tizen::Base::String& address);
    // The password and its confirmation are equal, with case.
    static InputRuleVerdict CheckPasswordMatch(const Tizen::Base::String& password,
                                               const Tizen::Base::String& confirmation);
    // 6 to 15 characters.
    static InputRuleVerdict CheckPasswordLength(const Tizen::Base::String& password);
    // The password composition rule (CVKPasswordRules: no run of four
    // neighbouring or equal characters, only printable ASCII without "\" and
    // "`" (and the won sign), at least one digit and one letter), then not the
    // e-mail's local part.
    static InputRuleVerdict CheckPasswordComposition(const Tizen::Base::String& password,
                                                     const Tizen::Base::String& email);
    // The birth-date rule (CVKBirthDateRule) keyed by the mobile country code
    // mcc, counted on today's date (its time of day is ignored).
    static InputRuleVerdict CheckBirthDate(const Tizen::Base::DateTime& birthDate, const Tizen::Base::String& mcc,
                                           const Tizen::Base::DateTime& today);

    // A date given as exactly eight ASCII digits, year, month, day, that
    // names a real day; false (the outputs untouched) for anything else.
    static bool ParseEightDigitDate(const Tizen::Base::String& text, int& year, int& month, int& day);

private:
    CVKAccountInputRules() = delete;
};
