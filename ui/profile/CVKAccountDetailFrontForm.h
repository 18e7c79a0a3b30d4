#pragma once
// The signed-in account's front page: a header with the product icon, the
// product name and a sign-out button, and one account card (the platform's name
// and the signed-in e-mail address). Scene "ACCOUNTDETAILFRONTSCENE", form id
// "ACCOUNTDETAILFRONTFORM". A tap (or the select key) on the card opens the
// account detail list; the back key answers the caller with "back" (2) and ends
// the program.
//
// Sign-out (header button, action 400): only when VarnekService can take the
// sign-out does the tap show the waiting popup; a loop turn later (so that no
// lock another process holds is waited for before the popup is drawn) the form
// manager hands the sign-out to the service, which puts the session on its mark,
// removes the platform account and the registry file, signs out at the servers
// (deauthentication, device record) and broadcasts "SignOut". This form removes
// nothing itself: a program ended on the way leaves the user signed in, or the
// session ended at the servers too. The form manager waits for the service's
// answer, tells the caller and ends the program (or shows that the sign-out
// failed). From the tap on, back waits with the popup. When the service cannot be
// launched the user sees an error, the program keeps running and nothing is
// removed; the user may try again.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class Label;
class Panel;
}}}  // namespace Tizen::Ui::Controls

class CVKAccountDetailFrontForm : public CVKBaseForm,
                                  public Tizen::Ui::ITouchEventListener,
                                  public Tizen::Ui::IOrientationEventListener,
                                  public Tizen::Ui::Scenes::ISceneEventListener,
                                  public Tizen::Ui::IPropagatedKeyEventListener {
public:
    static const int ACTION_ID_SIGN_OUT = 400;

    // The card's touch state.
    enum TouchState {
        TOUCH_STATE_NONE = 0,
        TOUCH_STATE_PRESSED = 1,
        TOUCH_STATE_DONE = 2,
        TOUCH_STATE_FOCUS_IN = 3,
        TOUCH_STATE_FOCUS_OUT = 4,
    };

    CVKAccountDetailFrontForm();
    ~CVKAccountDetailFrontForm() override;

    bool Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    result CreateFooter() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    // The sign-out's hand-over (posted by the tap); other events go to the base form.
    void OnUserEventReceivedN(Tizen::Ui::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchFocusIn(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchFocusOut(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    TouchState GetTouchState() const { return __touchState; }

private:
    result CreateMainPanel();
    result MakeHeader();
    result CreateIdField();
    void BeginSignOut();
    void SignOut();
    // The sign-out did not begin: the waiting popup goes, the error shows, a new tap may try again.
    void ShowSignOutFailed();
    bool IsCardLabel(const Tizen::Ui::Control& control) const;
    // The card width px wide, its texts inside its margins, as high as its address needs.
    void FitCard(int width);
    void ShowPressedCard();
    void ShowReleasedCard();
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    TouchState __touchState;
    Tizen::Base::String __language;
    Tizen::Ui::Controls::Panel* __pMainPanel;
    Tizen::Ui::Controls::Label* __pBackgroundLabel;
    Tizen::Ui::Controls::Label* __pTitleLabel;
    Tizen::Ui::Controls::Label* __pEmailLabel;
    // From the tap on Sign out until it failed to begin: back and a second tap wait.
    bool __signingOut;
};
