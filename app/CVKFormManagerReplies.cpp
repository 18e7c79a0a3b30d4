// The form manager's server replies: the completion of a request, one handler a request
// kind, the profile pair's background half and the exchange log. A request's failures are
// in CVKFormManagerFailures.cpp, the checklist and the verification that ends a road in
// CVKFormManagerVerification.cpp.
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
#include "CVKReplyFolder.h"
#include "CVKRequestTable.h"
#include "CVKSceneRegister.h"
#include "CVKSignInStore.h"
#include "FormManagerSupport.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"

#include <Sim/ReplyLimit.h>
#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/HashMap.h>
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

namespace {

// The caller's message when the device's state cannot be read or written.
const wchar_t* const MESSAGE_PROCESSING_FAILED = L"Processing Failed";

}  // namespace

// ============================================================================
// Completion
// ============================================================================

void CVKFormManager::OnCommunicateCompleted(EJXNetStatus status) {
    // Ends a synchronous request. It clears the running and in-memory reply state and hands the
    // status to OnAborted, OnFailed or OnSucceeded. It then removes the request's reply file when
    // nothing still needs it, and calls __onRequestEnded last. Every request-kind handler named in
    // the request table runs from here, inside the reply scope built on the next line.
    VK_LOG_ENTRY();
    // The scope object lives until this method returns, so every handler dispatched below, the
    // reply-file removal and the end callback all run while it exists.
    CVKRequestOrigin::ReplyScope reply(__requestOrigin, CurrentPlace());
    // Cleared before dispatch, because a handler that posts a follow-up request may set
    // __requestRunning again. The removal check below reads that flag to keep a reply the new
    // request writes.
    __requestRunning = false;
    // An in-memory reply left from an earlier request must not be read for this one; only
    // TakeReceivedReply, on the failure path, sets it again.
    __replyInMemory = false;
    __receivedReply.clear();
    // Without the repository or the helper nothing is dispatched, no reply file is removed and
    // __onRequestEnded is not called.
    if (Repository() == nullptr || Util() == nullptr) return;
    // The finished request's row is taken before the handlers run. pNow is looked up again after
    // them, and the two are compared because a handler can leave another request kind current.
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    // Any status other than these three dispatches nothing, but the reply-file step below still
    // runs.
    switch (status) {
        case EJXNET_STATUS_ABORTED: OnAborted(); break;
        case EJXNET_STATUS_FAILED: OnFailed(); break;
        case EJXNET_STATUS_SUCCESS: OnSucceeded(); break;
        default: break;
    }
    // The reply has been read (its words, its error): it does not stay in the data folder, unless
    // a screen reads it yet or the handler has sent a request that writes it anew.
    const CVKRequestTable::Row* pNow = CVKRequestTable::Find(__currentRequestKind);
    // The file stays when a screen reads it, when it is the sign-in reply SignOutUnstoredSignIn
    // chose to keep, or when the new current request has the same reply path. For example, with
    // request A finished and request B running whose ReplyPath equals A's, the third test is
    // false, so A's file is left.
    if (pRow != nullptr && !CVKRequestTable::IsReadByScreen(*pRow) &&
        !(__signInReplyKept && pRow->kind == JX_RM_AUTH_WITH_USER_DEVICE) &&
        !(__requestRunning && pNow != nullptr &&
          CVKRequestTable::ReplyPath(*pNow) == CVKRequestTable::ReplyPath(*pRow))) {
        // Removal goes by the finished row pRow, never by pNow.
        CVKRequestTable::RemoveReply(*pRow);
    }
    // Called last, after any follow-up request has started, and only when a callback has been set.
    if (__onRequestEnded) __onRequestEnded();
}

// The handlers that check for "true" or read a user id go through here. The value comes from the
// copy TakeReceivedReply kept in memory when that copy is set, and otherwise from the reply file
// under ReplyPath, so both sources answer the same question.
String CVKFormManager::ReplyStringElement(const char* pFileName, const wchar_t* pName) {
    if (__replyInMemory) return CJXUtil::GetValueofXmlStringElementOfReply(__receivedReply, String(pName));
    const std::string path = Narrow(ReplyPath(pFileName));
    return Util()->GetValueofXmlStringElement(path.c_str(), String(pName));
}

