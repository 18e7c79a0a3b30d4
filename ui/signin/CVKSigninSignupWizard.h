#pragma once
// The landing screen inside the device's setup wizard (scene "SIGNINUPWIZARDSCENE", form
// "SIGNINUPWIZARDFORM"): the same three ways in and the same sentence as the landing screen
// (CVKSigninSignupForm), but a footer with Previous and Skip instead of the help button;
// both answer the setup wizard (results 4 and 5) and end the program, and so does the back
// key (Previous). This screen applies no Korea rule and no country check on its own.
//
// Made only by CVKFormFactory; the scene manager owns it.
#include "CVKLandingForm.h"

#include <Tizen/Ui/IUiLinkEventListener.h>

class CVKSigninSignupWizard : public CVKLandingForm, public Tizen::Ui::IUiLinkEventListener {
public:
    static const int ACTION_ID_CREATE_ACCOUNT = 1000;
    static const int ACTION_ID_SIGN_UP_WITH_JX = 1001;
    static const int ACTION_ID_SIGN_IN = 1002;
    static const int ACTION_ID_PREVIOUS = 1003;
    static const int ACTION_ID_SKIP = 1004;

    CVKSigninSignupWizard();
    virtual ~CVKSigninSignupWizard();

    bool Initialize();

    // Builds header, picture, sentence and buttons, then the footer; returns the first
    // failing step's result.
    result OnInitializing() override;
    // Footer with Previous and Skip in the current language (the items before are dropped).
    result CreateFooter() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;

    virtual void OnLinkClicked(const Tizen::Ui::Control& source, const Tizen::Base::String& text,
                               Tizen::Base::Utility::LinkType linkType, const Tizen::Base::String& link) override;
    virtual void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                   const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                   Tizen::Base::Collection::IList* pArgs) override;

    // A touch on the sentence's link opens the services list in the device language.
    virtual void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;

    virtual bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;

private:
    CVKSigninSignupWizard(const CVKSigninSignupWizard&) = delete;
    CVKSigninSignupWizard& operator=(const CVKSigninSignupWizard&) = delete;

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
