#pragma once
// Told when its scene becomes current and when it stops being current.
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/Scenes/SceneTypes.h>

namespace Tizen { namespace Ui { namespace Scenes {

class ISceneEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ISceneEventListener() override {}
    // pArgs: the scene arguments given to the transition (a copy of the caller's list,
    // owned by the listener from now on), or null.
    virtual void OnSceneActivatedN(const SceneId& previousSceneId, const SceneId& currentSceneId,
                                   Tizen::Base::Collection::IList* pArgs) = 0;
    virtual void OnSceneDeactivated(const SceneId& currentSceneId, const SceneId& nextSceneId) = 0;
};

}}}  // namespace Tizen::Ui::Scenes