// Uses the same choice of source as ReplyStringElement, here to ask whether the reply is XML at
// all.
bool CVKFormManager::ReplyIsXml(const char* pFileName) {
    if (__replyInMemory) return CJXUtil::IsXmlReply(__receivedReply);
    const std::string path = Narrow(ReplyPath(pFileName));
    return Util()->IsXmlFile(path.c_str());
}

// ============================================================================
// Replies, one handler a request kind
// ============================================================================

void CVKFormManager::OnSucceeded() {
    // Kinds without a row have no reply of their own.
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    // Calls the row's member-function handler on this object. A row without a handler makes a
    // success do nothing.
    if (pRow != nullptr && pRow->pOnReply != nullptr) (this->*pRow->pOnReply)();
}

// The first checklist request only adds a log line and then shares OnChecklistReply.
void CVKFormManager::OnFirstChecklistReply() {
    AppLog("[VKApp][VKFM] Complete JX_RM_TNC");
    OnChecklistReply();
}

void CVKFormManager::OnChecklistReply() {
    // The in-memory copy is parsed when there is one. Otherwise the file at the
    // mandatory-checklist path is parsed directly, not through ReplyPath.
    const result parsed = __replyInMemory ? Util()->ParseXmlSetValuesOfReply(__receivedReply)
                                          : Util()->ParseXmlSetValues(String(JX_XML_FILE_PATH_FOR_TNC_MANDATORY));
    if (IsFailed(parsed)) {
        // A checklist that cannot be read says nothing about what is required:
        // the road stops here instead of signing the user in.
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    // Reached only when the checklist parsed without failure.
    DoCheckList();
}

void CVKFormManager::OnSignInReply() {
    // The authentication reply goes into the registry before any follow-up is posted.
    // OnConfirmPasswordReply later reads userId from that registry section.
    Util()->ParseJsonAndUpdateRegistry(JX_JSON_FILE_PATH_AUTHENTICATION);
    // On the password-check screen the password confirmation follows. Otherwise, while profile
    // details are being added, the user information is fetched. In any other case nothing more is
    // posted.
    if (IsCurrentScene(ID_SCENE_PROFILE_CHECK_PASS_FORM)) {
        PostToSelf(JX_RM_TNC_CONFIRM_PW);
    } else if (Repository()->IsAddUserInformation()) {
        PostToSelf(JX_RM_GET_USER_INFO);
    }
}

void CVKFormManager::OnSignOutReply() {
    // First step of the server sign-out. After the token deletion, the category becomes sign-out
    // and the device deletion is posted; OnDeviceDeletedReply finishes the pair.
    AppLog("[VKApp][VKFM]JX_RM_DEL_AUTHTOKEN");
    Repository()->SetServiceCategory(SERVICE_CATEGORY_SIGN_OUT);
    PostToSelf(JX_RM_DEL_USER_DEVICE);
}

void CVKFormManager::OnDeviceDeletedReply() {
    AppLog("[VKApp][VKFM] End JX_RM_DEL_USER_DEVICE");
    RemoveAllPopup();
    // The caller hears success only after both steps. A failed or aborted sign-out row is answered
    // with RESULT_CODE_FAILED by OnFailed or OnAborted instead.
    AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
}

void CVKFormManager::OnLegalTextReply() {
    // The terms and the privacy policy reset the legal-text retry level, but the
    // personal-information text does not. Any kind other than the two named ones is shown under
    // the privacy-policy title.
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
    // The retry level is reset even when the document is not opened because the user has moved on.
    __tncRetryLevel = 0;
    AppLog("[VKApp][VKFM] OnCommunicateCompleted() JX_RM_GET_SPECIAL_TERMS_FN");
    if (IsUserWhereAsked(ID_SCENE_WEBINFO_FORM)) {
        RemoveAllPopup();
        GoToLegalText(__specialTermsTitle);
    }
}

void CVKFormManager::GoToLegalText(const String& title) {
    // The legal-text screen receives two strings: the title, then the path of the contents reply
    // file.
    std::unique_ptr<ArrayList> pArgs = NewTextList({title, ReplyPath(JX_XML_FILE_PATH_TNC_CONTENTS)});
    OpenReplyScreen(ID_SCENE_WEBINFO_FORM, pArgs.get());
}

// Returns true when the request's origin says the user is still where the request was made.
// Otherwise it logs the scene asked for, the origin scene and the current scene, and returns false
// so the caller opens nothing.
bool CVKFormManager::IsUserWhereAsked(const wchar_t* pSceneId) const {
    const CVKRequestOrigin::Place current = CurrentPlace();
    if (__requestOrigin.IsUserThere(current)) return true;
    AppLog("[VKApp][VKFM] %ls not opened: asked on %ls, the user went to %ls", pSceneId,
           __requestOrigin.GetScene().GetPointer(), current.scene.GetPointer());
    return false;
}

bool CVKFormManager::IsOnTheUsersScreen(const wchar_t* pWhat) const {
    // True while the user has not left the screen the request came from. MaySignIn below makes the
    // same test with a different log line.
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
    // Moves forward only while the user is still where the request was asked; otherwise the reply
    // opens no screen.
    if (IsUserWhereAsked(pSceneId)) GoForwardScene(pSceneId, pArgs);
}

void CVKFormManager::BackToReplyScreen(const wchar_t* pSceneId) {
    // Goes back without animation, under the same condition as OpenReplyScreen.
    if (IsUserWhereAsked(pSceneId)) GoBackwardTo(pSceneId, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
}

void CVKFormManager::OnSpecialTermsList() {
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST");
    RemoveAllPopup();
    // Both lists own their strings, and the deleter frees them when the lists go out of scope.
    ArrayList displayNames(SingleObjectDeleter);
    ArrayList fileNames(SingleObjectDeleter);
    displayNames.Construct(10);
    fileNames.Construct(10);
    int count = 0;
    // Fills the parallel display-name and file-name lists and the document count from the
    // special-terms list reply.
    Util()->ParsingSpecialTermsData(String(JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST), count, &displayNames, &fileNames);
    const String* pFirstName = dynamic_cast<const String*>(displayNames.GetAt(0));
    AppLog("[VKApp][VKFM] count %d List %d item %ls", count, displayNames.GetCount(),
           pFirstName != nullptr ? pFirstName->GetPointer() : L"");
    // Any count other than one, zero included, opens the list screen.
    if (count != 1) {
        OpenReplyScreen(ID_SCENE_SPECIAL_TERMS_FORM, nullptr);
        return;
    }
    // The only document opens without the list, after its own request.
    if (!IsUserWhereAsked(ID_SCENE_WEBINFO_FORM)) return;
    const String* pFile = dynamic_cast<const String*>(fileNames.GetAt(0));
    String file = pFile != nullptr ? *pFile : String();
    String title = pFirstName != nullptr ? *pFirstName : String();
    // A file whose name contains general.txt is shown under the terms title instead of its listed
    // name.
    if (file.Contains(L"general.txt")) title = IDS_TITLE_TERMS;
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST %ls terms show", file.GetPointer());
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST %ls terms show", title.GetPointer());
    // The waiting popup stays until the document's own request completes; OnSpecialTermsReply
    // removes it only when it opens the document.
    StartWatingPopUP();
    // Kept until the event has been handled: the platform passes the very list.
    __pSpecialTermsArgs = NewTextList({file, title});
    // The origin is recorded for the document's request before the event is sent, so the reply is
    // later judged against the screen it came from.
    __requestOrigin.OnPosted(JX_RM_GET_SPECIAL_TERMS_FN);
    SendUserEvent(JX_RM_GET_SPECIAL_TERMS_FN, __pSpecialTermsArgs.get());
}

void CVKFormManager::OnConfirmPasswordReply() {
    CVKAppRepository* pRepository = Repository();
    AppLog("[VKApp][VKFM] JX_RM_TNC_CONFIRM_PW ");
    // Only a reply that says "true" confirms the password.
    if (ReplyStringElement(JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD, L"boolean") != String(L"true")) {
        // Any other answer, an empty or unreadable one included, is treated as a wrong password.
        StartErrorInfoPopUP(IDS_TITLE, IDS_INCORRECT_PASSWORD, EJX_ERROR_STATUS_NONE, IDS_BUTTON_OK, false);
        return;
    }
    const int category = pRepository->GetServiceCategory();
    // Account verification and modification continue toward the checklist. Every other category
    // fetches the user information after taking the user id from the registry.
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
    // A resend answer only tells the user that the mail was sent.
    RemoveAllPopup();
    StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFICATION_MAIL_SENT, EJX_ERROR_STATUS_NONE, IDS_BUTTON_OK, false);
}

void CVKFormManager::OnSignUpFieldReply() {
    CVKAppRepository* pRepository = Repository();
    const int category = pRepository->GetServiceCategory();
    // The profile screen opens in three cases: on the password-check screen, while profile details
    // are being added, or in account modification outside sign-up. A sign-up joined with the other
    // application waits for its paired reply. Any other sign-up opens the mandatory form.
    if (IsCurrentScene(ID_SCENE_PROFILE_CHECK_PASS_FORM) || pRepository->IsAddUserInformation() ||
        (category == SERVICE_CATEGORY_ACCOUNT_MODIFY && StateNow() != APP_CONTROL_STATE_SIGN_UP)) {
        RemoveAllPopup();
        OpenReplyScreen(ID_SCENE_PROFILE_FORM, nullptr);
    } else if (pRepository->IsSignupWithJX()) {
        // Joined with the answer of the maker's account application.
        AppLog("[VKApp][VKFM] Async Test");
        // The first of the two replies to arrive only sets the flag and returns. The second finds
        // it true, resets it to false and opens the form, so the form opens once, after both
        // halves.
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
    // When the reply names no account, TakeNewAccount has already shown the failure.
    if (!TakeNewAccount()) return;
    // The account exists: the road's screens follow wherever the user is.
    __requestOrigin.Settle();
    ForgetSignUpPassword();
    // With a Korean MCC, the real-name check comes first, except in the setup wizard without
    // real-name verification. Otherwise the device signs in straight away.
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
        // This branch sets __accountMade without TakeNewAccount, so no user id or sign-in try
        // values are stored here.
        __accountMade = true;
        RemoveAllPopup();
        OpenReplyScreen(ID_SCENE_WELLCOME_FORM, nullptr);
    }
}

bool CVKFormManager::TakeNewAccount() {
    CVKAppRepository* pRepository = Repository();
    // Reads the new account's id from the sign-up reply. An empty id shows the failure and returns
    // false. Otherwise the id is stored, and the sign-up's id and password are copied into the
    // sign-in try fields.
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
    // The current form, if there is one, drops its own copy as well.
    if (CVKBaseForm* pForm = GetCurrentBaseForm()) pForm->ForgetSignUpPassword();
}

void CVKFormManager::OnChangePasswordReply() {
    CVKAppRepository* pRepository = Repository();
    AppLog("[VKApp][VKFM] Complete JX_RM_CPW");
    // Only a boolean "true" counts as a changed password.
    if (ReplyStringElement(JX_XML_FILE_PATH_CHANGE_PASSWORD, L"boolean") != String(L"true")) {
        // Changed only when the reply says so.
        pRepository->SetChangePasswordTryPw(String());
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    // The new password is the account's password from now on.
    pRepository->SetSignInTryPw(pRepository->GetChangePasswordTryPw());
    // The attempt is cleared on both branches, as OnAborted and OnFailed do for a change that did
    // not go through.
    pRepository->SetChangePasswordTryPw(String());
    RemoveAllPopup();
    ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_PASSWORD_CHANGED));
    // Returns to the profile screen only while the user is still where the change was asked.
    BackToReplyScreen(ID_SCENE_PROFILE_FORM);
}

