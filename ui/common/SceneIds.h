#pragma once
// The scene ids of the UI program: every screen is a platform scene, named by
// one of these ids (the targets of IVKFormFlow::GoForwardScene and of the
// forms' own forward and backward moves). The application registers each with
// its form (CVKSceneRegister).

// Scene ids, in the order of registration.
extern const wchar_t* const ID_SCENE_SIGN_IN_FORM;                    // "ACCOUNTSCENE"
extern const wchar_t* const ID_SCENE_PROFILE_FORM;                    // "PROFILESCENE"
extern const wchar_t* const ID_SCENE_SIGN_INUP_FORM;                  // "SIGNINUPSCENE"
extern const wchar_t* const ID_SCENE_SIGN_INUP_WIZARD_FORM;           // "SIGNINUPWIZARDSCENE"
extern const wchar_t* const ID_SCENE_TNC_FORM;                        // "TNCSCENE"
extern const wchar_t* const ID_SCENE_HELP_FORM;                       // "HELPSCENE"
extern const wchar_t* const ID_SCENE_ABOUT_FORM;                      // "ABOUTSCENE"
extern const wchar_t* const ID_SCENE_SIGN_UP_MANDATORY_FORM;          // "SIGNUPMANDATORYSCENE"
extern const wchar_t* const ID_SCENE_COUNTRY_REGION_FORM;             // "COUNTRYREGIONSCENE"
extern const wchar_t* const ID_SCENE_EMAIL_VERIFICATION_FORM;         // "EMAILVERIFICATIONSCENE"
extern const wchar_t* const ID_SCENE_WEB_FORM;                        // "WEBSCENE"
extern const wchar_t* const ID_SCENE_NAME_VALIDATION_WEB_FORM;        // "NAMEVALIDATIONWEBSCENE"
extern const wchar_t* const ID_SCENE_PROFILE_CHECK_PASS_FORM;         // "PROFILECHECKPASSSCENE"
extern const wchar_t* const ID_SCENE_CHANGE_PASSWORD_FORM;            // "CHANGEPASSWORDSCENE"
extern const wchar_t* const ID_SCENE_ACCOUNT_DETAIL_FORM;             // "ACCOUNTDETAILSCENE"
extern const wchar_t* const ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM;       // "ACCOUNTDETAILFRONTSCENE"
extern const wchar_t* const ID_SCENE_WELLCOME_FORM;                   // "WELLCOMESCENE"
extern const wchar_t* const ID_SCENE_WEBINFO_FORM;                    // "WEBINFOSCENE"
extern const wchar_t* const ID_SCENE_SPECIAL_TERMS_FORM;              // "SPECIALTERMSSCENE"
extern const wchar_t* const ID_SCENE_TEMP_PROFILE_FORM;               // "TEMPPROFILESCENE"
extern const wchar_t* const ID_SCENE_TEMP_EMAIL_FORM;                 // "TEMPEMAILSCENE"
extern const wchar_t* const ID_SCENE_TNC_INFO_FORM;                   // "TNCINFOSCENE"
extern const wchar_t* const ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM;  // "JXWITHSIGNINHYBRIDWEBSCENE"
extern const wchar_t* const ID_SCENE_TEMP_DEACTIVATEDPOPUP_FORM;      // "TEMPDEACTIVATEDPOPUPSCENE"
