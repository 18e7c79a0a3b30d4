// The visits of the program's scenes (see CVKSceneVisits.h).
#include "CVKSceneVisits.h"

#include <memory>

CVKSceneVisits& CVKSceneVisits::GetInstance() {
    // Never destroyed: the scene manager may still call it while the process ends.
    static CVKSceneVisits* pInstance = new CVKSceneVisits();
    return *pInstance;
}

void CVKSceneVisits::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                       const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                       Tizen::Base::Collection::IList* pArgs) {
    std::unique_ptr<Tizen::Base::Collection::IList> owned(pArgs);  // this listener's own copy
    ++__visit;
}

void CVKSceneVisits::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                        const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {}
