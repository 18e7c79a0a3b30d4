/*
 * Builds the verdicts the input rules return. Each failing verdict starts from Failed, which sets
 * E_FAILURE, the popup kind and the two text ids; every other field keeps its default. Pass is a
 * plain default verdict: E_SUCCESS and no popup.
 */
#include "InputRuleVerdict.h"

#include "TextIds.h"

namespace {

// Fields not set here keep their defaults (maxLength 255, no text value, no numbers, refusedDomain
// false), so each factory adds only what its popup kind reads.
InputRuleVerdict Failed(InputRuleVerdict::PopupKind popup, const wchar_t* pMessageId, const wchar_t* pTitleId) {
    InputRuleVerdict v;
    v.r = E_FAILURE;
    v.popup = popup;
    v.messageId = pMessageId;
    v.titleId = pTitleId;
    return v;
}

}  // namespace

InputRuleVerdict InputRuleVerdict::Pass() { return InputRuleVerdict(); }

InputRuleVerdict InputRuleVerdict::Silent() { return Failed(POPUP_NONE, L"", L""); }

InputRuleVerdict InputRuleVerdict::Plain(const wchar_t* pMessageId, const wchar_t* pTitleId) {
    return Failed(POPUP_PLAIN, pMessageId, pTitleId);
}

InputRuleVerdict InputRuleVerdict::WithText(const wchar_t* pMessageId, const std::string& value) {
    InputRuleVerdict v = Failed(POPUP_TEXT_VALUE, pMessageId, L"");
    v.textValue = value;
    return v;
}

InputRuleVerdict InputRuleVerdict::WithNumbers(const wchar_t* pMessageId, int maxLength, int argCount, int arg1,
                                               int arg2) {
    // The title here is always the product's title id, while WithText passes an empty title, which
    // gives a popup without a title bar.
    InputRuleVerdict v = Failed(POPUP_INT_ARGS, pMessageId, TextId::IDS_QELMAC_BODY_VARNEK);
    v.maxLength = maxLength;
    v.argCount = argCount;
    v.arg1 = arg1;
    v.arg2 = arg2;
    return v;
}
