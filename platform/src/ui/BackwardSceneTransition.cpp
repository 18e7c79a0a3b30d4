/*
 * A SceneTransition that adds nothing but constructors.
 */
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>

namespace Tizen { namespace Ui { namespace Scenes {

// This form passes a default-constructed SceneId. The other constructor forwards the given id.
// Both pass the animation type and destroy option through unchanged.
BackwardSceneTransition::BackwardSceneTransition(SceneTransitionAnimationType animationType,
                                                 SceneDestroyOption destroyOption)
    : SceneTransition(SceneId(), animationType, destroyOption) {}

BackwardSceneTransition::BackwardSceneTransition(const SceneId& sceneId, SceneTransitionAnimationType animationType,
                                                 SceneDestroyOption destroyOption)
    : SceneTransition(sceneId, animationType, destroyOption) {}

BackwardSceneTransition::~BackwardSceneTransition() = default;

}}}  // namespace Tizen::Ui::Scenes