void CVKFormManager::OnUserInfoReply() {
    AppLog("[VKApp][VKFM] JX_RM_GET_USER_INFO");
    // The user's record (names, birth date, address) stays in memory for the profile, not in a file.
    std::string record;
    // The read is capped at Sim::kMaxReplyBytes.
    if (IsFailed(CVKFileBytes::Read(ReplyPath(JX_XML_FILE_PATH_GET_USER_INFO), Sim::kMaxReplyBytes, record))) {
        AppLogException("[VKApp][VKFM] the user's record cannot be read");
    }
    // A failed read is only logged. Whatever the string holds after the read is stored, and the
    // pair goes on.
    Repository()->SetUserRecord(record);
    // Whichever of this reply and the background field reply arrives first sets __pairedReply and
    // clears __pairedError. The second resets both, ends the running user-info state and opens the
    // profile.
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
    // The url element of the domain reply becomes the verification screen's webmail address.
    const std::string path = Narrow(ReplyPath(JX_XML_FILE_PATH_GET_EMAIL_DOMAIN));
    OpenEmailVerification(Util()->GetValueofXmlElement(path.c_str(), L"url"));
}

void CVKFormManager::OpenEmailVerification(const String& url) {
    // When the user is not yet on the verification screen, it opens with two arguments, an Integer
    // 0 and the url. If the list cannot be allocated or constructed, nothing opens.
    if (!IsCurrentScene(ID_SCENE_EMAIL_VERIFICATION_FORM)) {
        std::unique_ptr<ArrayList> pArgs(new (std::nothrow) ArrayList(SingleObjectDeleter));
        if (!pArgs || IsFailed(pArgs->Construct(10))) return;
        pArgs->Add(new Integer(0));
        pArgs->Add(new String(url));
        OpenReplyScreen(ID_SCENE_EMAIL_VERIFICATION_FORM, pArgs.get());
    } else {
        // When the user is already there, the current form gets user event 1 with no arguments,
        // and the url is not passed on.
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
    // Popups are removed before the answer is checked, on every path.
    RemoveAllPopup();
    // Saved only when the reply says so.
    if (ReplyStringElement(JX_XML_FILE_PATH_MODIFY_USER_INFO, L"boolean") != String(L"true")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    // Adding profile details continues to the verification. The account-detail categories return
    // to the detail screen. Account modification answers the caller with success. Any other
    // category stops after the popups are removed.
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
    // An empty string element means the address is free; any value means it is already registered.
    const String value = ReplyStringElement(JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION, L"string");
    if (value.IsEmpty()) {
        AppLog("[VKApp][VKFM] Complete JX_RM_CHECK_EM_DUPLICATION");
        // The terms follow the sign-up screen only while the user is on it.
        if (!IsUserWhereAsked(ID_SCENE_TNC_FORM)) return;
        // The state becomes sign-up only here, once the user is confirmed on the asking screen.
        // The terms screen receives the repository's sign-up list.
        AppControlManager()->SetState(::APP_CONTROL_STATE_SIGN_UP);
        GoForwardScene(ID_SCENE_TNC_FORM, pRepository->GetSignUpList());
        return;
    }
    AppLog("[VKApp][VKFM] Success Complete JX_RM_CHECK_EM_DUPLICATION");
    // For a taken address, a joined sign-up gets a popup whose status carries on with the other
    // application's data; every other sign-up gets a popup that closes.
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
    // During sign-up, the accepted check leads straight to the device sign-in.
    if (StateNow() == APP_CONTROL_STATE_SIGN_UP) {
        PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
        return;
    }
    // The first start notification picks its next step by substring, checked in order: "noti_tnc"
    // fetches the terms, "noti_email" the webmail domain, and "noti_profile" the user information
    // with profile adding on. Anything else terminates. A case holding both "noti_tnc" and
    // "noti_email" therefore takes the terms.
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
    // Terms still waiting for acceptance come before any e-mail verification.
    if (__requireTncAccepted == String(L"Y")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_TERMS_UPDATED, EJX_ERROR_STATUS_GO_TNC, String(), false);
        return;
    }
    if (!IsEmailVerification()) return;
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    const String userName =
        pAccounts != nullptr ? pAccounts->GetUserNameByAccountId(pAccounts->GetAccountId()) : String();
    const String loginId = RegistryValue(SECTION_USER_INFO, L"loginId");
    // If the account's user name equals the registry's loginId and the state is not sign-in, the
    // verification runs. Otherwise a new sign-in is made, but only when MaySignIn allows it.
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
    const std::string path = Narrow(ReplyPath(JX_XML_FILE_PATH_GET_MY_COUNTRYZONE));
    // The country code comes from the reply file, never from an in-memory copy, and is then mapped
    // to an MCC.
    const String country = pUtil->GetValueofXmlElement(path.c_str(), L"countryCode");
    const String mcc = pUtil->GetCountryCodeToMcc(country);
    // An empty country skips the availability test, so it never leads to the not-in-country popup.
    // A non-empty code whose MCC the service lacks clears the stored zone instead.
    if (!country.IsEmpty() && !pUtil->IsSeviceAvailabledMcc(mcc)) {
        pRepository->SetMyCountryZone(String());
        StartErrorInfoPopUP(IDS_TITLE, IDS_NOT_IN_COUNTRY, EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, IDS_BUTTON_OK, false);
        return;
    }
    pRepository->SetMyCountryZone(country);
    // A zone asked for on the Wi-Fi path only stores the country and stops.
    if (pRepository->IsCountryZoneRequestByWifi()) {
        RemoveAllPopup();
        pRepository->SetCountryZoneRequestByWifi(false);
        return;
    }
    const AppControlState state = StateNow();
    const int category = pRepository->GetServiceCategory();
    // In sign-up with a known country, the branches go in order. "KR" outside the setup wizard and
    // not joined shows the identity-verification popup. A joined sign-up gets the agree/cancel
    // popup. The account categories go to the checklist. Any other sign-up fetches the sign-up
    // fields.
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
    // With no country, the checklist follows outside sign-in and sign-up; inside them, the user
    // picks from the country list.
    if (country.IsEmpty()) {
        if (state != APP_CONTROL_STATE_SIGN_IN && state != APP_CONTROL_STATE_SIGN_UP) {
            PostToSelf(JX_RM_TNC);
        } else {
            PostToSelf(JX_RM_GET_COUNTRY_LIST);
        }
        return;
    }
    // A known, served country outside sign-up continues to the checklist.
    PostToSelf(JX_RM_TNC);
}

void CVKFormManager::SignOutUnstoredSignIn(EJXRequestMethodType kind) {
    // Used when a sign-in could not be stored on the device. If the store hands over a session,
    // that session is signed out at the servers before the reply is removed.
    HashMap session(SingleObjectDeleter);
    session.Construct(4, 0.75f);
    if (CVKSignInStore::AddSessionToHandOver(kind, session)) {
        AppLog("[VKApp][VKFM] a sign-in not stored: its session is signed out");
        // If the sign-out cannot start, the reply stays. __signInReplyKept stops
        // OnCommunicateCompleted from removing it, KeepAtEnd keeps the reply folder, and the
        // method returns before RemoveReply.
        if (IsFailed(StartServiceSignOut(&session, nullptr))) {
            AppLogException("[VKApp][VKFM] the unstored sign-in's session is left for the next start");
            __signInReplyKept = true;
            CVKReplyFolder::KeepAtEnd();
            return;
        }
    }
    // Reached after a started sign-out, or when there was no session to hand over.
    CVKSignInStore::RemoveReply(kind);
}

void CVKFormManager::OnSignInEnded() {
    CVKAppRepository* pRepository = Repository();
    const EJXRequestMethodType kind = __currentRequestKind;
    if (kind == JX_RM_REG_USER_DEVICE) AppLog("[VKApp][VKFM] JX_RM_REG_USER_DEVICE");
    CVKRegistryAccess::Entries flags;
    AddValidationFlags(flags);
    // The sign-in is stored together with the validation flags. All four failure results share one
    // path, and only SIGN_IN_STORED goes on.
    switch (CVKSignInStore::Store(kind, flags)) {
        case CVKSignInStore::REPLY_UNREADABLE:
        case CVKSignInStore::ACCOUNT_STORE_UNREADABLE:
        case CVKSignInStore::ACCOUNT_NOT_SAVED:
        case CVKSignInStore::REGISTRY_NOT_WRITTEN:
            // Nothing half-signed-in stays on the device, and no session it forgot at the
            // servers. The caller hears the failure now; the user is told before the program
            // ends.
            SignOutUnstoredSignIn(kind);
            RemoveAllPopup();
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(MESSAGE_PROCESSING_FAILED),
                                                               false);
            StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_TERMINATE, String(), false);
            return;
        case CVKSignInStore::SIGN_IN_STORED: break;
    }
    // The device is signed in: the road's screens follow wherever the user is.
    __requestOrigin.Settle();
    // The signed-in state is sent to the message port before any branch below opens a screen.
    AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_IN);
    const AppControlState state = StateNow();
    const int category = pRepository->GetServiceCategory();
    // In sign-up, the setup wizard ends on the welcome screen. A device sign-in or a joined
    // sign-up clears both e-mail-verification failure flags and shows the activated popup.
    // Otherwise the webmail domain is fetched.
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
    // A sign-in from the setup wizard answers the caller and, for a device registration, moves on
    // to the account-detail front screen.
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
    // Any other state or category goes on to the verification.
    RemoveAllPopup();
    DoVerification();
}

