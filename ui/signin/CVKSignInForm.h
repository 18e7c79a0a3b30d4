#pragma once
// The e-mail and password sign-in screen (scene "ACCOUNTSCENE", form "SIGNINFORM").
//
// It takes the account's e-mail address and password, checks them (a smaller rule set than
// sign-up's: see CheckUseAvailableEmail and CheckCountPassword), keeps the attempt in
// CVKAppRepository, marks the flow as sign-in and posts the first user event of the sign-in
// chain to CVKFormManager (the terms checklist, or first the country zone when the SIM gives
// no usable country). Everything after that is the form manager's. The back action answers
// a calling application with "back" or returns to the previous scene.
//
// Made only by CVKFormFactory (constructor, then Initialize); the scene manager owns it.
// Everything runs on the main event loop.
#include "CVKBaseForm.h"
#include "CVKCheckBoxBitmaps.h"
#include "CVKShowPasswordRow.h"

#include <Tizen/Graphics/Color.h>
#include <Tizen/Ui/IAccessibilityListener.h>
#include <Tizen/Ui/IFocusEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class Button;
class EditField;
class Footer;
class Label;
class Panel;
class ScrollPanel;
class TextBox;
}}}  // namespace Tizen::Ui::Controls

class CVKSignInForm : public CVKBaseForm,
                      public Tizen::Ui::ITextEventListener,
                      public Tizen::Ui::IFocusEventListener,
                      public Tizen::Ui::ITouchEventListener,
                      public Tizen::Ui::IAccessibilityListener,
                      public Tizen::Ui::IKeypadEventListener,
                      public Tizen::Ui::IOrientationEventListener,
                      public Tizen::Ui::Scenes::ISceneEventListener,
                      public Tizen::Ui::IPropagatedKeyEventListener {
public:
    // Action ids (footer items, the check box, the keypad's sign-in key).
    static const int ACTION_ID_CANCEL = 201;
    static const int ACTION_ID_SHOW_PASSWORD = 203;
    static const int ACTION_ID_SIGN_IN = 204;
    static const int ACTION_ID_KEYPAD_SIGN_IN = 300;
    static const int ACTION_ID_HIDE_KEYPAD = 301;
    static const int ACTION_ID_BACK = 401;
    static const int ACTION_ID_SIGN_IN_OTHER = 402;

    CVKSignInForm();
    virtual ~CVKSignInForm();

    // Constructs the platform form (header and footer) and registers the form as its own
    // focus, touch, orientation, form-back and propagated-key listener.
    bool Initialize();

    // Builds scroll panel, header, body and footer; stops at a failing step (logged) and
    // still reports success, so the scene shows what was built.
    result OnInitializing() override;
    result OnTerminating() override;
    void OnUserEventReceivedN(Tizen::Ui::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;
    result OnDraw() override;

    result CreateFooter() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    // IAccessibilityListener (log only).
    virtual void OnAccessibilityFocusIn(const Tizen::Ui::Control& control,
                                        const Tizen::Ui::AccessibilityElement& element) override;
    virtual void OnAccessibilityFocusOut(const Tizen::Ui::Control& control,
                                         const Tizen::Ui::AccessibilityElement& element) override;
    virtual void OnAccessibilityActionPerformed(const Tizen::Ui::Control& control,
                                                const Tizen::Ui::AccessibilityElement& element) override;
    virtual void OnAccessibilityScreenReaderStatusChanged(const Tizen::Ui::Control& control,
                                                          const Tizen::Ui::AccessibilityElement& element,
                                                          Tizen::Ui::AccessibilityScreenReaderStatus status) override;

    // IKeypadEventListener.
    virtual void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    virtual void OnKeypadBoundsChanged(Tizen::Ui::Control& source) override;
    virtual void OnKeypadClosed(Tizen::Ui::Control& source) override;
    virtual void OnKeypadOpened(Tizen::Ui::Control& source) override;
    virtual void OnKeypadWillOpen(Tizen::Ui::Control& source) override;

    // ITextEventListener (log only).
    virtual void OnTextValueChangeCanceled(const Tizen::Ui::Control& source) override;
    virtual void OnTextValueChanged(const Tizen::Ui::Control& source) override;

    // ISceneEventListener.
    virtual void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                   const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                   Tizen::Base::Collection::IList* pArgs) override;
    virtual void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                    const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    // ITouchEventListener (only the release acts).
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

    // IPropagatedKeyEventListener: keys 52 (select) and 157 (back).
    virtual bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // IFocusEventListener: gaining the focus back puts the cursor into a field.
    virtual void OnFocusGained(const Tizen::Ui::Control& source) override;
    virtual void OnFocusLost(const Tizen::Ui::Control& source) override;

private:
    CVKSignInForm(const CVKSignInForm&) = delete;
    CVKSignInForm& operator=(const CVKSignInForm&) = delete;

    result CreateScrollPanel();
    result MakeHeader();
    result CreateControlMethod();
    result CreateEmailAddressEditField();
    result CreatePasswordEditField();
    result CreateViewPassword();
    result CreateViewPasswordPanel();
    result CreateViewPasswordButton();
    result CreateViewPasswordText();
    result CreateFindEmailPwButton();
    // The sign-in checks of the e-mail address and of the password; each shows its own
    // information popup and returns 0x80000000 on the first rule broken.
    result CheckUseAvailableEmail();
    // Whether Sign in would send a request from this device (false: a SIM of a country where
    // the service is not offered, which only gets that message).
    bool CanSendSignIn() const;
    result CheckCountPassword();
    void CheckLanguageChanged();
    void UpdateHeaderFooter();
    void UpdateView();

    void SignIn();
    void ToggleShowPassword();
    void GoBack();
    Tizen::Ui::Controls::EditField* FindField(const wchar_t* pName) const;

    int __yPos;
    bool __skipFocusRestore;
    bool __focusEmailOnDraw;
    bool __emailFieldLastTouched;
    bool __connectionsPrepared;  // since the screen was last shown
    int __lastKeypadAction;
    Tizen::Base::String __language;
    Tizen::Graphics::Color __linkColor;
    CVKCheckBoxBitmaps __checkBoxBitmaps;
    CVKShowPasswordRow __showPasswordRow;
    Tizen::Ui::Controls::Footer* __pFooter;
    Tizen::Ui::Controls::EditField* __pEmailField;
    Tizen::Ui::Controls::EditField* __pPasswordField;
    Tizen::Ui::Controls::TextBox* __pHelpLink;
    Tizen::Ui::Controls::Panel* __pShowPasswordPanel;
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
};
