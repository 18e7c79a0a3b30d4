#pragma once
// Makes the form of a scene. The scene manager owns what CreateFormN returns.
#include <Tizen/Ui/Scenes/SceneTypes.h>

namespace Tizen { namespace Ui { namespace Controls {
class Form;
}}}  // namespace Tizen::Ui::Controls

namespace Tizen { namespace Ui { namespace Scenes {

class IFormFactory {
public:
    virtual ~IFormFactory() {}
    // A new, constructed form for formId, or null for an id the factory does not know
    // (the scene change then fails). The factory may register the form as the scene's
    // listener (SceneManager::AddSceneEventListener) before returning it.
    virtual Tizen::Ui::Controls::Form* CreateFormN(const Tizen::Base::String& formId, const SceneId& sceneId) = 0;
};

}}}  // namespace Tizen::Ui::Scenes
