// The form manager's server replies: the completion of a request, one handler a
// request kind, failures and their follow-up, the checklist and the verification that
// ends a road, the profile pair's background half and the exchange log.
#include "CVKFormManager.h"

#include "CJXRequestCatalogue.h"
#include "CJXUtil.h"
#include "CVKAccountManager.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKAsyncCommunicateServer.h"
#include "CVKBaseForm.h"
#include "CVKCommunicateServer.h"
#include "CVKCountryGate.h"
#include "CVKFileBytes.h"
#include "CVKRequestTable.h"
#include "CVKSceneRegister.h"
#include "CVKSignInStore.h"
#include "FormManagerSupport.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"

#include <Sim/ReplyLimit.h>
#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/LongLong.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Wifi/WifiManager.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>
#include <string>

using namespace FormManagerSupport;
using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Ui::Scenes;

// ============================================================================
// Completion and failures
// ============================================================================

void CVKFormManager::OnCommunicateCompleted(EJXNetStatus status) {
    VK_LOG_ENTRY();
    CVKRequestOrigin::ReplyScope reply(__requestOrigin, CurrentPlace());
    __requestRunning = false;
    __replyInMemory = false;
    __receivedReply.clear();
    if (Repository() == nullptr || Util() == nullptr) return;
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    switch (status) {
        case EJXNET_STATUS_ABORTED: OnAborted(); break;
        case EJXNET_STATUS_FAILED: OnFailed(); break;
        case EJXNET_STATUS_SUCCESS: OnSucceeded(); break;
        default: break;
    }
    // The reply has been read (its words, its error): it does not stay in the data folder, unless
    // a screen reads it yet or the handler has sent a request that writes it anew.
    const CVKRequestTable::Row* pNow = CVKRequestTable::Find(__currentRequestKind);
    if (pRow != nullptr && !CVKRequestTable::IsReadByScreen(*pRow) &&
        !(__requestRunning && pNow != nullptr &&
          CVKRequestTable::ReplyPath(*pNow) == CVKRequestTable::ReplyPath(*pRow))) {
        CVKRequestTable::RemoveReply(*pRow);
    }
    if (__onRequestEnded) __onRequestEnded();
}

bool CVKFormManager::SwallowPairedError() {
    CVKAppRepository* pRepository = Repository();
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        // The other half of the pair has shown its error already.
        pRepository->SetGetUserInfoRunning(false);
        __pairedError = false;
        __pairedReply = false;
        return true;
    }
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    return false;
}

void CVKFormManager::ShowNetworkErrorPopup() {
    if (__pWifiManager == nullptr) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_ERROR, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
    } else if (!__pWifiManager->IsActivated() && !Repository()->IsSimCardAvailable()) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_NOT_AVAILABLE, EJX_ERROR_STATUS_WIFI_SETTINGS, String(), false);
    } else {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_ERROR, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
    }
}

bool CVKFormManager::IsSignOutRequest() const {
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    return pRow != nullptr && pRow->failure == CVKRequestTable::FAILURE_SIGN_OUT;
}

void CVKFormManager::OnAborted() {
    CVKAppRepository* pRepository = Repository();
    if (IsNewAccountsWebmailLookup()) {
        OnWebmailLookupFailed(IDS_NETWORK_ERROR);
        return;
    }
    // A password change that did not go through leaves the password as it was.
    if (__currentRequestKind == JX_RM_CPW) pRepository->SetChangePasswordTryPw(String());
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        pRepository->SetGetUserInfoRunning(false);
        __pairedError = false;
        return;
    }
    RemoveAllPopup();
    RemoveTokenReplies();
    if (IsSignOutRequest()) {
        // The sign-out did not reach the server (the local sign-out has happened).
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    ShowNetworkErrorPopup();
}

void CVKFormManager::RetryLegalText() {
    if (__pCommunicateServer == nullptr) return;
    CreateCommunicateServer(DataPath(JX_XML_FILE_PATH_TNC_CONTENTS));
    if (__pCommunicateServer == nullptr) return;
    if (__tncRetryLevel < 2) {
        // Level 1 asks for the country's default text, level 2 for the global one.
        ++__tncRetryLevel;
        __legalTextUrl.Clear();
        Started(__pCommunicateServer->StartGetTermsAndConditions(CVKRequestTable::LegalTextMode(__currentRequestKind),
                                                                 static_cast<int>(__tncRetryLevel), __legalTextUrl),
                "StartGetTermsAndConditions");
        return;
    }
    RemoveAllPopup();
    StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_NOT_AVAILABLE, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
}

bool CVKFormManager::TakeReceivedReply() {
    if (__pCommunicateServer == nullptr || !__pCommunicateServer->IsReceivedButNotStored()) return false;
    // What the servers did (a password changed, a profile saved, an account made, the terms
    // accepted, a sign-out) does not turn into a failure because a local write failed: these
    // handlers read their verdict from the reply received. The others fail as before: their
    // reply is read from its file later (a legal text, the profile), it only fetched something
    // (a country, a list), or it is the device's state that was not stored (a sign-in).
    switch (__currentRequestKind) {
        case JX_RM_TNC_UPDATE:
        case JX_RM_CPW:
        case JX_RM_MODIFY_USER_INFO:
        case JX_RM_TNC_CONFIRM_PW:
        case JX_RM_SIGN_UP_DEVICE:
        case JX_RM_CHECK_PLUS_MOBILE:
        case JX_RM_CHECK_EM_DUPLICATION:
        case JX_RM_CHECK_REAL_N:
        case JX_RM_DEL_AUTHTOKEN: break;
        default: return false;
    }
    AppLogException("[VKApp][VKFM] reply of %d not stored: decided from the reply received",
                    static_cast<int>(__currentRequestKind));
    __receivedReply = __pCommunicateServer->GetReceivedReply();
    __replyInMemory = true;
    return true;
}

