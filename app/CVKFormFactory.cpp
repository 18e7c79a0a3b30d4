/*
 * Builds the program's screens for the scene manager from a table that pairs each form id text
 * with a maker function. CreateFormN finds the id with a case-sensitive comparison. The maker
 * allocates the form class, runs its Initialize and registers the form as listener of the given
 * scene before returning it. HasForm reports whether an id has a maker without building anything.
 * Every lookup or creation failure yields null.
 */
#include "CVKFormFactory.h"

#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <new>

// The screens built into the program (one include per screen).
#include "CVKSignInForm.h"
#include "CVKSigninSignupForm.h"
#include "CVKSigninSignupWizard.h"
#include "CVKAboutForm.h"
#include "CVKAccountDetailForm.h"
#include "CVKAccountDetailFrontForm.h"
#include "CVKChangePasswordForm.h"
#include "CVKCountryRegionForm.h"
#include "CVKEmailVerificationForm.h"
#include "CVKHelpForm.h"
#include "CVKJXWithSignInWebForm.h"
#include "CVKNameValidationWebForm.h"
#include "CVKProfileCheckPassForm.h"
#include "CVKProfileForm.h"
#include "CVKSignUpForm.h"
#include "CVKSpecialTermsForm.h"
#include "CVKTNCForm.h"
#include "CVKTNCInfoForm.h"
#include "CVKTempDeactivatedPopupForm.h"
#include "CVKTempEmailForm.h"
#include "CVKTempProfileForm.h"
#include "CVKWebForm.h"
#include "CVKWebinfoForm.h"
#include "CVKWellcomeForm.h"

using namespace Tizen::Base;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

// These are the form ids CreateFormN and HasForm receive. FindRow compares them case-sensitively,
// so "signinform" matches no row.
const wchar_t* const ID_FORM_SIGN_IN_FORM = L"SIGNINFORM";
const wchar_t* const ID_FORM_PROFILE_FORM = L"PROFILEFORM";
const wchar_t* const ID_FORM_SIGN_INUP_FORM = L"SIGNINUPFORM";
const wchar_t* const ID_FORM_SIGN_INUP_WIZARD_FORM = L"SIGNINUPWIZARDFORM";
const wchar_t* const ID_FORM_TNC_FORM = L"TNCFORM";
const wchar_t* const ID_FORM_HELP_FORM = L"HELPFORM";
const wchar_t* const ID_FORM_ABOUT_FORM = L"ABOUTFORM";
const wchar_t* const ID_FORM_SIGN_UP_MANDATORY_FORM = L"SIGNUPMANDATORYFORM";
const wchar_t* const ID_FORM_COUNTRY_REGION_FORM = L"COUNTRYREGIONFORM";
const wchar_t* const ID_FORM_EMAIL_VERIFICATION_FORM = L"EMAILVERIFICATIONFORM";
const wchar_t* const ID_FORM_WEB_FORM = L"WEBFORM";
const wchar_t* const ID_FORM_NAME_VALIDATION_WEB_FORM = L"NAMEVALIDATIONWEBFORM";
const wchar_t* const ID_FORM_PROFILE_CHECK_PASS_FORM = L"PROFILECHECKPASSFORM";
const wchar_t* const ID_FORM_CHANGE_PASSWORD_FORM = L"CHANGEPASSWORDFORM";
const wchar_t* const ID_FORM_ACCOUNT_DETAIL_FORM = L"ACCOUNTDETAILFORM";
const wchar_t* const ID_FORM_ACCOUNT_DETAIL_FRONT_FORM = L"ACCOUNTDETAILFRONTFORM";
const wchar_t* const ID_FORM_WELLCOME_FORM = L"WELLCOMEFORM";
const wchar_t* const ID_FORM_WEBINFO_FORM = L"WEBINFOFORM";
const wchar_t* const ID_FORM_SPECIAL_TERMS_FORM = L"SPECIALTERMSFORM";
const wchar_t* const ID_FORM_TEMP_PROFILE_FORM = L"TEMPPROFILEFORM";
const wchar_t* const ID_FORM_TEMP_EMAIL_FORM = L"TEMPEMAILFORM";
const wchar_t* const ID_FORM_TNC_INFO_FORM = L"TNCINFOFORM";
const wchar_t* const ID_FORM_JX_WITH_SIGNIN_HYBRID_WEB_FORM = L"JXWITHSIGNINHYBRIDWEBFORM";
const wchar_t* const ID_FORM_TEMP_DEACTIVATEDPOPUP_FORM = L"TEMPDEACTIVATEDPOPUPFORM";

