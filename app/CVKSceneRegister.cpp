/*
 * Registers every scene in the table with the platform's scene manager, each against its form id
 * and the one form factory, and attaches the shared visit counter to each scene. It also clears
 * the scene history and destroys every live scene but the current one. Both functions walk the
 * same table, so a scene missing from it is neither registered nor destroyed.
 */
#include "CVKSceneRegister.h"

#include "CVKFormFactory.h"
#include "CVKSceneVisits.h"

#include "PrefixSqelog.h"

#include <Tizen/Ui/Scenes/SceneManager.h>

using namespace Tizen::Base;
using namespace Tizen::Ui::Scenes;

namespace {

// One scene per row. The ids are read through the pointers only when a function runs, never while
// the table itself is initialised.
struct SceneRow {
    const wchar_t* const* pSceneId;
    const wchar_t* const* pFormId;
};

// Pointers to the constants: their values are set during static initialisation.
const SceneRow SCENE_TABLE[] = {
    {&ID_SCENE_SIGN_IN_FORM, &ID_FORM_SIGN_IN_FORM},
    {&ID_SCENE_PROFILE_FORM, &ID_FORM_PROFILE_FORM},
    {&ID_SCENE_SIGN_INUP_FORM, &ID_FORM_SIGN_INUP_FORM},
    {&ID_SCENE_SIGN_INUP_WIZARD_FORM, &ID_FORM_SIGN_INUP_WIZARD_FORM},
    {&ID_SCENE_TNC_FORM, &ID_FORM_TNC_FORM},
    {&ID_SCENE_HELP_FORM, &ID_FORM_HELP_FORM},
    {&ID_SCENE_ABOUT_FORM, &ID_FORM_ABOUT_FORM},
    {&ID_SCENE_SIGN_UP_MANDATORY_FORM, &ID_FORM_SIGN_UP_MANDATORY_FORM},
    {&ID_SCENE_COUNTRY_REGION_FORM, &ID_FORM_COUNTRY_REGION_FORM},
    {&ID_SCENE_EMAIL_VERIFICATION_FORM, &ID_FORM_EMAIL_VERIFICATION_FORM},
    {&ID_SCENE_WEB_FORM, &ID_FORM_WEB_FORM},
    {&ID_SCENE_NAME_VALIDATION_WEB_FORM, &ID_FORM_NAME_VALIDATION_WEB_FORM},
    {&ID_SCENE_PROFILE_CHECK_PASS_FORM, &ID_FORM_PROFILE_CHECK_PASS_FORM},
    {&ID_SCENE_CHANGE_PASSWORD_FORM, &ID_FORM_CHANGE_PASSWORD_FORM},
    {&ID_SCENE_ACCOUNT_DETAIL_FORM, &ID_FORM_ACCOUNT_DETAIL_FORM},
    {&ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, &ID_FORM_ACCOUNT_DETAIL_FRONT_FORM},
    {&ID_SCENE_WELLCOME_FORM, &ID_FORM_WELLCOME_FORM},
    {&ID_SCENE_WEBINFO_FORM, &ID_FORM_WEBINFO_FORM},
    {&ID_SCENE_SPECIAL_TERMS_FORM, &ID_FORM_SPECIAL_TERMS_FORM},
    {&ID_SCENE_TEMP_PROFILE_FORM, &ID_FORM_TEMP_PROFILE_FORM},
    {&ID_SCENE_TEMP_EMAIL_FORM, &ID_FORM_TEMP_EMAIL_FORM},
    {&ID_SCENE_TNC_INFO_FORM, &ID_FORM_TNC_INFO_FORM},
    {&ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM, &ID_FORM_JX_WITH_SIGNIN_HYBRID_WEB_FORM},
    {&ID_SCENE_TEMP_DEACTIVATEDPOPUP_FORM, &ID_FORM_TEMP_DEACTIVATEDPOPUP_FORM},
};

}  // namespace

CVKSceneRegister::CVKSceneRegister() { VK_LOG_ENTRY(); }

CVKSceneRegister::~CVKSceneRegister() { VK_LOG_ENTRY(); }

void CVKSceneRegister::RegisterAllScenes() {
    VK_LOG_ENTRY();
    // Static, so the factory stays alive for the program's whole life after this call hands it to
    // the scene manager.
    static CVKFormFactory formFactory;
    SceneManager* pSceneManager = SceneManager::GetInstance();
    pSceneManager->RegisterFormFactory(formFactory);
    for (const SceneRow& row : SCENE_TABLE) {
        pSceneManager->RegisterScene(String(*row.pSceneId), String(*row.pFormId), String(L""));
        // Before the scene's form exists, so that the visit is counted before the form hears it.
        pSceneManager->AddSceneEventListener(String(*row.pSceneId), CVKSceneVisits::GetInstance());
    }
}

void CVKSceneRegister::ForgetAllButCurrent() {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    // The history is cleared before the loop, so that a later back step cannot lead to a scene
    // whose form the loop destroys.
    pSceneManager->ClearSceneHistory();
    const SceneId current = pSceneManager->GetCurrentSceneId();
    for (const SceneRow& row : SCENE_TABLE) {
        const SceneId sceneId(*row.pSceneId);
        // Only live scenes other than the current one are destroyed. For example, with the sign-in
        // scene current and the profile scene alive, only the profile scene's form goes.
        if (sceneId != current && pSceneManager->IsSceneAlive(sceneId)) pSceneManager->DestroyScene(sceneId);
    }
}
