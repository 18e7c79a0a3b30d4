#pragma once
// The visits of the program's scenes: each time a scene becomes the current one (going forward
// to it, back to it, or a kept scene shown again) is a visit of its own, numbered in the order
// they come. A reply belongs to the visit of the screen its road began on (CVKRequestOrigin):
// a new visit of the same scene is another place, where an earlier visit's reply opens nothing.
//
// CVKSceneRegister registers the one instance for every scene before any form of a scene is
// made, so it hears each activation before the scene's own form does. It lives as long as the
// process: the scene manager keeps listeners that are no scene's form. Main event loop only.
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

class CVKSceneVisits : public Tizen::Ui::Scenes::ISceneEventListener {
public:
    static CVKSceneVisits& GetInstance();

    // The number of the current scene's visit (0 before the first).
    unsigned long GetCurrentVisit() const { return __visit; }

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

private:
    CVKSceneVisits() = default;

    unsigned long __visit = 0;
};
