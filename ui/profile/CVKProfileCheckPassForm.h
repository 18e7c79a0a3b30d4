#pragma once
// The password check before the profile may be shown or changed. Scene
// "PROFILECHECKPASSSCENE", form id "PROFILECHECKPASSFORM"; entered from the
// Profile item of the account detail list, and the first scene of an
// account-verify (3) or account-modify (4) request when an account exists.
//
// The screen shows the account's e-mail address (read-only), a password field,
// a show-password box with its label and a help link; the footer carries Cancel
// and OK. OK with a password stores the address and the password as the sign-in
// attempt, sets the flow marker to the password check (12) and posts
// JX_RM_TNC_CONFIRM_PW: the form manager checks the password at the server and
// moves on (an empty password only shows "enter password"). Back answers the
// caller with "back" (2) for categories 3 and 4 or while the profile is being
// completed, otherwise goes one scene back.
//
// A language change re-texts the screen in place; the password field (its text
// and visibility) stays the one field on screen.
#include "CVKBaseForm.h"
#include "CVKCheckBoxBitmaps.h"
#include "CVKShowPasswordRow.h"

#include <Tizen/Ui/IFocusEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class Button;
class EditField;
class Label;
class Panel;
class ScrollPanel;
class TextBox;
}}}  // namespace Tizen::Ui::Controls

class CVKProfileCheckPassForm : public CVKBaseForm,
                                public Tizen::Ui::IFocusEventListener,
                                public Tizen::Ui::ITouchEventListener,
                                public Tizen::Ui::IKeypadEventListener,
                                public Tizen::Ui::IOrientationEventListener,
                                public Tizen::Ui::IPropagatedKeyEventListener,
                                public Tizen::Ui::Scenes::ISceneEventListener {
public:
    static const int ACTION_ID_OK = 201;
    static const int ACTION_ID_CANCEL = 202;
    static const int ACTION_ID_SHOW_PASSWORD = 203;
    static const int ACTION_ID_KEYPAD_DONE = 300;

    CVKProfileCheckPassForm();
    ~CVKProfileCheckPassForm() override;

    bool Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    result CreateFooter() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    virtual void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                   const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                   Tizen::Base::Collection::IList* pArgs) override;
    virtual void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                    const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    virtual void OnTouchCanceled(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchDoublePressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                      const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchFocusIn(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchFocusOut(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchLongPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                    const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchMoved(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                              const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    virtual void OnKeypadBoundsChanged(Tizen::Ui::Control& source) override;
    virtual void OnKeypadClosed(Tizen::Ui::Control& source) override;
    virtual void OnKeypadOpened(Tizen::Ui::Control& source) override;
    virtual void OnKeypadWillOpen(Tizen::Ui::Control& source) override;
    virtual void OnFocusGained(const Tizen::Ui::Control& source) override;
    virtual void OnFocusLost(const Tizen::Ui::Control& source) override;
    virtual bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    bool IsShowPassword() const { return __showPasswordRow.IsShown(); }
    bool IsSkipFocus() const { return __skipFocus; }

private:
    result MakeHeader();
    result CreateMainScrollPanel();
    result CreateView();
    result CreateSubTitle();
    result CreateEmailAddressEditField(const Tizen::Graphics::Rectangle& rect);
    result CreatePasswordEditField();
    result CreateViewPasswordPanel();
    result CreateCheckButton();
    result CreateShowPasswordLabel();
    result CreateHelpLink();
    void ToggleShowPassword();
    void Confirm();
    void SetFocusEditField(const Tizen::Base::String& name);
    void CheckLanguageChanged();
    void ControlsLanguageChange();
    void UpdateHeaderFooter();
    void UpdateView();

    bool __skipFocus;
    Tizen::Base::String __language;
    CVKCheckBoxBitmaps __bitmaps;
    CVKShowPasswordRow __showPasswordRow;
    Tizen::Ui::Controls::EditField* __pEmailField;
    Tizen::Ui::Controls::EditField* __pPasswordField;
    Tizen::Ui::Controls::Label* __pSubTitle;
    Tizen::Ui::Controls::Panel* __pPasswordRow;
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
    Tizen::Ui::Controls::TextBox* __pHelpLink;
};
