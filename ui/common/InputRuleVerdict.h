#pragma once
// What an input rule of a screen decided and, on a failure, the popup that
// says why (or none, when the screen cannot apply the rule at all). The rules
// (CVKPasswordRules, CVKBirthDateRule, the sign-up's CVKAccountInputRules, the
// change-password checks) answer with one; CVKRuleVerdictPopup shows it.
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

#include <string>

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

    static InputRuleVerdict Pass();
    // Failed without a popup.
    static InputRuleVerdict Silent();
    // Failed: the message under the title.
    static InputRuleVerdict Plain(const wchar_t* pMessageId, const wchar_t* pTitleId);
    // Failed: the message formatted with value, without a title bar.
    static InputRuleVerdict WithText(const wchar_t* pMessageId, const std::string& value);
    // Failed: the message formatted with argCount of the integers (at most
    // maxLength characters), under the product's title.
    static InputRuleVerdict WithNumbers(const wchar_t* pMessageId, int maxLength, int argCount, int arg1, int arg2);
};
