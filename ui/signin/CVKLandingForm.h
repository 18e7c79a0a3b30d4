#pragma once
// The common ground of the two landing screens (CVKSigninSignupForm and CVKSigninSignupWizard):
// the picture, the three buttons and the services sentence they both hold, the rebuild in a
// new display language, the drawing of the sentence, the picture and button makers and the
// listener operations that only log, where the picture and buttons go upright and turned
// (from each screen's places) and the actions both screens take alike: sign up with the
// maker's account, to the sign-in screen, the services list. Each screen keeps its own layout
// numbers, header or footer, Create account, keys and country rules.
#include "CVKBaseForm.h"
#include "CVKServiceInfoSentence.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class Button;
class Label;
}}}  // namespace Tizen::Ui::Controls

class CVKLandingForm : public CVKBaseForm,
                       public Tizen::Ui::ITouchEventListener,
                       public Tizen::Ui::IOrientationEventListener,
                       public Tizen::Ui::Scenes::ISceneEventListener,
                       public Tizen::Ui::IPropagatedKeyEventListener {
public:
    CVKLandingForm();
    virtual ~CVKLandingForm();

    result OnTerminating() override;
    // Rebuilds the screen when the display language changed, then draws the sentence.
    result OnDraw() override;

    virtual void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                    const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    virtual void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchLongPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                    const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchMoved(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                              const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchDoublePressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                      const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchFocusIn(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchFocusOut(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchCanceled(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;

    virtual bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // The maker's account-service package.
    static const wchar_t* const JX_ACCOUNT_PACKAGE_ID;  // "w9fp36zd0h"
    // Whether the maker's account-service package is installed.
    static bool IsJXAccountInstalled();

protected:
    // Sign up with the maker's account: the agree/cancel popup, or the country zone first
    // (CVKCountryGate); not where the SIM's country is not served.
    void SignUpWithJXAccount();
    // A new account's sign-up begins (Create account): the caller's state set to sign-up, not
    // with the maker's account, the e-mail check's flag of a sign-up and the chosen country cleared.
    static void BeginNewAccountSignUp();
    // To the sign-in screen.
    static void GoToSignIn();
    // The services list in the in-app browser (with the device language's code when
    // withLanguage), after the touch feedback when touchEffect.
    static void OpenServicesList(bool withLanguage, bool touchEffect);

    // The product picture at bounds, on the form; sets __pMainImageLabel on success.
    result MakeMainImageLabel(const Tizen::Graphics::Rectangle& bounds);
    // A landing-screen button: text, name (none when null), action id, this form as listener.
    // On success the button is on the form and pOut points at it; otherwise pOut is null.
    result MakeButton(const Tizen::Graphics::Rectangle& bounds, const wchar_t* pTextId, const wchar_t* pName,
                      int actionId, Tizen::Ui::Controls::Button*& pOut);
    // Where one landing screen puts its picture and buttons, from its layout numbers, in
    // client-area numbers. Upright, Sign in moves down when the maker's account button is
    // there; turned, Create account and Sign in take other places when it is not.
    struct ControlPlaces {
        Tizen::Graphics::Rectangle picture;
        Tizen::Graphics::Rectangle pictureTurned;
        Tizen::Graphics::Rectangle create;
        Tizen::Graphics::Rectangle createTurned;       // beside the maker's account button
        Tizen::Graphics::Rectangle createTurnedAlone;  // without it
        Tizen::Graphics::Rectangle maker;
        Tizen::Graphics::Rectangle makerTurned;
        Tizen::Graphics::Rectangle signIn;
        Tizen::Graphics::Rectangle signInUnderMaker;   // upright, with the maker's account button
        Tizen::Graphics::Rectangle signInTurned;       // beside the maker's account button
        Tizen::Graphics::Rectangle signInTurnedAlone;  // without it
    };
    // The screen's places.
    virtual ControlPlaces Places() const = 0;
    // The upright place of Sign in: under the maker's account button when its package is installed.
    static Tizen::Graphics::Rectangle SignInPlace(const ControlPlaces& places);
    // Each button as high as its text needs (upright the buttons under a grown one move down;
    // turned the row grows as a whole).
    void FitButtonsToTheirTexts(bool turned);
    // The picture and every button at its place for the orientation and for whether the maker's
    // package is installed, then the form drawn again (CVKBaseForm's turn first). The rebuild in
    // a new language ends with it. One declaration for the base form's and the listener's
    // operation of that name.
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;
    // The sentence's box on the form: upright, or turned with the turned x, y and width (the
    // height stays), both in client-area numbers, moved to the form's top-left.
    Tizen::Graphics::Rectangle SentenceBoxOnForm(const Tizen::Graphics::Rectangle& upright, int turnedX, int turnedY,
                                                 int turnedW) const;
    // Where the sentence goes in the current orientation, in the form's coordinates.
    virtual Tizen::Graphics::Rectangle SentenceBox() const = 0;

    Tizen::Base::String __language;
    Tizen::Ui::Controls::Label* __pMainImageLabel;
    Tizen::Ui::Controls::Button* __pSignInButton;
    Tizen::Ui::Controls::Button* __pNewAccountButton;
    Tizen::Ui::Controls::Button* __pNewAccountFromJXButton;
    CVKServiceInfoSentence __sentence;

private:
    CVKLandingForm(const CVKLandingForm&) = delete;
    CVKLandingForm& operator=(const CVKLandingForm&) = delete;

    void CheckLanguageChanged();
};
