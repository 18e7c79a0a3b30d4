/*
 * Holds the three settings of a scene transition: the target scene id, the animation type and the
 * destroy option. They are set at construction and changed through setters. Each setter stores its
 * argument unchanged, does no checking, and returns E_SUCCESS.
 */
#include <Tizen/Ui/Scenes/SceneTransition.h>

namespace Tizen { namespace Ui { namespace Scenes {

SceneTransition::SceneTransition(const SceneId& sceneId, SceneTransitionAnimationType animationType,
                                 SceneDestroyOption destroyOption)
    : __sceneId(sceneId), __animationType(animationType), __destroyOption(destroyOption) {}

SceneTransition::~SceneTransition() = default;

// Any id is accepted as given, and the result is always E_SUCCESS, so a caller testing it never
// sees a failure.
result SceneTransition::SetSceneId(const SceneId& sceneId) {
    __sceneId = sceneId;
    return E_SUCCESS;
}
SceneId SceneTransition::GetSceneId() const { return __sceneId; }

result SceneTransition::SetAnimationType(SceneTransitionAnimationType animationType) {
    __animationType = animationType;
    return E_SUCCESS;
}
SceneTransitionAnimationType SceneTransition::GetAnimationType() const { return __animationType; }

result SceneTransition::SetDestroyOption(SceneDestroyOption destroyOption) {
    __destroyOption = destroyOption;
    return E_SUCCESS;
}
SceneDestroyOption SceneTransition::GetDestroyOption() const { return __destroyOption; }

}}}  // namespace Tizen::Ui::Scenes
