#pragma once
// A transition to a scene. Default: the scene being left goes into the history
// and stays alive. SCENE_HISTORY_OPTION_NO_HISTORY with SCENE_DESTROY_OPTION_DESTROY
// leaves no way back and destroys the scene being left.
#include <Tizen/Ui/Scenes/SceneTransition.h>

namespace Tizen { namespace Ui { namespace Scenes {

class ForwardSceneTransition : public SceneTransition {
public:
    ForwardSceneTransition(const SceneId& sceneId = SceneId(),
                           SceneTransitionAnimationType animationType = SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                           SceneHistoryOption historyOption = SCENE_HISTORY_OPTION_ADD_HISTORY,
                           SceneDestroyOption destroyOption = SCENE_DESTROY_OPTION_KEEP);
    ~ForwardSceneTransition() override;

    result SetHistoryOption(SceneHistoryOption historyOption);
    SceneHistoryOption GetHistoryOption() const;

private:
    SceneHistoryOption __historyOption;
};

}}}  // namespace Tizen::Ui::Scenes
