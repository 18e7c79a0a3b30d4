#include "CVKSignUpValidation.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAccountInputRules.h"
#include "CVKAppRepository.h"
#include "CVKSignUpFieldTable.h"
#include "CVKSignUpForm.h"
#include "CVKTextInputGuard.h"
#include "JXInfoPopupMode.h"
#include "PrefixSqelog.h"
#include "SignUpFormConstants.h"
#include "TextIds.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/System/SystemTime.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditDate.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace SignUpFormConstants;

result CVKSignUpValidation::ShowVerdict(const InputRuleVerdict& verdict) {
    if (verdict.Passed()) {
        return E_SUCCESS;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    switch (verdict.popup) {
        case InputRuleVerdict::POPUP_NONE: break;
        case InputRuleVerdict::POPUP_PLAIN:
            __form.StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, BUTTON_OK, false);
            break;
        case InputRuleVerdict::POPUP_TEXT_VALUE:
            if (pRepository != nullptr) {
                pRepository->SetInfoPopupMessage(verdict.messageId, verdict.maxLength, verdict.textValue.c_str(), 0, 0,
                                                 0, 0);
            }
            __form.StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, BUTTON_OK, true);
            break;
        case InputRuleVerdict::POPUP_INT_ARGS:
            if (pRepository != nullptr) {
                pRepository->SetInfoPopupMessage(verdict.messageId, verdict.maxLength, 0, verdict.argCount,
                                                 verdict.arg1, verdict.arg2, 0);
            }
            __form.StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, BUTTON_OK, true);
            break;
    }
    return verdict.r;
}

result CVKSignUpValidation::CheckUseAvailableEmail() {
    VK_LOG_ENTRY();
    EditField* pField = __form.GetEditField(NAME_LOGIN_ID);
    if (pField == nullptr) {
        return E_FAILURE;
    }
    pField->HideKeypad();
    const String address = pField->GetText();
    const InputRuleVerdict verdict = CVKAccountInputRules::CheckEmail(address);
    if (verdict.refusedDomain) {
        __form.__emailError = true;
        __form.__emailClear = true;
    }
    if (verdict.Passed()) {
        __form.__acceptedEmail = address;
    }
    return ShowVerdict(verdict);
}

result CVKSignUpValidation::CheckMatchPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = __form.GetEditField(NAME_PASSWORD);
    EditField* pConfirm = __form.GetEditField(NAME_CONFIRM_PASSWORD);
    if (pPassword == nullptr || pConfirm == nullptr) {
        return E_FAILURE;
    }
    return ShowVerdict(CVKAccountInputRules::CheckPasswordMatch(pPassword->GetText(), pConfirm->GetText()));
}

result CVKSignUpValidation::CheckCountPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = __form.GetEditField(NAME_PASSWORD);
    if (pPassword == nullptr) {
        return E_FAILURE;
    }
    pPassword->HideKeypad();
    const String password = pPassword->GetText();
    const InputRuleVerdict verdict = CVKAccountInputRules::CheckPasswordLength(password);
    if (verdict.Passed()) {
        __form.__acceptedPassword = password;
    }
    return ShowVerdict(verdict);
}

result CVKSignUpValidation::CheckValidPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = __form.GetEditField(NAME_PASSWORD);
    if (pPassword == nullptr) {
        return E_FAILURE;
    }
    pPassword->HideKeypad();
    EditField* pEmail = __form.GetEditField(NAME_LOGIN_ID);
    const String email = pEmail != nullptr ? pEmail->GetText() : String();
    return ShowVerdict(CVKAccountInputRules::CheckPasswordComposition(pPassword->GetText(), email));
}

result CVKSignUpValidation::CheckBirthDayInvalid() {
    VK_LOG_ENTRY();
    EditDate* pDate = __form.GetBirthDateEditor();
    if (pDate == nullptr) {
        // The server asked for no birth date: nothing to check.
        return E_SUCCESS;
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const String mcc = pUtil->GetCountryCodeToMcc(pUtil->GetMccToISO3166_1());
    DateTime now;
    result r = Tizen::System::SystemTime::GetCurrentTime(Tizen::System::WALL_TIME, now);
    if (IsFailed(r)) {
        LogFailure(r);
        return E_FAILURE;
    }
    return ShowVerdict(CVKAccountInputRules::CheckBirthDate(pDate->GetDate(), mcc, now));
}
