#pragma once
// The identity (real-name) check (scene "NAMEVALIDATIONWEBSCENE", form
// "NAMEVALIDATIONWEBFORM"): the identity page of the account web server in a Web
// control. The page answers through "MyJsBridge":
//   - "closedAction" "NameCheckSuccess" with "result" "true" (any case): the
//     confirmed names, birth date, method digit and the two identity tokens are
//     stored, the check counts as passed, and JX_RM_START_SIGN_UP_CHECK goes to
//     the form manager;
//   - "closedAction" "cancel": the check is not passed, and the screen is left
//     by the exit table below;
//   - a call without a value: JX_RM_NAME_CHECK_NO_DATA; anything else: nothing.
// The back key leaves the check not passed and takes the same exit:
//   account-detail launches (7, 8): the caller gets result 1, the program ends;
//   sign-in: back to "ACCOUNTSCENE"; sign-up: one scene back; any other state:
//   a pending caller gets result 2 (the user went back) and the program ends.
// The select key is swallowed; the web keypad resizes the page to what remains.
#include "CVKAccountWebPageForm.h"

class CVKNameValidationWebForm : public CVKAccountWebPageForm {
public:
    CVKNameValidationWebForm();
    ~CVKNameValidationWebForm() override;

    // Indicator only; true unless the form cannot be built.
    bool Initialize();
    // Builds the page URL.
    result OnInitializing() override;
    // The check is not passed; then the exit.
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;

    void OnWebKeypadOpened(Tizen::Web::Controls::Web& source) override;
    void OnWebKeypadClosed(Tizen::Web::Controls::Web& source) override;
    void OnWebKeypadBoundsChanged(Tizen::Web::Controls::Web& source) override;

    // The page address without its query: the account web server of the test
    // set-up when one is named (https; a host without a scheme gets https), else
    // the regional account web server, plus the page path. Empty when the
    // configured host is refused.
    static Tizen::Base::String GetRealNameUrl();

protected:
    void OnPageAnswer(const Tizen::Web::Json::IJsonValue* pArg) override;
    void LogLoadingError(Tizen::Web::Controls::LoadingErrorType error) override;
    bool SwallowsSelectKey() const override { return true; }

private:
    // Leaves the screen after a cancel or the back key.
    void Exit();
};
