// The form manager's checklist and verification: the terms checklist's answers kept (and
// written to the registry as the validation flags), what the checklist asks for before a
// sign-in, and the verification that ends a road for the category the caller asked for. See
// CVKFormManager.h.
#include "CVKFormManager.h"

#include "CJXUtil.h"
#include "CVKAccountManager.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKSceneRegister.h"
#include "CVKSignInStore.h"
#include "FormManagerSupport.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"

#include <Tizen/Base/Log.h>

using namespace FormManagerSupport;
using namespace Tizen::Base;

// Appends the terms, name-check and email-validation flags to the caller's entries through
// CVKSignInStore; the privacy answer is not among them, so it is never written to the registry.
void CVKFormManager::AddValidationFlags(CVKRegistryAccess::Entries& entries) const {
    CVKSignInStore::AddValidationFlags(entries, __requireTncAccepted, __requireNameCheck, __requireEmailValidation);
}

// Starts from an empty entry set, so only the validation flags reach WriteUserInfo here.
void CVKFormManager::WriteValidationFlags() {
    CVKRegistryAccess::Entries entries;
    AddValidationFlags(entries);
    CVKSignInStore::WriteUserInfo(entries);
}

// A null parameter changes nothing. The fields are copied before the repository is checked, so
// with no repository the answers are kept in memory but neither the repository nor the registry is
// updated.
void CVKFormManager::SetTncMandatoryParam(TncMandatoryParam* pParam) {
    VK_LOG_ENTRY();
    if (pParam == nullptr) return;
    CVKAppRepository* pRepository = Repository();
    __userCountryCode = pParam->userCountryCode;
    __mobileCountryCode = pParam->mobileCountryCode;
    __requireTncAccepted = pParam->requireTncAccepted;
    __privacyAccepted = pParam->privacyAccepted;
    __requireNameCheck = pParam->requireNameCheck;
    __requireEmailValidation = pParam->requireEmailValidation;
    __isAddInfomarion = pParam->isAddInfomarion;
    if (pRepository == nullptr) return;
    pRepository->SetAddUserInformation(__isAddInfomarion);
    pRepository->SetMccForUpdateCheck(__mobileCountryCode);
    pRepository->SetUserCountryCode(__userCountryCode);
    // Anything but "Y" counts as already verified: "N" or an empty value sets the status true, and
    // only "Y" sets it false.
    pRepository->SetEmailVerifyStatus(__requireEmailValidation != String(L"Y"));
    WriteValidationFlags();
}

// Asks for one thing at a time: name check, then terms or privacy, then email. Each of these shows
// its popup and returns, so a later step runs only once the earlier flags are no longer "Y".
void CVKFormManager::DoCheckList() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    if (__requireNameCheck == String(L"Y")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFY_IDENTITY, EJX_ERROR_STATUS_GO_NAME_VALIDATION, String(), false);
        return;
    }
    if (__requireTncAccepted == String(L"Y") || __privacyAccepted == String(L"Y")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_TERMS_UPDATED, EJX_ERROR_STATUS_GO_TNC, String(), false);
        return;
    }
    // IsEmailVerification has already shown its popup when it returns false.
    if (!IsEmailVerification()) return;
    AppLog("[VKApp][VKFM] DoCheckList() Is SignIned %d", pRepository->IsSignIned() ? 1 : 0);
    const AppControlState state = StateNow();
    // While the user is still signing in or signing up, verification waits. Authentication is
    // posted only if MaySignIn allows it, and otherwise nothing happens here. The START_NOTI1
    // category skips this wait and goes straight to verification.
    if (!pRepository->IsSignIned() && (state == APP_CONTROL_STATE_SIGN_IN || state == APP_CONTROL_STATE_SIGN_UP) &&
        pRepository->GetServiceCategory() != SERVICE_CATEGORY_START_NOTI1) {
        if (MaySignIn()) PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
        return;
    }
    DoVerification();
}

