#pragma once
// The form a profile notification launch shows first: a profile-editing frame
// (title "IDS_QELMAC_PROFILE_MODIFY_TITLE", a Save footer item) with no body, on
// which the form manager shows its waiting and error popups until the user's
// record has arrived and the real profile form takes over. The form itself
// reacts to nothing but action 212 (answer the caller with "back" and end), which
// none of its controls carries; the back key gets the platform's default
// handling. A change of the display language re-texts the title and Save (its
// popups are rebuilt by the base form). Scene "TEMPPROFILESCENE", form id
// "TEMPPROFILEFORM".
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

class CVKTempProfileForm : public CVKBaseForm,
                           public Tizen::Ui::IOrientationEventListener,
                           public Tizen::Ui::Scenes::ISceneEventListener {
public:
    static const int ACTION_ID_FOOTER_SAVE = 211;
    static const int ACTION_ID_BACK = 212;

    CVKTempProfileForm();
    ~CVKTempProfileForm() override;

    bool Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    // Both set the texts in the current language; run again, they replace them.
    void SetHeader();
    void SetFooter();

private:
    Tizen::Base::String __language;  // the display language the texts are in
};