String CVKFormManager::ReplyStringElement(const char* pFileName, const wchar_t* pName) {
    if (__replyInMemory) return CJXUtil::GetValueofXmlStringElementOfReply(__receivedReply, String(pName));
    const std::string path = Narrow(DataPath(pFileName));
    return Util()->GetValueofXmlStringElement(path.c_str(), String(pName));
}

bool CVKFormManager::ReplyIsXml(const char* pFileName) {
    if (__replyInMemory) return CJXUtil::IsXmlReply(__receivedReply);
    const std::string path = Narrow(DataPath(pFileName));
    return Util()->IsXmlFile(path.c_str());
}

void CVKFormManager::OnFailed() {
    if (TakeReceivedReply()) {
        OnSucceeded();
        return;
    }
    if (IsNewAccountsWebmailLookup()) {
        String code;
        String description;
        GetParsingNetErrorMsg(code, description);
        const String message = Util()->GetErrorPopupMsg(code);
        OnWebmailLookupFailed(message.IsEmpty() ? String(IDS_PROCESSING_FAILED) : message);
        return;
    }
    CVKAppRepository* pRepository = Repository();
    if (__currentRequestKind == JX_RM_CPW) pRepository->SetChangePasswordTryPw(String());
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    switch (pRow != nullptr ? pRow->failure : CVKRequestTable::FAILURE_SERVER_CODE) {
        case CVKRequestTable::FAILURE_LEGAL_TEXT: RetryLegalText(); return;
        case CVKRequestTable::FAILURE_SIGN_OUT:
            AppLog("[VKApp][VKFM] JX_RM_DEL_USER_DEVICE FAILED");
            RemoveAllPopup();
            // Not signed out at the server: the caller hears a failure.
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            return;
        case CVKRequestTable::FAILURE_PROCESSING:
            RemoveAllPopup();
            StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
            return;
        case CVKRequestTable::FAILURE_COUNTRY_ZONE: OnCountryZoneFailed(); return;
        case CVKRequestTable::FAILURE_SIGN_IN:
            RemoveTokenReplies();
            StartErrorInfoPopUP(IDS_TITLE, IDS_SIGN_IN_FAILED, EJX_ERROR_STATUS_GO_SIGN_IN, String(), false);
            return;
        case CVKRequestTable::FAILURE_SERVER_CODE: OnServerCodeFailure(); return;
    }
}

void CVKFormManager::OnCountryZoneFailed() {
    CVKAppRepository* pRepository = Repository();
    AppLog("[VKApp][VKFM] JX_RM_GET_MY_COUNTRYZONE FAILED");
    if (StateNow() != APP_CONTROL_STATE_SIGN_IN && StateNow() != APP_CONTROL_STATE_SIGN_UP) {
        RemoveAllPopup();
        pRepository->SetCountryZoneRequestByWifi(false);
        PostToSelf(JX_RM_TNC);
    } else if (pRepository->IsCountryZoneRequestByWifi()) {
        RemoveAllPopup();
        pRepository->SetCountryZoneRequestByWifi(false);
    } else {
        PostToSelf(JX_RM_GET_COUNTRY_LIST);
    }
}

void CVKFormManager::OnServerCodeFailure() {
    CVKAppRepository* pRepository = Repository();
    pRepository->SetCountryZoneRequestByWifi(false);
    if (SwallowPairedError()) return;
    RemoveAllPopup();
    __legalTextUrl.Clear();
    String code;
    String description;
    GetParsingNetErrorMsg(code, description);
    RemoveTokenReplies();
    AppLog("[VKApp][VKFM] server error code: %ls", code.GetPointer());
    const int category = pRepository->GetServiceCategory();
    if ((category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) &&
        CVKAccountManager::GetInstance() != nullptr && CVKAccountManager::GetInstance()->CheckUserNameExist() &&
        code == String(L"USR_3113")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_DEACTIVATED, EJX_ERROR_STATUS_SIGN_OUT_CLEANUP, String(), false);
        return;
    }
    const String message = Util()->GetErrorPopupMsg(code);
    if (message.IsEmpty()) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    if (code == String(L"USR_3117") || code == String(L"PRT_3011")) {
        // "Under NN ...": the age follows the first six characters.
        int age = 0;
        String digits;
        if (!IsFailed(description.SubString(6, 2, digits))) Integer::Parse(digits, age);  // unchanged when not a number
        pRepository->SetInfoPopupMessage(message, 70, 0, 1, age, 0, 0);
        StartErrorInfoPopUP(IDS_TITLE, message, EJX_ERROR_STATUS_CLOSE_APP, IDS_BUTTON_OK, true);
        return;
    }
    if (code == String(L"USR_3125") || code == String(L"USR_3112")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NOT_IN_COUNTRY, EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, IDS_BUTTON_OK, false);
        return;
    }
    StartErrorInfoPopUP(IDS_TITLE, message, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
}

