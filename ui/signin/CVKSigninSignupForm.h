#pragma once
// The landing screen of the account flow (scene "SIGNINUPSCENE", form "SIGNINUPFORM"): create
// an account, sign in, or sign up with the maker's existing account (offered only when the
// maker's account-service package is installed). A header with the title, the product icon
// and a help button; under the product picture the sentence whose link opens the services
// list. The screen makes no request itself: it checks the SIM and country facts, sets the
// flow flags and hands over to the form manager with a user event or a popup.
//
// The actions it shares with the setup-wizard variant (CVKSigninSignupWizard) are
// CVKLandingForm's. Made only by CVKFormFactory; the scene manager owns it.
#include "CVKLandingForm.h"

#include <Tizen/Ui/IAccessibilityListener.h>

class CVKSigninSignupForm : public CVKLandingForm, public Tizen::Ui::IAccessibilityListener {
public:
    static const int ACTION_ID_CREATE_ACCOUNT = 1000;
    static const int ACTION_ID_SIGN_UP_WITH_JX = 1001;
    static const int ACTION_ID_SIGN_IN = 1002;
    static const int ACTION_ID_HELP = 1003;

    CVKSigninSignupForm();
    virtual ~CVKSigninSignupForm();

    bool Initialize();

    result OnInitializing() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    // Answers the caller with "back" (result 2) and ends the program.
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;

    virtual void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                   const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                   Tizen::Base::Collection::IList* pArgs) override;

    // A touch on the link of the sentence opens the services list.
    virtual void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;

    virtual void OnAccessibilityFocusIn(const Tizen::Ui::Control& control,
                                        const Tizen::Ui::AccessibilityElement& element) override;
    virtual void OnAccessibilityFocusOut(const Tizen::Ui::Control& control,
                                         const Tizen::Ui::AccessibilityElement& element) override;
    // The screen reader on the sentence opens the services list in the device language.
    virtual void OnAccessibilityActionPerformed(const Tizen::Ui::Control& control,
                                                const Tizen::Ui::AccessibilityElement& element) override;
    virtual void OnAccessibilityScreenReaderStatusChanged(const Tizen::Ui::Control& control,
                                                          const Tizen::Ui::AccessibilityElement& element,
                                                          Tizen::Ui::AccessibilityScreenReaderStatus status) override;

    virtual bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;

private:
    CVKSigninSignupForm(const CVKSigninSignupForm&) = delete;
    CVKSigninSignupForm& operator=(const CVKSigninSignupForm&) = delete;

    result MakeHeader();
    result CreateMainImageLabel();
    result CreateJXServiceInfoEnrichedText();
    result CreateNewAcountButton();
    result CreateNewAcountFromJXButton();
    result CreateSignInButton();
    void CreateAccount();
    ControlPlaces Places() const override;
    Tizen::Graphics::Rectangle SentenceBox() const override;
};
