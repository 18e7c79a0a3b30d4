#pragma once
// Sign-up with the maker's existing account (scene "JXWITHSIGNINHYBRIDWEBSCENE",
// form "JXWITHSIGNINHYBRIDWEBFORM"): the maker's account page in a Web control;
// the user signs in there and the page answers through "MyJsBridge" with the
// account's e-mail, names, birth date, country and two flags. The form stores
// them and decides:
//   - the account's e-mail is not verified ("checkEmailValidation" "N"): the
//     maker-account popup (its OK leads one scene back);
//   - a Korean device whose account has not passed the identity check, outside
//     the setup wizard: on to the identity check ("NAMEVALIDATIONWEBSCENE");
//   - otherwise: the identity flag (false only for a Korean device with an
//     account not yet checked) and JX_RM_REAL_NAME_RESULT to the form manager.
// An answer whose values fail their checks is refused as a whole. The back key
// goes one scene back; the select key is not consumed.
#include "CVKAccountWebPageForm.h"

class CVKJXWithSignInWebForm : public CVKAccountWebPageForm {
public:
    CVKJXWithSignInWebForm();
    ~CVKJXWithSignInWebForm() override;

    // Indicator only (no header, no footer); true unless the form cannot be built.
    bool Initialize();
    // Builds the page URL.
    result OnInitializing() override;
    // One scene back; nothing stored, no result sent.
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;

    // The page address without its query: the maker's account web site (the
    // staging site of the test set-up when one is named; it must be https) plus
    // the page path. Empty when the configured host is refused.
    static Tizen::Base::String GetHybridWebUrl();

protected:
    void OnPageAnswer(const Tizen::Web::Json::IJsonValue* pArg) override;
    void LogLoadingError(Tizen::Web::Controls::LoadingErrorType error) override;
    bool SwallowsSelectKey() const override { return false; }
};