void CVKFormManager::RemoveTokenReplies() {
    // Replies that carry tokens do not stay once they have been read.
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    if (pRow != nullptr && pRow->holdsTokens) Util()->RemoveReplyFile(pRow->pReplyJson);
}

// ============================================================================
// Replies, one handler a request kind
// ============================================================================

void CVKFormManager::OnSucceeded() {
    // Kinds without a row have no reply of their own.
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    if (pRow != nullptr && pRow->pOnReply != nullptr) (this->*pRow->pOnReply)();
}

void CVKFormManager::OnFirstChecklistReply() {
    AppLog("[VKApp][VKFM] Complete JX_RM_TNC");
    OnChecklistReply();
}

void CVKFormManager::OnChecklistReply() {
    const result parsed = __replyInMemory ? Util()->ParseXmlSetValuesOfReply(__receivedReply)
                                          : Util()->ParseXmlSetValues(String(JX_XML_FILE_PATH_FOR_TNC_MANDATORY));
    if (IsFailed(parsed)) {
        // A checklist that cannot be read says nothing about what is required:
        // the road stops here instead of signing the user in.
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    DoCheckList();
}

void CVKFormManager::OnSignInReply() {
    Util()->ParseJsonAndUpdateRegistry(JX_JSON_FILE_PATH_AUTHENTICATION);
    if (IsCurrentScene(ID_SCENE_PROFILE_CHECK_PASS_FORM)) {
        PostToSelf(JX_RM_TNC_CONFIRM_PW);
    } else if (Repository()->IsAddUserInformation()) {
        PostToSelf(JX_RM_GET_USER_INFO);
    }
}

void CVKFormManager::OnSignOutReply() {
    AppLog("[VKApp][VKFM]JX_RM_DEL_AUTHTOKEN");
    Repository()->SetServiceCategory(SERVICE_CATEGORY_SIGN_OUT);
    PostToSelf(JX_RM_DEL_USER_DEVICE);
}

void CVKFormManager::OnDeviceDeletedReply() {
    AppLog("[VKApp][VKFM] End JX_RM_DEL_USER_DEVICE");
    RemoveAllPopup();
    AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
}

void CVKFormManager::OnLegalTextReply() {
    switch (__currentRequestKind) {
        case JX_RM_TNC_GET_TAC:
            __tncRetryLevel = 0;
            AppLog("[VKApp][VKFM] OnCommunicateCompleted() JX_RM_TNC_GET_TAC");
            RemoveAllPopup();
            GoToLegalText(IDS_TITLE_TERMS);
            break;
        case JX_RM_TNC_GET_PERSONAL_INFO:
            AppLog("[VKApp][VKFM] OnCommunicateCompleted() JX_RM_TNC_GET_PERSONAL_INFO");
            RemoveAllPopup();
            GoToLegalText(IDS_TITLE_PERSONAL_INFO);
            break;
        default:  // the privacy policy
            RemoveAllPopup();
            __tncRetryLevel = 0;
            GoToLegalText(IDS_TITLE_PRIVACY_POLICY);
            break;
    }
}

void CVKFormManager::OnSpecialTermsReply() {
    __tncRetryLevel = 0;
    AppLog("[VKApp][VKFM] OnCommunicateCompleted() JX_RM_GET_SPECIAL_TERMS_FN");
    if (IsUserWhereAsked(ID_SCENE_WEBINFO_FORM)) {
        RemoveAllPopup();
        GoToLegalText(__specialTermsTitle);
    }
}

void CVKFormManager::GoToLegalText(const String& title) {
    std::unique_ptr<ArrayList> pArgs = NewTextList({title, DataPath(JX_XML_FILE_PATH_TNC_CONTENTS)});
    OpenReplyScreen(ID_SCENE_WEBINFO_FORM, pArgs.get());
}

bool CVKFormManager::IsUserWhereAsked(const wchar_t* pSceneId) const {
    const CVKRequestOrigin::Place current = CurrentPlace();
    if (__requestOrigin.IsUserThere(current)) return true;
    AppLog("[VKApp][VKFM] %ls not opened: asked on %ls, the user went to %ls", pSceneId,
           __requestOrigin.GetScene().GetPointer(), current.scene.GetPointer());
    return false;
}

bool CVKFormManager::IsOnTheUsersScreen(const wchar_t* pWhat) const {
    if (!__requestOrigin.IsLeft()) return true;
    AppLog("[VKApp][VKFM] %ls not shown: asked on %ls, the user went to %ls", pWhat,
           __requestOrigin.GetScene().GetPointer(), CurrentSceneId().GetPointer());
    return false;
}

bool CVKFormManager::MaySignIn() const {
    if (!__requestOrigin.IsLeft()) return true;
    AppLog("[VKApp][VKFM] no sign-in: asked on %ls, the user went to %ls", __requestOrigin.GetScene().GetPointer(),
           CurrentSceneId().GetPointer());
    return false;
}

void CVKFormManager::OpenReplyScreen(const wchar_t* pSceneId, const IList* pArgs) {
    if (IsUserWhereAsked(pSceneId)) GoForwardScene(pSceneId, pArgs);
}

void CVKFormManager::BackToReplyScreen(const wchar_t* pSceneId) {
    if (IsUserWhereAsked(pSceneId)) GoBackwardTo(pSceneId, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
}

void CVKFormManager::OnSpecialTermsList() {
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST");
    RemoveAllPopup();
    ArrayList displayNames(SingleObjectDeleter);
    ArrayList fileNames(SingleObjectDeleter);
    displayNames.Construct(10);
    fileNames.Construct(10);
    int count = 0;
    Util()->ParsingSpecialTermsData(String(JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST), count, &displayNames, &fileNames);
    const String* pFirstName = dynamic_cast<const String*>(displayNames.GetAt(0));
    AppLog("[VKApp][VKFM] count %d List %d item %ls", count, displayNames.GetCount(),
           pFirstName != nullptr ? pFirstName->GetPointer() : L"");
    if (count != 1) {
        OpenReplyScreen(ID_SCENE_SPECIAL_TERMS_FORM, nullptr);
        return;
    }
    // The only document opens without the list, after its own request.
    if (!IsUserWhereAsked(ID_SCENE_WEBINFO_FORM)) return;
    const String* pFile = dynamic_cast<const String*>(fileNames.GetAt(0));
    String file = pFile != nullptr ? *pFile : String();
    String title = pFirstName != nullptr ? *pFirstName : String();
    if (file.Contains(L"general.txt")) title = IDS_TITLE_TERMS;
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST %ls terms show", file.GetPointer());
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST %ls terms show", title.GetPointer());
    StartWatingPopUP();
    // Kept until the event has been handled: the platform passes the very list.
    __pSpecialTermsArgs = NewTextList({file, title});
    __requestOrigin.OnPosted(JX_RM_GET_SPECIAL_TERMS_FN);
    SendUserEvent(JX_RM_GET_SPECIAL_TERMS_FN, __pSpecialTermsArgs.get());
}

void CVKFormManager::OnConfirmPasswordReply() {
    CVKAppRepository* pRepository = Repository();
    AppLog("[VKApp][VKFM] JX_RM_TNC_CONFIRM_PW ");
    // Only a reply that says "true" confirms the password.
    if (ReplyStringElement(JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD, L"boolean") != String(L"true")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_INCORRECT_PASSWORD, EJX_ERROR_STATUS_NONE, IDS_BUTTON_OK, false);
        return;
    }
    const int category = pRepository->GetServiceCategory();
    if (category == SERVICE_CATEGORY_ACCOUNT_VERIFY || category == SERVICE_CATEGORY_ACCOUNT_MODIFY) {
        // Only whether the SIM decides the country counts here, not the gate's verdict: the
        // account exists already, so the checklist follows whether or not the service is
        // offered in the SIM's country (the gate refuses only a new sign-in or sign-up), and
        // without such a SIM the zone is asked for again even when one is known.
        if (CVKCountryGate::SimDecidesCountry()) {
            PostToSelf(JX_RM_TNC);
        } else {
            AppLog("[VKApp][VKFM] JX_RM_GET_MY_COUNTRYZONE");
            StartWatingPopUP();
            PostToSelf(JX_RM_GET_MY_COUNTRYZONE);
        }
    } else {
        pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
        PostToSelf(JX_RM_GET_USER_INFO);
    }
}

void CVKFormManager::OnResendEmailReply() {
    RemoveAllPopup();
    StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFICATION_MAIL_SENT, EJX_ERROR_STATUS_NONE, IDS_BUTTON_OK, false);
}

