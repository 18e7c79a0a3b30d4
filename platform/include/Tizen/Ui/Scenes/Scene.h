#pragma once
// A registered scene: its ids and, while it is alive, its form.
// Scenes belong to the scene manager.
#include <Tizen/Base/Object.h>
#include <Tizen/Ui/Scenes/SceneTypes.h>

#include <memory>

namespace Tizen { namespace Ui { namespace Controls {
class Form;
}}}  // namespace Tizen::Ui::Controls

namespace Tizen { namespace Ui { namespace Scenes {

class Scene : public Tizen::Base::Object {
public:
    Scene(const SceneId& sceneId, const Tizen::Base::String& formId, const Tizen::Base::String& panelId);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneId GetSceneId() const;
    Tizen::Base::String GetFormId() const;
    Tizen::Base::String GetPanelId() const;
    // The scene's form while the scene is alive, else null.
    Tizen::Ui::Controls::Form* GetForm() const;

    // ---- Stand-in (used by the scene manager) ----
    void _SetForm(Tizen::Ui::Controls::Form* pForm);

private:
    SceneId __sceneId;
    Tizen::Base::String __formId;
    Tizen::Base::String __panelId;
    Tizen::Ui::Controls::Form* __pForm;
    std::weak_ptr<char> __formAlive;
};

}}}  // namespace Tizen::Ui::Scenes