namespace {

// Every NewForm instantiation shares this signature, so one table can hold them all.
typedef Form* (*FormMaker)(const SceneId& sceneId);

// Makes a FormClass, initialises it and registers it as sceneId's listener. A form
// whose Initialize fails (its platform form was not constructed) is not handed to
// the scene manager.
template <class FormClass>
Form* NewForm(const SceneId& sceneId) {
    // The nothrow form returns null instead of throwing, and the check below relies on that.
    FormClass* pForm = new (std::nothrow) FormClass();
    if (pForm == nullptr) {
        AppLogException("[VKApp][VKFF] new form failed");
        return nullptr;
    }
    // A form whose Initialize fails is deleted here, so no listener is registered for it and the
    // caller only sees null.
    if (!pForm->Initialize()) {
        AppLogException("[VKApp][VKFF] Initialize failed: %ls", sceneId.GetPointer());
        delete pForm;
        return nullptr;
    }
    SceneManager* pSceneManager = SceneManager::GetInstance();
    AppAssert(pSceneManager != nullptr);
    // Registered by reference only after Initialize succeeded, so the form must stay alive while
    // the scene uses it.
    pSceneManager->AddSceneEventListener(sceneId, *pForm);
    return pForm;
}

struct FormRow {
    // Points at the id constant rather than copying its text, so every row refers to the constants
    // declared above.
    const wchar_t* const* pFormId;
    FormMaker maker;  // null: the screen is not in the program yet
};

// In the order of the scene table; a screen joins with NewForm<ItsClass>.
const FormRow FORM_TABLE[] = {
    {&ID_FORM_SIGN_IN_FORM, NewForm<CVKSignInForm>},
    {&ID_FORM_PROFILE_FORM, NewForm<CVKProfileForm>},  // CVKProfileForm
    {&ID_FORM_SIGN_INUP_FORM, NewForm<CVKSigninSignupForm>},
    {&ID_FORM_SIGN_INUP_WIZARD_FORM, NewForm<CVKSigninSignupWizard>},
    {&ID_FORM_TNC_FORM, NewForm<CVKTNCForm>},                                     // CVKTNCForm
    {&ID_FORM_HELP_FORM, NewForm<CVKHelpForm>},                                   // CVKHelpForm
    {&ID_FORM_ABOUT_FORM, NewForm<CVKAboutForm>},                                 // CVKAboutForm
    {&ID_FORM_SIGN_UP_MANDATORY_FORM, NewForm<CVKSignUpForm>},                    // CVKSignUpForm
    {&ID_FORM_COUNTRY_REGION_FORM, NewForm<CVKCountryRegionForm>},                // CVKCountryRegionForm
    {&ID_FORM_EMAIL_VERIFICATION_FORM, NewForm<CVKEmailVerificationForm>},        // CVKEmailVerificationForm
    {&ID_FORM_WEB_FORM, NewForm<CVKWebForm>},                                     // CVKWebForm
    {&ID_FORM_NAME_VALIDATION_WEB_FORM, NewForm<CVKNameValidationWebForm>},       // CVKNameValidationWebForm
    {&ID_FORM_PROFILE_CHECK_PASS_FORM, NewForm<CVKProfileCheckPassForm>},         // CVKProfileCheckPassForm
    {&ID_FORM_CHANGE_PASSWORD_FORM, NewForm<CVKChangePasswordForm>},              // CVKChangePasswordForm
    {&ID_FORM_ACCOUNT_DETAIL_FORM, NewForm<CVKAccountDetailForm>},                // CVKAccountDetailForm
    {&ID_FORM_ACCOUNT_DETAIL_FRONT_FORM, NewForm<CVKAccountDetailFrontForm>},     // CVKAccountDetailFrontForm
    {&ID_FORM_WELLCOME_FORM, NewForm<CVKWellcomeForm>},                           // CVKWellcomeForm
    {&ID_FORM_WEBINFO_FORM, NewForm<CVKWebinfoForm>},                             // CVKWebinfoForm
    {&ID_FORM_SPECIAL_TERMS_FORM, NewForm<CVKSpecialTermsForm>},                  // CVKSpecialTermsForm
    {&ID_FORM_TEMP_PROFILE_FORM, NewForm<CVKTempProfileForm>},                    // CVKTempProfileForm
    {&ID_FORM_TEMP_EMAIL_FORM, NewForm<CVKTempEmailForm>},                        // CVKTempEmailForm
    {&ID_FORM_TNC_INFO_FORM, NewForm<CVKTNCInfoForm>},                            // CVKTNCInfoForm
    {&ID_FORM_JX_WITH_SIGNIN_HYBRID_WEB_FORM, NewForm<CVKJXWithSignInWebForm>},   // CVKJXWithSignInWebForm
    {&ID_FORM_TEMP_DEACTIVATEDPOPUP_FORM, NewForm<CVKTempDeactivatedPopupForm>},  // CVKTempDeactivatedPopupForm
};

// A linear scan in table order in which the first match wins, so a repeated id would leave later
// rows unreachable.
const FormRow* FindRow(const String& formId) {
    for (const FormRow& row : FORM_TABLE) {
        if (formId.Equals(String(*row.pFormId), true)) return &row;
    }
    return nullptr;
}

}  // namespace

CVKFormFactory::CVKFormFactory() { VK_LOG_ENTRY(); }

CVKFormFactory::~CVKFormFactory() { VK_LOG_ENTRY(); }

// There are three outcomes. An unknown id logs NONE FORM and returns null, and a known row without
// a maker logs and returns null. Otherwise the maker's result is returned, which is itself null on
// an allocation or Initialize failure.
Form* CVKFormFactory::CreateFormN(const String& formId, const SceneId& sceneId) {
    VK_LOG_ENTRY();
    // Asserted before the lookup, so even an unknown id trips the assert when there is no scene
    // manager.
    AppAssert(SceneManager::GetInstance() != nullptr);
    const FormRow* pRow = FindRow(formId);
    if (pRow == nullptr) {
        AppLog("[VKApp][VKFF]NONE FORM");
        return nullptr;
    }
    if (pRow->maker == nullptr) {
        AppLogException("[VKApp][VKFF] form not in this program: %ls", formId.GetPointer());
        return nullptr;
    }
    return pRow->maker(sceneId);
}

// True only when the id is in the table and its row has a maker. Every row shown has one, so this
// matches whether FindRow finds the id.
bool CVKFormFactory::HasForm(const String& formId) {
    const FormRow* pRow = FindRow(formId);
    return pRow != nullptr && pRow->maker != nullptr;
}
