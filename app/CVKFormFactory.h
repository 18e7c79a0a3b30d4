#pragma once
// The UI program's form factory: the platform's scene manager asks it for a new
// form whenever a scene without a living form is entered. CreateFormN makes the
// form class of the form id (the scene table, CVKSceneRegister.h), initialises
// it, makes it the scene-event listener of the scene it is made for and returns
// it; the scene manager owns it.
//
// A form id whose screen is not built into the program yet, a form whose
// Initialize fails and an unknown id give null (logged): the scene change then
// fails. Adding a screen is one line in CVKFormFactory.cpp: its header and its
// table entry (NewForm<TheFormClass>).
#include <Tizen/Ui/Scenes/IFormFactory.h>

// Form ids, in the order of the scene table.
extern const wchar_t* const ID_FORM_SIGN_IN_FORM;               // "SIGNINFORM" CVKSignInForm
extern const wchar_t* const ID_FORM_PROFILE_FORM;               // "PROFILEFORM" CVKProfileForm
extern const wchar_t* const ID_FORM_SIGN_INUP_FORM;             // "SIGNINUPFORM" CVKSigninSignupForm
extern const wchar_t* const ID_FORM_SIGN_INUP_WIZARD_FORM;      // "SIGNINUPWIZARDFORM" CVKSigninSignupWizard
extern const wchar_t* const ID_FORM_TNC_FORM;                   // "TNCFORM" CVKTNCForm
extern const wchar_t* const ID_FORM_HELP_FORM;                  // "HELPFORM" CVKHelpForm
extern const wchar_t* const ID_FORM_ABOUT_FORM;                 // "ABOUTFORM" CVKAboutForm
extern const wchar_t* const ID_FORM_SIGN_UP_MANDATORY_FORM;     // "SIGNUPMANDATORYFORM" CVKSignUpForm
extern const wchar_t* const ID_FORM_COUNTRY_REGION_FORM;        // "COUNTRYREGIONFORM" CVKCountryRegionForm
extern const wchar_t* const ID_FORM_EMAIL_VERIFICATION_FORM;    // "EMAILVERIFICATIONFORM" CVKEmailVerificationForm
extern const wchar_t* const ID_FORM_WEB_FORM;                   // "WEBFORM" CVKWebForm
extern const wchar_t* const ID_FORM_NAME_VALIDATION_WEB_FORM;   // "NAMEVALIDATIONWEBFORM" CVKNameValidationWebForm
extern const wchar_t* const ID_FORM_PROFILE_CHECK_PASS_FORM;    // "PROFILECHECKPASSFORM" CVKProfileCheckPassForm
extern const wchar_t* const ID_FORM_CHANGE_PASSWORD_FORM;       // "CHANGEPASSWORDFORM" CVKChangePasswordForm
extern const wchar_t* const ID_FORM_ACCOUNT_DETAIL_FORM;        // "ACCOUNTDETAILFORM" CVKAccountDetailForm
extern const wchar_t* const ID_FORM_ACCOUNT_DETAIL_FRONT_FORM;  // "ACCOUNTDETAILFRONTFORM" CVKAccountDetailFrontForm
extern const wchar_t* const ID_FORM_WELLCOME_FORM;              // "WELLCOMEFORM" CVKWellcomeForm
extern const wchar_t* const ID_FORM_WEBINFO_FORM;               // "WEBINFOFORM" CVKWebinfoForm
extern const wchar_t* const ID_FORM_SPECIAL_TERMS_FORM;         // "SPECIALTERMSFORM" CVKSpecialTermsForm
extern const wchar_t* const ID_FORM_TEMP_PROFILE_FORM;          // "TEMPPROFILEFORM" CVKTempProfileForm
extern const wchar_t* const ID_FORM_TEMP_EMAIL_FORM;            // "TEMPEMAILFORM" CVKTempEmailForm
extern const wchar_t* const ID_FORM_TNC_INFO_FORM;              // "TNCINFOFORM" CVKTNCInfoForm
extern const wchar_t* const
    ID_FORM_JX_WITH_SIGNIN_HYBRID_WEB_FORM;  // "JXWITHSIGNINHYBRIDWEBFORM" CVKJXWithSignInWebForm
extern const wchar_t* const
    ID_FORM_TEMP_DEACTIVATEDPOPUP_FORM;  // "TEMPDEACTIVATEDPOPUPFORM" CVKTempDeactivatedPopupForm

class CVKFormFactory : public Tizen::Ui::Scenes::IFormFactory {
public:
    CVKFormFactory();
    virtual ~CVKFormFactory();

    // A new form for formId (exact, case-sensitive id), listening to sceneId's
    // scene events; null when the id is unknown ("[VKApp][VKFF]NONE FORM"), its
    // screen is not in the program, or the form cannot be initialised.
    Tizen::Ui::Controls::Form* CreateFormN(const Tizen::Base::String& formId,
                                           const Tizen::Ui::Scenes::SceneId& sceneId) override;

    // Whether the program has the screen of formId (tests, the start-up log).
    static bool HasForm(const Tizen::Base::String& formId);

private:
    CVKFormFactory(const CVKFormFactory&) = delete;
    CVKFormFactory& operator=(const CVKFormFactory&) = delete;
};
