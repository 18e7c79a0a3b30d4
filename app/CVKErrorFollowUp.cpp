// The follow-up of a closed error popup (see CVKErrorFollowUp.h).
#include "CVKErrorFollowUp.h"

#include "CVKAccountManager.h"
#include "CVKFormManager.h"
#include "CVKSceneRegister.h"
#include "CVKSignInState.h"
#include "FormManagerSupport.h"
#include "ServiceCategory.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/Base/Log.h>

using namespace FormManagerSupport;
using namespace Tizen::App;
using namespace Tizen::Ui::Scenes;

namespace {

// The account-detail front and the account-detail categories count alike, both for CloseApp and
// for OnEmailVerified's return to the detail.
bool IsAccountDetailCategory(int category) {
    return category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL;
}

}  // namespace

// Holds a reference, so the form manager must outlive this object. Every action goes through it,
// including writes to its __errorStatus and __pairedReply fields.
CVKErrorFollowUp::CVKErrorFollowUp(CVKFormManager& formManager) : __formManager(formManager) {}

// Does nothing without a repository. Example: GO_NAME_VALIDATION outside the setup wizard opens
// the name-validation scene. Inside the wizard it goes back to the wizard scene if that scene is
// alive, and otherwise ends the program.
void CVKErrorFollowUp::Run(EJXERRORStatus status) {
    CVKAppRepository* pRepository = Repository();
    if (pRepository == nullptr) return;
    const int category = pRepository->GetServiceCategory();
    switch (status) {
        case EJX_ERROR_STATUS_EMAIL_VERIFIED:
        case EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT: OnEmailVerified(status, *pRepository); break;
        case EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION:
            BackToWizardOr(category != SERVICE_CATEGORY_SETUP_WIZARD, &CVKErrorFollowUp::ToEmailVerification);
            break;
        case EJX_ERROR_STATUS_GO_TNC:
            AppLog("[VKApp][VKFM] DoCheckList() JX_RM_TNC_GET_TAC");
            // The terms request status is set to 1 before the terms scene opens.
            pRepository->SetTnCSendRequestStatus(1);
            __formManager.GoForwardScene(ID_SCENE_TNC_FORM, nullptr);
            break;
        case EJX_ERROR_STATUS_GET_USER_INFO:
            // The waiting popup goes up first. The user-info request itself runs later, when the
            // posted JX_RM_GET_USER_INFO is handled.
            __formManager.StartWatingPopUP();
            __formManager.PostToSelf(JX_RM_GET_USER_INFO);
            break;
        case EJX_ERROR_STATUS_GO_NAME_VALIDATION:
            BackToWizardOr(category != SERVICE_CATEGORY_SETUP_WIZARD, &CVKErrorFollowUp::ToNameValidation);
            break;
        case EJX_ERROR_STATUS_JX_USER_INFO: AskAccountApplication(*pRepository); break;
        case EJX_ERROR_STATUS_GO_JX_WITH_SIGNIN:
            __formManager.RemoveAllPopup();
            // Popups are removed and the stored status is reset to none before the scene moves.
            __formManager.__errorStatus = EJX_ERROR_STATUS_NONE;
            __formManager.GoForwardScene(ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM, nullptr);
            break;
        case EJX_ERROR_STATUS_TERMINATE:
        case EJX_ERROR_STATUS_DEACTIVATED: __formManager.Terminate(); break;
        case EJX_ERROR_STATUS_BACK_TO_SIGN_INUP: BackToSignInUp(); break;
        case EJX_ERROR_STATUS_SIGN_OUT_CLEANUP: SignOutCleanup(); break;
        case EJX_ERROR_STATUS_WIFI_SETTINGS: OpenWifiSettings(); break;
        case EJX_ERROR_STATUS_GO_SIGN_IN: ToSignIn(*pRepository); break;
        case EJX_ERROR_STATUS_CLOSE_APP: CloseApp(category); break;
        case EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION_WITHOUT_WEBMAIL:
            __formManager.OpenEmailVerification(String());
            break;
        default: break;  // none, 6, 10 and unknown values
    }
}

// Runs three steps in order. First it broadcasts and notifies when the status is
// EMAIL_VERIFIED_RESULT or the verification scene is current. Next, a plain EMAIL_VERIFIED returns
// to a live account detail. Otherwise the caller is answered. Example: EMAIL_VERIFIED_RESULT with
// an access token notifies, answers success without ending and opens the account detail front;
// without a token it answers failed and ends.
void CVKErrorFollowUp::OnEmailVerified(EJXERRORStatus status, CVKAppRepository& repository) {
    const int category = repository.GetServiceCategory();
    if (status == EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT || IsCurrentScene(ID_SCENE_EMAIL_VERIFICATION_FORM)) {
        if (AppControlManager() != nullptr) AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_EMAIL_VALIDATION);
        repository.SetNotificationCase(L"email_success");
        __formManager.StartNoti();
    }
    if (status == EJX_ERROR_STATUS_EMAIL_VERIFIED && IsAccountDetailCategory(category) &&
        IsSceneAlive(ID_SCENE_ACCOUNT_DETAIL_FORM)) {
        __formManager.GoBackwardTo(ID_SCENE_ACCOUNT_DETAIL_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
        return;
    }
    if (!repository.GetAccessToken().IsEmpty()) {
        // The caller's map is the one of the category it asked for; the account
        // detail follows.
        if (AppControlManager() != nullptr) {
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), false);
        }
        repository.SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
        __formManager.GoForwardScene(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, nullptr);
    } else if (AppControlManager() != nullptr) {
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
    }
}

