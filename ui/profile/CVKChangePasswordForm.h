#pragma once
// The password change: old, new and confirm fields and a show-password box,
// Cancel and Save in the header. Scene "CHANGEPASSWORDSCENE", form id
// "CHANGEPASSWORDFORM"; entered only from the profile editor.
//
// Save checks the entries locally (CVKChangePasswordCheck: confirm, length,
// composition, not the old one, the old one is the password confirmed on the
// password check, not the e-mail address's name part) and shows the popup of
// the first failure. When all pass it posts JX_RM_CPW with the new password as
// the change attempt; the form manager sends it and, only when the server
// confirms the change, makes it the password of the next sign-in attempt, then
// goes back to the profile. The old-password check is never skipped.
//
// Moving into the new or confirm field checks the old password at once.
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
class ScrollPanel;
}}}  // namespace Tizen::Ui::Controls

class CVKChangePasswordForm : public CVKBaseForm,
                              public Tizen::Ui::IFocusEventListener,
                              public Tizen::Ui::ITouchEventListener,
                              public Tizen::Ui::IKeypadEventListener,
                              public Tizen::Ui::IOrientationEventListener,
                              public Tizen::Ui::Scenes::ISceneEventListener,
                              public Tizen::Ui::IPropagatedKeyEventListener {
public:
    static const int ACTION_ID_SHOW_PASSWORD = 104;
    static const int ACTION_ID_SAVE = 200;
    static const int ACTION_ID_CANCEL = 201;
    static const int ACTION_ID_KEYPAD_SAVE = 300;
    static const int ACTION_ID_FOOTER_SAVE = 901;

    CVKChangePasswordForm();
    ~CVKChangePasswordForm() override;

    bool Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    result CreateFooter() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    void OnFocusGained(const Tizen::Ui::Control& source) override;
    void OnFocusLost(const Tizen::Ui::Control&) override {}
    void OnTouchPressed(const Tizen::Ui::Control&, const Tizen::Graphics::Point&,
                        const Tizen::Ui::TouchEventInfo&) override {}
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    void OnKeypadBoundsChanged(Tizen::Ui::Control& source) override;
    void OnKeypadClosed(Tizen::Ui::Control& source) override;
    void OnKeypadOpened(Tizen::Ui::Control& source) override;
    void OnKeypadWillOpen(Tizen::Ui::Control& source) override;
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // The check of the password confirmed before (the sign-in try password).
    bool CheckOldPassword() const;

private:
    enum MarkedField { MARKED_NONE, MARKED_OLD, MARKED_NEW, MARKED_CONFIRM };

    result CreateScrollPanel();
    void CreateDB();
    result MakeHeader();
    result CreateView();
    result CreateCheckButton();
    result CreateShowPasswordLabel();
    result CreateItem();
    result CreateSubTitle();
    int MeasureShowPasswordLabel(int availableWidth) const;
    void Save();
    void HideKeyPad();
    void ShowCheckPopup(int step);
    void ToggleShowPassword();
    void FocusMarkedField();
    void CheckLanguageChanged();
    void ControlsLanguageChange();
    void GoBackward();

    bool __requestStarted;
    bool __ignoreFocus;
    bool __oldRefused;
    MarkedField __markedField;
    Tizen::Base::String __language;
    CVKShowPasswordRow __showPasswordRow;
    Tizen::Ui::Controls::EditField* __pOldField;
    Tizen::Ui::Controls::EditField* __pNewField;
    Tizen::Ui::Controls::EditField* __pConfirmField;
    Tizen::Ui::Controls::Label* __pSubTitle;
    CVKCheckBoxBitmaps __bitmaps;
    int __showPasswordLabelWidth;
    int __showPasswordLabelHeight;
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
};