void CVKFormManager::OnSignUpFieldReply() {
    CVKAppRepository* pRepository = Repository();
    const int category = pRepository->GetServiceCategory();
    if (IsCurrentScene(ID_SCENE_PROFILE_CHECK_PASS_FORM) || pRepository->IsAddUserInformation() ||
        (category == SERVICE_CATEGORY_ACCOUNT_MODIFY && StateNow() != APP_CONTROL_STATE_SIGN_UP)) {
        RemoveAllPopup();
        OpenReplyScreen(ID_SCENE_PROFILE_FORM, nullptr);
    } else if (pRepository->IsSignupWithJX()) {
        // Joined with the answer of the maker's account application.
        AppLog("[VKApp][VKFM] Async Test");
        if (!__pairedReply) {
            __pairedReply = true;
            return;
        }
        __pairedReply = false;
        AppLog("[VKApp][VKFM] Async Test");
        RemoveAllPopup();
        OpenReplyScreen(ID_SCENE_SIGN_UP_MANDATORY_FORM, nullptr);
    } else {
        RemoveAllPopup();
        OpenReplyScreen(ID_SCENE_SIGN_UP_MANDATORY_FORM, nullptr);
    }
}

void CVKFormManager::OnSignUpDeviceReply() {
    CVKAppRepository* pRepository = Repository();
    AppLog("[VKApp][VKFM] JX_RM_SIGN_UP_DEVICE");
    if (!TakeNewAccount()) return;
    // The account exists: the road's screens follow wherever the user is.
    __requestOrigin.Settle();
    ForgetSignUpPassword();
    if (Util()->GetMccToISO3166_1() == String(L"kr") &&
        (pRepository->GetServiceCategory() != SERVICE_CATEGORY_SETUP_WIZARD || pRepository->GetRealNameVerify())) {
        PostToSelf(JX_RM_CHECK_REAL_N);
    } else {
        PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
    }
}