// Inside the wizard with no live wizard scene there is no landing scene to return to, so the
// program ends.
void CVKErrorFollowUp::BackToWizardOr(bool notInWizard, void (CVKErrorFollowUp::*pOutsideWizard)()) {
    // In the setup wizard the step goes back to the wizard's landing scene instead.
    if (notInWizard) {
        (this->*pOutsideWizard)();
    } else if (IsSceneAlive(ID_SCENE_SIGN_INUP_WIZARD_FORM)) {
        __formManager.GoBackwardTo(ID_SCENE_SIGN_INUP_WIZARD_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
    } else {
        __formManager.Terminate();
    }
}

void CVKErrorFollowUp::ToEmailVerification() {
    __formManager.StartWatingPopUP();
    __formManager.PostToSelf(JX_RM_GET_EM_DOMAIN);
}

void CVKErrorFollowUp::ToNameValidation() { __formManager.GoForwardScene(ID_SCENE_NAME_VALIDATION_WEB_FORM, nullptr); }

// The waiting popup and the account app control come first. The reply flag and selected country
// are then reset before JX_RM_GET_SIGN_UP_FIELD is posted.
void CVKErrorFollowUp::AskAccountApplication(CVKAppRepository& repository) {
    __formManager.StartWatingPopUP();
    __formManager.LaunchAppControl();
    __formManager.__pairedReply = false;
    repository.SetSelectedCountryCode(String());
    __formManager.PostToSelf(JX_RM_GET_SIGN_UP_FIELD);
}

void CVKErrorFollowUp::BackToSignInUp() {
    // Nothing happens when either sign-in/up scene is already current. Below, the plain scene is
    // preferred over the wizard scene when both are alive, and with neither the program ends.
    if (IsCurrentScene(ID_SCENE_SIGN_INUP_FORM) || IsCurrentScene(ID_SCENE_SIGN_INUP_WIZARD_FORM)) return;
    if (IsSceneAlive(ID_SCENE_SIGN_INUP_FORM)) {
        __formManager.GoBackwardTo(ID_SCENE_SIGN_INUP_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
    } else if (IsSceneAlive(ID_SCENE_SIGN_INUP_WIZARD_FORM)) {
        __formManager.GoBackwardTo(ID_SCENE_SIGN_INUP_WIZARD_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
    } else {
        __formManager.Terminate();
    }
}

void CVKErrorFollowUp::SignOutCleanup() {
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    // Each step stops the chain on failure. If the account cannot be deleted, the registry file
    // and user files stay and the caller is not answered.
    if (pAccounts == nullptr || IsFailed(pAccounts->DeleteAccount())) {
        AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - DeleteAccount (Account Manager) Failed!");
        return;
    }
    if (IsFailed(Util()->RegistryRemove(CVKRegistryAccess::FILE_NAME))) {
        AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - RegistryRemove Failed!");
        return;
    }
    // Only after the local data is removed are the other applications told SignOut and the caller
    // answered failed with the end.
    CVKSignInState::RemoveUserFiles(App::GetInstance()->GetAppDataPath());
    if (AppControlManager() != nullptr) {
        AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT);
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
    }
}

void CVKErrorFollowUp::OpenWifiSettings() {
    std::unique_ptr<AppControl> pControl(AppManager::FindAppControlN(String(WIFI_SETTINGS_APP_ID), String()));
    // When the Wi-Fi settings control is not found, nothing happens and nothing is logged.
    if (!pControl) return;
    // The form manager is passed as the start's listener.
    const result r = pControl->Start(nullptr, nullptr, nullptr, &__formManager);
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
}

void CVKErrorFollowUp::ToSignIn(CVKAppRepository& repository) {
    // A current sign-in scene stays as it is, and a live one is returned to with a fade.
    if (IsCurrentScene(ID_SCENE_SIGN_IN_FORM)) return;
    if (IsSceneAlive(ID_SCENE_SIGN_IN_FORM)) {
        __formManager.GoBackwardTo(ID_SCENE_SIGN_IN_FORM, SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT);
        return;
    }
    // Otherwise a new sign-in scene opens alone, with the last sign-in id as its only argument.
    // The list is freed when this method returns.
    std::unique_ptr<ArrayList> pList = NewTextList({repository.GetSignInTryId()});
    __formManager.GoForwardToSignInAlone(pList.get());
}

// On any other scene this status is dropped without effect.
void CVKErrorFollowUp::CloseApp(int category) {
    // Ends the program only on a notification screen or the caller's account detail.
    if (IsCurrentScene(ID_SCENE_TEMP_PROFILE_FORM) || IsCurrentScene(ID_SCENE_TEMP_EMAIL_FORM) ||
        (IsAccountDetailCategory(category) && IsCurrentScene(ID_SCENE_ACCOUNT_DETAIL_FORM))) {
        __formManager.Terminate();
    }
}
