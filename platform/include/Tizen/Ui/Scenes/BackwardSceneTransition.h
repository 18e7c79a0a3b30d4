#pragma once
// A transition back through the history: to the previous scene (no scene id), or
// to a named scene in the history, removing the scenes above it. The scene being
// left is destroyed by default.
#include <Tizen/Ui/Scenes/SceneTransition.h>

namespace Tizen { namespace Ui { namespace Scenes {

class BackwardSceneTransition : public SceneTransition {
public:
    explicit BackwardSceneTransition(SceneTransitionAnimationType animationType = SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                                     SceneDestroyOption destroyOption = SCENE_DESTROY_OPTION_DESTROY);
    BackwardSceneTransition(const SceneId& sceneId,
                            SceneTransitionAnimationType animationType = SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                            SceneDestroyOption destroyOption = SCENE_DESTROY_OPTION_DESTROY);
    ~BackwardSceneTransition() override;
};

}}}  // namespace Tizen::Ui::Scenes
