#pragma once
// A fully transparent form without header or footer: the current form over which
// the form manager shows the deactivated-account popup when the program is
// started for that case (closing the popup ends the program). It builds no
// controls and reacts to nothing. Scene "TEMPDEACTIVATEDPOPUPSCENE", form id
// "TEMPDEACTIVATEDPOPUPFORM".
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

class CVKTempDeactivatedPopupForm : public CVKBaseForm,
                                    public Tizen::Ui::IOrientationEventListener,
                                    public Tizen::Ui::Scenes::ISceneEventListener {
public:
    CVKTempDeactivatedPopupForm();
    ~CVKTempDeactivatedPopupForm() override;

    bool Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
};
