#pragma once
// The about screen: under the header "IDS_QELMAC_OPT_ABOUT", the program's version
// and the date its package was installed, as two left-aligned lines of a caption and its
// value, the values in one column after the wider caption. No footer, no
// action of its own; back (key 157 or the soft key) goes one scene back.
// Scene "ABOUTSCENE", form "ABOUTFORM"; the help screen opens it.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

class CVKAboutForm : public CVKBaseForm,
                     public Tizen::Ui::IOrientationEventListener,
                     public Tizen::Ui::Scenes::ISceneEventListener,
                     public Tizen::Ui::IPropagatedKeyEventListener {
public:
    CVKAboutForm();
    ~CVKAboutForm() override;

    // Header and no footer, turns with the device. False when the form cannot be made.
    virtual bool Initialize();
    // The header, then the two lines. A failure ends it with a failure result (the
    // scene change then fails).
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    // Both lines span the client area less the left margin on each side.
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 157: one scene back (consumed); every other key is left alone.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

private:
    // True when the header could not be set up.
    bool SetHeader();
    void ApplyTextStyle(Tizen::Ui::Controls::Label& label);
    // A label in the screen's text style, added to the form; null when it cannot be made.
    Tizen::Ui::Controls::Label* AddLabel(const wchar_t* pName, const Tizen::Base::String& text);
    static Tizen::Base::String VersionValue();
    // False when the package's installation date cannot be read.
    static bool LastUpdatedValue(Tizen::Base::String& date);
    // The two lines across lineWidth: captions at the left margin, each line as high as its
    // texts, the second under the first, the values after the wider caption and a gap.
    result LayOut(int lineWidth);
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    Tizen::Base::String __displayLanguage;
    Tizen::Ui::Controls::Label* __pVersionLabel;
    Tizen::Ui::Controls::Label* __pVersionValueLabel;
    Tizen::Ui::Controls::Label* __pLastUpdatedLabel;
    Tizen::Ui::Controls::Label* __pLastUpdatedValueLabel;
};