void CVKFormManager::OnCheckPlusMobileReply() {
    CVKAppRepository* pRepository = Repository();
    // Only a reply that names the new account counts as created.
    if (ReplyStringElement(JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE, L"string").IsEmpty()) {
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    // The account exists: the road's screens follow wherever the user is.
    __requestOrigin.Settle();
    ForgetSignUpPassword();
    if (pRepository->GetServiceCategory() != SERVICE_CATEGORY_SETUP_WIZARD) {
        if (!pRepository->IsSignupWithJX()) {
            PostToSelf(JX_RM_GET_EM_DOMAIN);
        } else if (TakeNewAccount()) {
            PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
        }
    } else if (pRepository->IsSignupWithJX() && pRepository->GetRealNameVerify()) {
        if (TakeNewAccount()) PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
    } else {
        __accountMade = true;
        RemoveAllPopup();
        OpenReplyScreen(ID_SCENE_WELLCOME_FORM, nullptr);
    }
}

bool CVKFormManager::TakeNewAccount() {
    CVKAppRepository* pRepository = Repository();
    const String userId = ReplyStringElement(JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE, L"string");
    if (userId.IsEmpty()) {
        // Only a reply that names the new account counts as created.
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return false;
    }
    pRepository->SetUserId(userId);
    pRepository->SetSignInTryId(pRepository->GetSignUpTryId());
    pRepository->SetSignInTryPw(pRepository->GetSignUpTryPw());
    return true;
}

void CVKFormManager::ForgetSignUpPassword() {
    // The account exists: neither the kept sign-up list nor the one the terms screen sent from
    // holds the password any longer.
    Repository()->ClearSignUpListPassword();
    if (CVKBaseForm* pForm = GetCurrentBaseForm()) pForm->ForgetSignUpPassword();
}

void CVKFormManager::OnChangePasswordReply() {
    CVKAppRepository* pRepository = Repository();
    AppLog("[VKApp][VKFM] Complete JX_RM_CPW");
    if (ReplyStringElement(JX_XML_FILE_PATH_CHANGE_PASSWORD, L"boolean") != String(L"true")) {
        // Changed only when the reply says so.
        pRepository->SetChangePasswordTryPw(String());
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    // The new password is the account's password from now on.
    pRepository->SetSignInTryPw(pRepository->GetChangePasswordTryPw());
    pRepository->SetChangePasswordTryPw(String());
    RemoveAllPopup();
    ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_PASSWORD_CHANGED));
    BackToReplyScreen(ID_SCENE_PROFILE_FORM);
}

void CVKFormManager::OnUserInfoReply() {
    AppLog("[VKApp][VKFM] JX_RM_GET_USER_INFO");
    // The user's record (names, birth date, address) stays in memory for the profile, not in a file.
    std::string record;
    if (IsFailed(CVKFileBytes::Read(DataPath(JX_XML_FILE_PATH_GET_USER_INFO), Sim::kMaxReplyBytes, record))) {
        AppLogException("[VKApp][VKFM] the user's record cannot be read");
    }
    Repository()->SetUserRecord(record);
    if (!__pairedReply) {
        __pairedReply = true;  // the sign-up field list has not arrived yet
        __pairedError = false;
        return;
    }
    AppLog("[VKApp][VKFM] Async Test");
    __pairedReply = false;
    __pairedError = false;
    Repository()->SetGetUserInfoRunning(false);
    RemoveAllPopup();
    OpenReplyScreen(ID_SCENE_PROFILE_FORM, nullptr);
}

void CVKFormManager::OnEmailDomainReply() {
    RemoveAllPopup();
    AppLog("[VKApp][VKFM] JX_RM_GET_EM_DOMAIN");
    const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_GET_EMAIL_DOMAIN));
    OpenEmailVerification(Util()->GetValueofXmlElement(path.c_str(), L"url"));
}

bool CVKFormManager::IsNewAccountsWebmailLookup() const {
    // Only a road whose account exists (made, or signed in on this road) has settled.
    return __currentRequestKind == JX_RM_GET_EM_DOMAIN && __requestOrigin.IsSettled();
}

void CVKFormManager::OnWebmailLookupFailed(const String& messageId) {
    // The account exists: the road goes on to its e-mail verification without the webmail
    // address, and never leaves the user on the screens that asked for the account. The error
    // shows only while the user is still on the road's own screen; its button goes on there.
    AppLogException("[VKApp][VKFM] the webmail address of the new account not found");
    if (__requestOrigin.IsOnTheRoadsScreen(CurrentPlace())) {
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, messageId, EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION_WITHOUT_WEBMAIL, String(),
                            false);
        return;
    }
    OpenEmailVerification(String());
}