// Returns true only when email validation is not required; otherwise it shows a popup and returns
// false.
bool CVKFormManager::IsEmailVerification() {
    VK_LOG_ENTRY();
    if (__requireEmailValidation != String(L"Y")) return true;
    AppLog("[VKApp][VKFM] IsemVerification() emValidation");
    CVKAppRepository* pRepository = Repository();
    // In the skip case the flag is cleared before the terminating popup, so a later call shows the
    // email-verification popup instead.
    if (pRepository->IsSkipCase()) {
        RemoveAllPopup();
        pRepository->SetSkipCase(false);
        StartErrorInfoPopUP(IDS_TITLE, IDS_EMAIL_NOT_VERIFIED, EJX_ERROR_STATUS_TERMINATE, IDS_BUTTON_OK, false);
    } else {
        StartErrorInfoPopUP(IDS_TITLE, IDS_EMAIL_NOT_VERIFIED, EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION, IDS_BUTTON_OK,
                            false);
    }
    return false;
}

void CVKFormManager::DoVerification() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    const int category = pRepository->GetServiceCategory();
    // An earlier email-verification failure takes precedence over the category. Both failure flags
    // are cleared together, so the "activated" popup appears once.
    if (pRepository->IsEmailVerifyFailBySignin() || pRepository->IsEmailVerifyFailBySignup()) {
        RemoveAllPopup();
        pRepository->SetEmailverfyFailBySignin(false);
        pRepository->SetEmailverfyFailBySignup(false);
        StartErrorInfoPopUP(IDS_TITLE, IDS_ACTIVATED, EJX_ERROR_STATUS_EMAIL_VERIFIED, IDS_BUTTON_OK, false);
        return;
    }
    switch (category) {
        case SERVICE_CATEGORY_ACCOUNT_VERIFY:
            RemoveAllPopup();
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
            return;
        case SERVICE_CATEGORY_ACCOUNT_MODIFY:
            AppLog("[VKApp][VKFM] ACCOUNT_DETAIL em Verification checked");
            // In the profile-check state the user id is reloaded from the registry before user
            // info is requested. Any other state ends the call with a failed result.
            if (StateNow() == APP_CONTROL_STATE_PROFILE_CHECK) {
                pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
                PostToSelf(JX_RM_GET_USER_INFO);
            } else {
                RemoveAllPopup();
                AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            }
            return;
        case SERVICE_CATEGORY_ACCOUNT_ADD:
        case SERVICE_CATEGORY_START_RESIGN_IN:
            if (StateNow() == APP_CONTROL_STATE_SIGN_IN || IsCurrentScene(ID_SCENE_SIGN_IN_FORM) ||
                IsCurrentScene(ID_SCENE_TNC_FORM)) {
                ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SIGNED_IN));
            }
            // The account-add caller gets its account id: answered before the category changes.
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), false);
            // The category changes after the result is sent, so a later call to DoVerification
            // lands in the detail-front case.
            pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
            OpenReplyScreen(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, nullptr);
            return;
        // If the detail form is on screen, nothing is sent. If it is lower in the stack, the app
        // returns to it. Otherwise the call falls through to the final result.
        case SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT:
        case SERVICE_CATEGORY_ACCOUNT_DETAIL:
            RemoveAllPopup();
            if (IsCurrentScene(ID_SCENE_ACCOUNT_DETAIL_FORM)) {
                AppLog("[VKApp][VKFM] ACCOUNT_DETAIL Verification checked");
                return;
            }
            if (IsSceneAlive(ID_SCENE_ACCOUNT_DETAIL_FORM)) {
                BackToReplyScreen(ID_SCENE_ACCOUNT_DETAIL_FORM);
                return;
            }
            break;
        default: break;
    }
    // Default categories and detail categories that fell through end here. The result is success
    // when an access token exists and failure when it is empty.
    AppControlManager()->SendResultToAppControlManager(
        pRepository->GetAccessToken().IsEmpty() ? RESULT_CODE_FAILED : RESULT_CODE_SUCCESS, String(), true);
}