// ============================================================================
// Error codes, background replies and the exchange log
// ============================================================================

result CVKFormManager::GetParsingNetErrorMsg(String& code, String& description) {
    // Reads the server's error code and message through the current request kind's table row. When
    // the helper or the row is absent, it returns E_FAILURE and leaves code and description
    // untouched.
    CJXUtil* pUtil = Util();
    if (pUtil == nullptr) return E_FAILURE;
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    if (pRow == nullptr) return E_FAILURE;
    return CVKRequestTable::ReadServerError(*pRow, *pUtil, code, description);
}

void CVKFormManager::OnAsyncCommunicateCompleted(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) {
    // Handles the background request's end. A field reply joins the user-info reply through the
    // same __pairedReply toggle as OnUserInfoReply, and a failure of either half uses
    // __pairedError so that only one error reaches the user.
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
    // Other successes, and statuses that are neither failed nor aborted, are ignored.
    if (status != EJXNET_STATUS_FAILED && status != EJXNET_STATUS_ABORTED) return;
    AppLog("[VKApp][VKFM]Async Error State %d", __pairedError ? 1 : 0);
    // When the other half has already shown its error, this one ends the pair without a popup, as
    // SwallowPairedError does.
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        pRepository->SetGetUserInfoRunning(false);
        __pairedReply = false;
        __pairedError = false;
        return;
    }
    RemoveAllPopup();
    // A failed field request with a server answer sets __pairedError, so the synchronous half's
    // later error is swallowed. The code is read from the sign-up-by-sign-in reply only when that
    // file is XML; otherwise it stays empty.
    if (status == EJXNET_STATUS_FAILED && kind == EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD) {
        __pairedError = true;
        String code;
        String description;
        const std::string path = Narrow(ReplyPath(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN));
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
        // The synchronous server is dropped only while it is still running the user-info request.
        if (__pCommunicateServer != nullptr && __currentRequestKind == JX_RM_GET_USER_INFO && __requestRunning) {
            delete __pCommunicateServer;  // its reply could only wait for this one
            __pCommunicateServer = nullptr;
            __requestRunning = false;
        }
        ShowNetworkErrorPopup();
        return;
    }
    // On an abort, the pair is marked errored only while the user-info request runs, and then the
    // network error is shown.
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    ShowNetworkErrorPopup();
}