void CVKFormManager::OpenEmailVerification(const String& url) {
    if (!IsCurrentScene(ID_SCENE_EMAIL_VERIFICATION_FORM)) {
        std::unique_ptr<ArrayList> pArgs(new (std::nothrow) ArrayList(SingleObjectDeleter));
        if (!pArgs || IsFailed(pArgs->Construct(10))) return;
        pArgs->Add(new Integer(0));
        pArgs->Add(new String(url));
        OpenReplyScreen(ID_SCENE_EMAIL_VERIFICATION_FORM, pArgs.get());
    } else {
        SceneManager* pSceneManager = SceneManager::GetInstance();
        Scene* pScene = pSceneManager->GetCurrentScene();
        if (pScene != nullptr && pScene->GetForm() != nullptr) pScene->GetForm()->SendUserEvent(1, nullptr);
    }
}

void CVKFormManager::OnCountryListReply() {
    RemoveAllPopup();
    AppLog("[VKApp][VKFM] JX_RM_GET_COUNTRY_LIST");
    OpenReplyScreen(ID_SCENE_COUNTRY_REGION_FORM, nullptr);
}

void CVKFormManager::OnModifyUserInfoReply() {
    CVKAppRepository* pRepository = Repository();
    const int category = pRepository->GetServiceCategory();
    RemoveAllPopup();
    // Saved only when the reply says so.
    if (ReplyStringElement(JX_XML_FILE_PATH_MODIFY_USER_INFO, L"boolean") != String(L"true")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    if (pRepository->IsAddUserInformation()) {
        DoVerification();
    } else if (category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
        ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SAVED));
        BackToReplyScreen(ID_SCENE_ACCOUNT_DETAIL_FORM);
    } else if (category == SERVICE_CATEGORY_ACCOUNT_MODIFY) {
        ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SAVED));
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
    }
}

void CVKFormManager::OnEmailDuplicationReply() {
    CVKAppRepository* pRepository = Repository();
    RemoveAllPopup();
    if (!ReplyIsXml(JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION)) {
        // Not an answer at all: the address is not taken as free.
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    const String value = ReplyStringElement(JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION, L"string");
    if (value.IsEmpty()) {
        AppLog("[VKApp][VKFM] Complete JX_RM_CHECK_EM_DUPLICATION");
        // The terms follow the sign-up screen only while the user is on it.
        if (!IsUserWhereAsked(ID_SCENE_TNC_FORM)) return;
        AppControlManager()->SetState(::APP_CONTROL_STATE_SIGN_UP);
        GoForwardScene(ID_SCENE_TNC_FORM, pRepository->GetSignUpList());
        return;
    }
    AppLog("[VKApp][VKFM] Success Complete JX_RM_CHECK_EM_DUPLICATION");
    if (pRepository->IsSignupWithJX()) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_EMAIL_REGISTERED_WITH_JX, EJX_ERROR_STATUS_SIGN_UP_WITH_JX_DATA,
                            IDS_BUTTON_OK, false);
    } else {
        StartErrorInfoPopUP(IDS_TITLE, IDS_ACCOUNT_EXISTS, EJX_ERROR_STATUS_CLOSE_APP, IDS_BUTTON_OK, false);
    }
}

void CVKFormManager::OnRealNameReply() {
    CVKAppRepository* pRepository = Repository();
    if (__requireNameCheck == String(L"Y")) {
        // The servers accepted the check the checklist asked for: the flag the checklist
        // wrote (and the signed-in state carries on) no longer holds.
        __requireNameCheck = L"N";
        WriteValidationFlags();
    }
    if (StateNow() == APP_CONTROL_STATE_SIGN_UP) {
        PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
        return;
    }
    if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_START_NOTI1) {
        const String notificationCase = pRepository->GetNotificationCase();
        AppLog("[VKApp][VKFM] SERVICE_CATEGORY_START_NOTI1 noticase : %ls", notificationCase.GetPointer());
        if (notificationCase.Contains(L"noti_tnc")) {
            StartWatingPopUP();
            PostToSelf(JX_RM_TNC_GET_TAC);
        } else if (notificationCase.Contains(L"noti_email")) {
            PostToSelf(JX_RM_GET_EM_DOMAIN);
        } else if (notificationCase.Contains(L"noti_profile")) {
            pRepository->SetAddUserInformation(true);
            PostToSelf(JX_RM_GET_USER_INFO);
        } else {
            Terminate();
        }
        return;
    }
    if (__requireTncAccepted == String(L"Y")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_TERMS_UPDATED, EJX_ERROR_STATUS_GO_TNC, String(), false);
        return;
    }
    if (!IsEmailVerification()) return;
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    const String userName =
        pAccounts != nullptr ? pAccounts->GetUserNameByAccountId(pAccounts->GetAccountId()) : String();
    const String loginId = RegistryValue(SECTION_USER_INFO, L"loginId");
    if (!userName.IsEmpty() && userName == loginId && StateNow() != APP_CONTROL_STATE_SIGN_IN) {
        DoVerification();
        return;
    }
    AppLog("[VKApp][VKFM] Configure : different em _d! JX_RM_SIGN_IN");
    if (MaySignIn()) PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
}

