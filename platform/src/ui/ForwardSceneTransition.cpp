/*
 * Holds the settings for a scene transition that moves forward: the base class keeps the scene,
 * animation and destroy option, and this class adds a history option that can be changed after
 * construction.
 */
#include <Tizen/Ui/Scenes/ForwardSceneTransition.h>

namespace Tizen { namespace Ui { namespace Scenes {

ForwardSceneTransition::ForwardSceneTransition(const SceneId& sceneId, SceneTransitionAnimationType animationType,
                                               SceneHistoryOption historyOption, SceneDestroyOption destroyOption)
    : SceneTransition(sceneId, animationType, destroyOption), __historyOption(historyOption) {}

ForwardSceneTransition::~ForwardSceneTransition() = default;

// Any option value is stored as given, and the call always reports success.
result ForwardSceneTransition::SetHistoryOption(SceneHistoryOption historyOption) {
    __historyOption = historyOption;
    return E_SUCCESS;
}
SceneHistoryOption ForwardSceneTransition::GetHistoryOption() const { return __historyOption; }

}}}  // namespace Tizen::Ui::Scenes
