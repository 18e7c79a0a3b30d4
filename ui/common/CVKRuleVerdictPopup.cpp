/*
 * Turns an input-rule verdict into an info popup on the given form, storing any message parameters
 * in the app repository first. It then returns the verdict's own result.
 */
#include "CVKRuleVerdictPopup.h"

#include "CVKAppRepository.h"
#include "CVKBaseForm.h"
#include "InputRuleVerdict.h"
#include "JXInfoPopupMode.h"
#include "TextIds.h"

result CVKRuleVerdictPopup::Show(CVKBaseForm& form, const InputRuleVerdict& verdict) {
    // A passed verdict returns before the repository is fetched, so nothing is stored or shown.
    if (verdict.Passed()) {
        return E_SUCCESS;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    const wchar_t* const pButton = TextId::IDS_QELMAC_BUTTON_OK;
    switch (verdict.popup) {
        case InputRuleVerdict::POPUP_NONE: break;
        case InputRuleVerdict::POPUP_PLAIN:
            form.StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, pButton, false);
            break;
        case InputRuleVerdict::POPUP_TEXT_VALUE:
            if (pRepository != nullptr) {
                // The parameters are stored before StartInfoPopup, which is called with true here,
                // unlike the plain case. Without a repository the popup still starts.
                pRepository->SetInfoPopupMessage(verdict.messageId, verdict.maxLength, verdict.textValue.c_str(), 0, 0,
                                                 0, 0);
            }
            form.StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, pButton, true);
            break;
        case InputRuleVerdict::POPUP_INT_ARGS:
            if (pRepository != nullptr) {
                pRepository->SetInfoPopupMessage(verdict.messageId, verdict.maxLength, 0, verdict.argCount,
                                                 verdict.arg1, verdict.arg2, 0);
            }
            form.StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, pButton, true);
            break;
    }
    // POPUP_NONE shows nothing but still returns verdict.r.
    return verdict.r;
}
