#pragma once
// The screen that greets the user once a new account exists and is signed in:
// three centred lines (a greeting, what the user still has to do, the login id)
// and Next in the footer, which answers the application that started the program
// with success and ends the program. Scene "WELLCOMESCENE", form "WELLCOMEFORM".
//
// The message depends on how the account was made (signed up with the maker's
// existing account or not), the Korea rule and the identity check; the form
// chooses it once, so a language change shows the same message in the new
// language. Back (key 157 or the soft key) goes one scene back without answering.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

class CVKWellcomeForm : public CVKBaseForm,
                        public Tizen::Ui::IOrientationEventListener,
                        public Tizen::Ui::Scenes::ISceneEventListener,
                        public Tizen::Ui::IPropagatedKeyEventListener {
public:
    static constexpr int ACTION_ID_NEXT = 1004;

    CVKWellcomeForm();
    ~CVKWellcomeForm() override;

    // Header and footer, turns with the device; true.
    bool Initialize();
    // The login id, the header, the three lines, the footer. A failure there is the
    // result (the scene change then fails).
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    // The form as its own back listener and Next in the footer; always success.
    result CreateFooter() override;
    // Next (1004): answers a pending caller with success, then the program ends.
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 52: Next; 157: one scene back. Both consumed.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // The message's text id (chosen at the first build).
    const Tizen::Base::String& GetMessageId() const { return __messageId; }

private:
    result MakeHeader();
    result CreateMainLabel();
    // The message for the repository's state; consumes the signed-up-with-the-maker flag.
    Tizen::Base::String ChooseMessageId();
    void LayOutLines(int lineWidth, int measureWidth, int messageMeasureWidth);
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    Tizen::Base::String __loginId;
    Tizen::Base::String __displayLanguage;
    Tizen::Base::String __messageId;
    Tizen::Ui::Controls::Label* __pGreetingLabel;
    Tizen::Ui::Controls::Label* __pMessageLabel;
    Tizen::Ui::Controls::Label* __pLoginIdLabel;
};
