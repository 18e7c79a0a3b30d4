/*
 * Runs single-field checks on the sign-up form. Each check reads one or two fields through the
 * form, passes the text to a rule, shows the rule's verdict through CVKRuleVerdictPopup::Show and
 * returns that call's result. A missing edit field returns E_FAILURE with no popup. Passing e-mail
 * and length checks record the accepted text on the form for later steps.
 */
#include "CVKSignUpValidation.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAccountInputRules.h"
#include "CVKBirthDateRule.h"
#include "CVKRuleVerdictPopup.h"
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

result CVKSignUpValidation::CheckUseAvailableEmail() {
    VK_LOG_ENTRY();
    EditField* pField = __form.GetEditField(NAME_LOGIN_ID);
    if (pField == nullptr) {
        return E_FAILURE;
    }
    // The keypad is closed before the popup appears; CheckMatchPassword leaves the keypad as it
    // is.
    pField->HideKeypad();
    const String address = pField->GetText();
    const InputRuleVerdict verdict = CVKAccountInputRules::CheckEmail(address);
    // A refused domain marks the field as being in error and to be cleared. This method only sets
    // those flags and never resets them.
    if (verdict.refusedDomain) {
        __form.__emailError = true;
        __form.__emailClear = true;
    }
    if (verdict.Passed()) {
        // The address is stored only when the verdict passes; a failing check leaves any earlier
        // accepted address in place.
        __form.__acceptedEmail = address;
    }
    return CVKRuleVerdictPopup::Show(__form, verdict);
}

result CVKSignUpValidation::CheckMatchPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = __form.GetEditField(NAME_PASSWORD);
    EditField* pConfirm = __form.GetEditField(NAME_CONFIRM_PASSWORD);
    if (pPassword == nullptr || pConfirm == nullptr) {
        return E_FAILURE;
    }
    // The current texts of both fields are compared at call time, and the popup shows the match
    // verdict.
    return CVKRuleVerdictPopup::Show(__form, CVKAccountInputRules::CheckPasswordMatch(pPassword->GetText(), pConfirm->GetText()));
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
        // As with the e-mail, the password is kept only when the length check passes, so a failing
        // check leaves the previous value.
        __form.__acceptedPassword = password;
    }
    return CVKRuleVerdictPopup::Show(__form, verdict);
}

result CVKSignUpValidation::CheckValidPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = __form.GetEditField(NAME_PASSWORD);
    if (pPassword == nullptr) {
        return E_FAILURE;
    }
    pPassword->HideKeypad();
    EditField* pEmail = __form.GetEditField(NAME_LOGIN_ID);
    // The composition rule also receives the login-id text; with no login field it receives an
    // empty string and still runs.
    const String email = pEmail != nullptr ? pEmail->GetText() : String();
    return CVKRuleVerdictPopup::Show(__form, CVKAccountInputRules::CheckPasswordComposition(pPassword->GetText(), email));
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
    // The country code for the rule comes from the device's ISO 3166-1 code mapped back to an MCC
    // through CJXUtil, not from the repository's MCC used for the sign-up list.
    const String mcc = pUtil->GetCountryCodeToMcc(pUtil->GetMccToISO3166_1());
    // The editor's current date is checked against today under that country's rule, and the
    // popup's result is returned.
    return CVKRuleVerdictPopup::Show(__form, CVKBirthDateRule::CheckToday(pDate->GetDate(), mcc));
}
