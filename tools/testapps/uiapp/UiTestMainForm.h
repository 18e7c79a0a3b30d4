#pragma once
// The first screen of the UI test program: a header, a footer ("Details" 101,
// "Notice" 102), and a scroll panel with a status label, an e-mail field, a
// password field and a "signin" button (201) that goes to the detail scene with
// the e-mail and its length as scene arguments. The "Notice" popup has a label and
// an "Button_Yes" (301) that closes it. The back key ends the program. The header
// title and the "language" label follow the display language.
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/System/ISettingEventListener.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/IFormBackEventListener.h>
#include <Tizen/Ui/IActionEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class Popup;
class Label;
class EditField;
}}}  // namespace Tizen::Ui::Controls

namespace UiTestApp {

class UiTestMainForm : public Tizen::Ui::Controls::Form,
                       public Tizen::Ui::IActionEventListener,
                       public Tizen::Ui::IKeypadEventListener,
                       public Tizen::Ui::IOrientationEventListener,
                       public Tizen::Ui::Controls::IFormBackEventListener,
                       public Tizen::Ui::Scenes::ISceneEventListener,
                       public Tizen::System::ISettingEventListener {
public:
    static constexpr int ID_DETAILS = 101;
    static constexpr int ID_NOTICE = 102;
    static constexpr int ID_SIGN_IN = 201;
    static constexpr int ID_NOTICE_OK = 301;

    UiTestMainForm();
    ~UiTestMainForm() override;
    result Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    void OnUserEventReceivedN(Tizen::Ui::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;

    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnKeypadWillOpen(Tizen::Ui::Control&) override {}
    void OnKeypadOpened(Tizen::Ui::Control& source) override;
    void OnKeypadClosed(Tizen::Ui::Control& source) override;
    void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source, Tizen::Ui::OrientationStatus status) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    void OnSettingChanged(Tizen::Base::String& key) override;

private:
    void ShowNotice();
    void ApplyLanguage();
    void SetStatus(const Tizen::Base::String& text);
    void GoToDetails();

    Tizen::Ui::Controls::Popup* __pNotice;
    Tizen::Ui::Controls::EditField* __pEmail;
    Tizen::Ui::Controls::EditField* __pPassword;
};

}  // namespace UiTestApp