void CVKFormManager::ShowCommunicateServerLogFormat(bool success, bool async, const String& logCode,
                                                    long long startTicks, long long endTicks,
                                                    Tizen::Net::Http::HttpResponse* pResponse) {
    if (pResponse == nullptr) return;
    // The tag separates background (VKACS) from synchronous (VKCS) exchanges in the log.
    const wchar_t* pTag = async ? L"VKACS" : L"VKCS";
    const String caller = Repository() != nullptr ? Repository()->GetCallerAppId() : String();
    // The elapsed time is the difference of the ticks as text; a start of 1000 and an end of 1250
    // give "250".
    const String elapsed = LongLong::ToString(endTicks - startTicks);
    String version(L"HTTP/");
    version.Append(pResponse->GetVersion());
    String statusLine;
    // The status line is the numeric code, a space and the response's status text, for example 404
    // followed by its text.
    statusLine.Append(static_cast<int>(pResponse->GetHttpStatusCode()));
    statusLine.Append(L" ");
    statusLine.Append(pResponse->GetStatusText());
    AppLog("[VKApp][%ls][%ls][%ls]svapi complete + %ls + %ls %ls", pTag, caller.GetPointer(), logCode.GetPointer(),
           elapsed.GetPointer(), version.GetPointer(), statusLine.GetPointer());
    // A successful exchange logs only the one line. A failure also logs the server code and
    // message that GetParsingNetErrorMsg reads for __currentRequestKind.
    if (success) return;
    String code;
    String description;
    GetParsingNetErrorMsg(code, description);
    AppLog("[VKApp][%ls][%ls]code: %ls, message: %ls", pTag, caller.GetPointer(), code.GetPointer(),
           description.GetPointer());
}
