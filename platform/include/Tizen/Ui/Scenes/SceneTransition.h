#pragma once
// What every scene transition carries: the target scene (empty: the default target)
// and its animation (recorded only; nothing is animated).
#include <Tizen/Base/Object.h>
#include <Tizen/Ui/Scenes/SceneTypes.h>

namespace Tizen { namespace Ui { namespace Scenes {

class SceneTransition : public Tizen::Base::Object {
public:
    ~SceneTransition() override;
    SceneTransition(const SceneTransition&) = default;
    SceneTransition& operator=(const SceneTransition&) = default;

    result SetSceneId(const SceneId& sceneId);
    SceneId GetSceneId() const;
    result SetAnimationType(SceneTransitionAnimationType animationType);
    SceneTransitionAnimationType GetAnimationType() const;
    result SetDestroyOption(SceneDestroyOption destroyOption);
    SceneDestroyOption GetDestroyOption() const;

protected:
    SceneTransition(const SceneId& sceneId, SceneTransitionAnimationType animationType,
                    SceneDestroyOption destroyOption);

private:
    SceneId __sceneId;
    SceneTransitionAnimationType __animationType;
    SceneDestroyOption __destroyOption;
};

}}}  // namespace Tizen::Ui::Scenes
