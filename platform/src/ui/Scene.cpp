/*
 * Records a scene's id, form id and panel id, plus the form made for it. GetForm checks the form's
 * life token, so it returns null once that form has been deleted.
 */
#include <Tizen/Ui/Scenes/Scene.h>

#include <Tizen/Ui/Controls/Form.h>

namespace Tizen { namespace Ui { namespace Scenes {

Scene::Scene(const SceneId& sceneId, const Tizen::Base::String& formId, const Tizen::Base::String& panelId)
    : __sceneId(sceneId), __formId(formId), __panelId(panelId), __pForm(nullptr) {}

Scene::~Scene() = default;

SceneId Scene::GetSceneId() const { return __sceneId; }
Tizen::Base::String Scene::GetFormId() const { return __formId; }
Tizen::Base::String Scene::GetPanelId() const { return __panelId; }

Controls::Form* Scene::GetForm() const { return __formAlive.expired() ? nullptr : __pForm; }

void Scene::_SetForm(Controls::Form* pForm) {
    __pForm = pForm;
    __formAlive = pForm != nullptr ? pForm->GetLifeToken() : std::weak_ptr<char>();
}

}}}  // namespace Tizen::Ui::Scenes
