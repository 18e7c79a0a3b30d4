#pragma once
// The composition rules of an account password, shared by every screen that
// sets one (sign-up, change password). Pure functions of the text; the screens
// show the popup that goes with the verdict.
//
// Characters are compared as code points. The checks run in this order and the
// first that fails gives the verdict:
//   1. sequence run: four characters in a row whose neighbours differ by
//      exactly 1, up or down (directions may mix: "1234", "dcba", "1212");
//   2. repeat run: four equal characters in a row (three pass);
//   3. character set: every character is U+20A9 (WON SIGN) or lies in
//      0x21..0x7E, except "\" and "`";
//   4. kinds: at least one ASCII digit and one ASCII letter (U+20A9 and the
//      punctuation count as neither).
#include <Tizen/Base/String.h>

class CVKPasswordRules {
public:
    enum Verdict {
        PASSWORD_COMPOSITION_OK = 0,
        PASSWORD_EMPTY,
        PASSWORD_SEQUENCE_RUN,
        PASSWORD_REPEAT_RUN,
        PASSWORD_BAD_CHARACTER,
        PASSWORD_MISSING_DIGIT_OR_LETTER,
    };

    static Verdict CheckComposition(const Tizen::Base::String& text);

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