void CVKFormManager::OnCountryZoneReply() {
    CVKAppRepository* pRepository = Repository();
    CJXUtil* pUtil = Util();
    AppLog("[VKApp][VKFM] JX_RM_GET_MY_COUNTRYZONE");
    const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_GET_MY_COUNTRYZONE));
    const String country = pUtil->GetValueofXmlElement(path.c_str(), L"countryCode");
    const String mcc = pUtil->GetCountryCodeToMcc(country);
    if (!country.IsEmpty() && !pUtil->IsSeviceAvailabledMcc(mcc)) {
        pRepository->SetMyCountryZone(String());
        StartErrorInfoPopUP(IDS_TITLE, IDS_NOT_IN_COUNTRY, EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, IDS_BUTTON_OK, false);
        return;
    }
    pRepository->SetMyCountryZone(country);
    if (pRepository->IsCountryZoneRequestByWifi()) {
        RemoveAllPopup();
        pRepository->SetCountryZoneRequestByWifi(false);
        return;
    }
    const AppControlState state = StateNow();
    const int category = pRepository->GetServiceCategory();
    if (state == APP_CONTROL_STATE_SIGN_UP && !country.IsEmpty()) {
        if (category != SERVICE_CATEGORY_SETUP_WIZARD && country == String(L"KR") && !pRepository->IsSignupWithJX()) {
            RemoveAllPopup();
            StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFY_IDENTITY, EJX_ERROR_STATUS_GO_NAME_VALIDATION, String(), false);
        } else if (pRepository->IsSignupWithJX()) {
            StartAgreeCancelPopUP(IDS_SIGN_IN_WITH_DRAVIK, IDS_TITLE, EJX_ERROR_STATUS_JX_USER_INFO);
        } else if (category == SERVICE_CATEGORY_ACCOUNT_VERIFY || category == SERVICE_CATEGORY_ACCOUNT_MODIFY ||
                   category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
            PostToSelf(JX_RM_TNC);
        } else {
            PostToSelf(JX_RM_GET_SIGN_UP_FIELD);
        }
        return;
    }
    if (country.IsEmpty()) {
        if (state != APP_CONTROL_STATE_SIGN_IN && state != APP_CONTROL_STATE_SIGN_UP) {
            PostToSelf(JX_RM_TNC);
        } else {
            PostToSelf(JX_RM_GET_COUNTRY_LIST);
        }
        return;
    }
    PostToSelf(JX_RM_TNC);
}

void CVKFormManager::OnSignInEnded() {
    CVKAppRepository* pRepository = Repository();
    const EJXRequestMethodType kind = __currentRequestKind;
    if (kind == JX_RM_REG_USER_DEVICE) AppLog("[VKApp][VKFM] JX_RM_REG_USER_DEVICE");
    CVKRegistryAccess::Entries flags;
    AddValidationFlags(flags);
    switch (CVKSignInStore::Store(kind, flags)) {
        case CVKSignInStore::REPLY_UNREADABLE:
        case CVKSignInStore::ACCOUNT_STORE_UNREADABLE:
        case CVKSignInStore::ACCOUNT_NOT_SAVED:
        case CVKSignInStore::REGISTRY_NOT_WRITTEN:
            // Nothing half-signed-in stays. The caller hears the failure now; the user is
            // told before the program ends.
            RemoveAllPopup();
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), false);
            StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_TERMINATE, String(), false);
            return;
        case CVKSignInStore::SIGN_IN_STORED: break;
    }
    // The device is signed in: the road's screens follow wherever the user is.
    __requestOrigin.Settle();
    AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_IN);
    const AppControlState state = StateNow();
    const int category = pRepository->GetServiceCategory();
    if (state == APP_CONTROL_STATE_SIGN_UP) {
        AppLog("[VKApp][VKFM] IsSignupWithJX[%d]", pRepository->IsSignupWithJX() ? 1 : 0);
        if (category == SERVICE_CATEGORY_SETUP_WIZARD) {
            __accountMade = true;
            RemoveAllPopup();
            OpenReplyScreen(ID_SCENE_WELLCOME_FORM, nullptr);
        } else if (kind == JX_RM_AUTH_WITH_USER_DEVICE || pRepository->IsSignupWithJX()) {
            __accountMade = true;
            RemoveAllPopup();
            pRepository->SetEmailverfyFailBySignin(false);
            pRepository->SetEmailverfyFailBySignup(false);
            StartErrorInfoPopUP(IDS_TITLE, IDS_ACTIVATED, EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT, IDS_BUTTON_OK, false);
        } else {
            PostToSelf(JX_RM_GET_EM_DOMAIN);
        }
        return;
    }
    if (state == APP_CONTROL_STATE_SIGN_IN && category == SERVICE_CATEGORY_SETUP_WIZARD) {
        RemoveAllPopup();
        ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SIGNED_IN));
        if (kind == JX_RM_REG_USER_DEVICE) {
            // Answered with the map of the category the caller asked for, then the account detail.
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), false);
            pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
            OpenReplyScreen(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, nullptr);
        } else {
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
        }
        return;
    }
    RemoveAllPopup();
    DoVerification();
}

// ============================================================================
// Checklist and verification
// ============================================================================

void CVKFormManager::AddValidationFlags(CVKRegistryAccess::Entries& entries) const {
    CVKSignInStore::AddValidationFlags(entries, __requireTncAccepted, __requireNameCheck, __requireEmailValidation);
}

