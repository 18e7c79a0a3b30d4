/*
 * Builds the two forms when the scene manager asks for them, and starts the scene flow.
 * CreateFormN makes the form for a known id, runs its Initialize and registers it as that scene's
 * event listener before handing it over. A failed Initialize returns nullptr, and the unique_ptr
 * deletes the half-built form.
 */
#include "UiTestFormFactory.h"

#include "UiTestDetailForm.h"
#include "UiTestMainForm.h"

#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>

namespace UiTestApp {

using namespace Tizen::Ui::Scenes;

Tizen::Ui::Controls::Form* UiTestFormFactory::CreateFormN(const Tizen::Base::String& formId, const SceneId& sceneId) {
    SceneManager* pScenes = SceneManager::GetInstance();
    if (formId == kMainForm) {
        std::unique_ptr<UiTestMainForm> form(new UiTestMainForm());
        if (form->Initialize() != E_SUCCESS) return nullptr;
        pScenes->AddSceneEventListener(sceneId, *form);
        return form.release();
    }
    if (formId == kDetailForm) {
        std::unique_ptr<UiTestDetailForm> form(new UiTestDetailForm());
        if (form->Initialize() != E_SUCCESS) return nullptr;
        pScenes->AddSceneEventListener(sceneId, *form);
        return form.release();
    }
    return nullptr;
}

result UiTestFormFactory::ShowFirstScene() {
    // A function-local static, so the factory registered below lives until the program ends.
    static UiTestFormFactory factory;
    SceneManager* pScenes = SceneManager::GetInstance();
    pScenes->RegisterFormFactory(factory);
    pScenes->RegisterScene(kMainScene, kMainForm, L"");
    pScenes->RegisterScene(kDetailScene, kDetailForm, L"");
    return pScenes->GoForward(ForwardSceneTransition(kMainScene));
}

}  // namespace UiTestApp