void CVKFormManager::WriteValidationFlags() {
    CVKRegistryAccess::Entries entries;
    AddValidationFlags(entries);
    CVKSignInStore::WriteUserInfo(entries);
}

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
    pRepository->SetEmailVerifyStatus(__requireEmailValidation != String(L"Y"));
    WriteValidationFlags();
}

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
    if (!IsEmailVerification()) return;
    AppLog("[VKApp][VKFM] DoCheckList() Is SignIned %d", pRepository->IsSignIned() ? 1 : 0);
    const AppControlState state = StateNow();
    if (!pRepository->IsSignIned() && (state == APP_CONTROL_STATE_SIGN_IN || state == APP_CONTROL_STATE_SIGN_UP) &&
        pRepository->GetServiceCategory() != SERVICE_CATEGORY_START_NOTI1) {
        if (MaySignIn()) PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
        return;
    }
    DoVerification();
}

bool CVKFormManager::IsEmailVerification() {
    VK_LOG_ENTRY();
    if (__requireEmailValidation != String(L"Y")) return true;
    AppLog("[VKApp][VKFM] IsemVerification() emValidation");
    CVKAppRepository* pRepository = Repository();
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
            pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
            OpenReplyScreen(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, nullptr);
            return;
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
    AppControlManager()->SendResultToAppControlManager(
        pRepository->GetAccessToken().IsEmpty() ? RESULT_CODE_FAILED : RESULT_CODE_SUCCESS, String(), true);
}

// ============================================================================
// Error codes, background replies and the exchange log
// ============================================================================

result CVKFormManager::GetParsingNetErrorMsg(String& code, String& description) {
    CJXUtil* pUtil = Util();
    if (pUtil == nullptr) return E_FAILURE;
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    if (pRow == nullptr) return E_FAILURE;
    return CVKRequestTable::ReadServerError(*pRow, *pUtil, code, description);
}

void CVKFormManager::OnAsyncCommunicateCompleted(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) {
    CVKRequestOrigin::ReplyScope reply(__requestOrigin, CurrentPlace());
    CVKAppRepository* pRepository = Repository();
    if (pRepository == nullptr || Util() == nullptr) return;
    if (status == EJXNET_STATUS_SUCCESS && kind == EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD) {
        AppLog("[VKApp][VKFM] EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD");
        if (!__pairedReply) {
            __pairedReply = true;  // the user-information reply has not arrived yet
            __pairedError = false;
            return;
        }
        AppLog("[VKApp][VKFM] Async Test");
        __pairedReply = false;
        __pairedError = false;
        pRepository->SetGetUserInfoRunning(false);
        RemoveAllPopup();
        OpenReplyScreen(ID_SCENE_PROFILE_FORM, nullptr);
        return;
    }
    if (status != EJXNET_STATUS_FAILED && status != EJXNET_STATUS_ABORTED) return;
    AppLog("[VKApp][VKFM]Async Error State %d", __pairedError ? 1 : 0);
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        pRepository->SetGetUserInfoRunning(false);
        __pairedReply = false;
        __pairedError = false;
        return;
    }
    RemoveAllPopup();
    if (status == EJXNET_STATUS_FAILED && kind == EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD) {
        __pairedError = true;
        String code;
        String description;
        const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN));
        if (Util()->IsXmlFile(path.c_str())) Util()->GetValueofXmlElementForNetError(path.c_str(), code, description);
        const String message = Util()->GetErrorPopupMsg(code);
        StartErrorInfoPopUP(IDS_TITLE, message.IsEmpty() ? String(IDS_PROCESSING_FAILED) : message,
                            EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    if (status == EJXNET_STATUS_FAILED) {
        // No response at all: the pair ends here, with the network error.
        pRepository->SetGetUserInfoRunning(false);
        __pairedReply = false;
        __pairedError = false;
        if (__pCommunicateServer != nullptr && __currentRequestKind == JX_RM_GET_USER_INFO && __requestRunning) {
            delete __pCommunicateServer;  // its reply could only wait for this one
            __pCommunicateServer = nullptr;
            __requestRunning = false;
        }
        ShowNetworkErrorPopup();
        return;
    }
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    ShowNetworkErrorPopup();
}

void CVKFormManager::ShowCommunicateServerLogFormat(bool success, bool async, const String& logCode,
                                                    long long startTicks, long long endTicks,
                                                    Tizen::Net::Http::HttpResponse* pResponse) {
    if (pResponse == nullptr) return;
    const wchar_t* pTag = async ? L"VKACS" : L"VKCS";
    const String caller = Repository() != nullptr ? Repository()->GetCallerAppId() : String();
    const String elapsed = LongLong::ToString(endTicks - startTicks);
    String version(L"HTTP/");
    version.Append(pResponse->GetVersion());
    String statusLine;
    statusLine.Append(static_cast<int>(pResponse->GetHttpStatusCode()));
    statusLine.Append(L" ");
    statusLine.Append(pResponse->GetStatusText());
    AppLog("[VKApp][%ls][%ls][%ls]svapi complete + %ls + %ls %ls", pTag, caller.GetPointer(), logCode.GetPointer(),
           elapsed.GetPointer(), version.GetPointer(), statusLine.GetPointer());
    if (success) return;
    String code;
    String description;
    GetParsingNetErrorMsg(code, description);
    AppLog("[VKApp][%ls][%ls]code: %ls, message: %ls", pTag, caller.GetPointer(), code.GetPointer(),
           description.GetPointer());
}
