// The form manager: singleton, the user-event dispatcher and the starts of requests,
// popups and scene changes, launches of other applications. Server replies and the
// checklist are in CVKFormManagerReplies.cpp.
#include "CVKFormManager.h"

#include "CJXUtil.h"
#include "CJXRequestCatalogue.h"
#include "CVKAccountManager.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKAppSettings.h"
#include "CVKAsyncCommunicateServer.h"
#include "CVKBaseForm.h"
#include "CVKCommunicateServer.h"
#include "CVKErrorFollowUp.h"
#include "CVKHttpBodyFactory.h"
#include "CVKLegalTextName.h"
#include "CVKNotificationLaunchData.h"
#include "CVKReplyFolder.h"
#include "CVKRequestTable.h"
#include "CVKSignInSession.h"
#include "CVKSignInState.h"
#include "CVKSignOutBody.h"
#include "CVKStopPoint.h"
#include "CVKSceneRegister.h"
#include "ControlManagerLocker.h"
#include "FormManagerSupport.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"
#include "TextIds.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/LongLong.h>
#include <Tizen/Base/Runtime/Timer.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Wifi/WifiManager.h>
#include <Tizen/Shell/NotificationManager.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Controls/MessageBox.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Net::Wifi;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

// The authentication reply is deleted by the destructor in every case. The reply of the
// authentication with the user device is kept when __signInReplyKept is set. The sign-out request
// started in SignOutAtServer writes its answer to the DelAuthentication file.
const wchar_t* const JX_JSON_FILE_PATH_AUTHENTICATION = L"Authentication.json";
const wchar_t* const JX_JSON_FILE_PATH_DEL_AUTHENTICATION = L"DelAuthentication.json";
const wchar_t* const JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE = L"AUTHWITHUSERDEVICE.json";

using namespace FormManagerSupport;

// This is null until CreateInstance succeeds, and Destroy sets it back to null. Every user of
// GetInstance has to handle the null case.
CVKFormManager* CVKFormManager::__pVKFormManager = nullptr;

// ============================================================================
// Singleton and construction
// ============================================================================

result CVKFormManager::CreateInstance() {
    // The locker lives for the whole function, so the null check and the creation happen together
    // under it.
    ControlManagerLocker locker;
    // A second call keeps the instance it finds and still reports success. No second object is
    // made.
    if (__pVKFormManager != nullptr) return E_SUCCESS;
    // With nothrow, a failed allocation gives null instead of throwing. The null is logged and
    // turned into E_FAILURE, and the pointer stays null.
    __pVKFormManager = new (std::nothrow) CVKFormManager();
    if (__pVKFormManager == nullptr) {
        AppLogException("[VKApp][VKFM] new __pVKFormManager() Failed!");
        return E_FAILURE;
    }
    return E_SUCCESS;
}

// This only reads the static pointer and creates nothing. Before CreateInstance, or after Destroy,
// it returns null.
CVKFormManager* CVKFormManager::GetInstance() { return __pVKFormManager; }

// The pointer is nulled after the delete, so GetInstance stops handing out the deleted object. A
// later CreateInstance then builds a fresh one.
void CVKFormManager::Destroy() {
    delete __pVKFormManager;
    __pVKFormManager = nullptr;
}

// The constructor only sets the fields. The body factory and the Wi-Fi manager are made in
// Construct, and the request servers are made per request, so every owned pointer starts as null.
CVKFormManager::CVKFormManager()
    : __pCommunicateServer(nullptr),
      __pAsyncCommunicateServer(nullptr),
      __pHttpBodyFactory(nullptr),
      __pWifiManager(nullptr),
      __errorStatus(EJX_ERROR_STATUS_NONE),
      __currentStatus(EJX_CURRENT_STATUS_NONE),
      __isAddInfomarion(false),
      __currentRequestKind(JX_RM_TNC),
      __requestRunning(false),
      __pairedReply(false),
      __pairedError(false),
      __accountMade(false),
      __replyInMemory(false),
      __signInReplyKept(false),
      __signOutAnswerAwaited(false),
      __tncRetryLevel(0) {
    VK_LOG_ENTRY();
}

// This undoes the listener registration made in Construct. The owned objects are deleted, and
// deleting a null pointer does nothing.
CVKFormManager::~CVKFormManager() {
    VK_LOG_ENTRY();
    if (Util() != nullptr) Util()->SetTncMandatoryParamListener(nullptr);
    delete __pHttpBodyFactory;
    delete __pCommunicateServer;
    delete __pAsyncCommunicateServer;
    delete __pWifiManager;
    // A sign-in reply left behind by a road that did not reach its end holds tokens; one kept
    // for the next start holds a session not handed on yet.
    if (Util() != nullptr) {
        // The sign-in reply that holds tokens is always removed. The user-device reply survives
        // only when it was marked as kept for the next start.
        Util()->RemoveReplyFile(JX_JSON_FILE_PATH_AUTHENTICATION);
        if (!__signInReplyKept) Util()->RemoveReplyFile(JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE);
    }
}

// Form::Construct runs first. If it fails, the function returns before the body factory, the
// listener or the Wi-Fi manager are set up.
result CVKFormManager::Construct() {
    VK_LOG_ENTRY();
    result r = Form::Construct(0);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKFM] Construct() has failed.\n");
        return r;
    }
    SetName(L"VKFormManager");
    // If this allocation fails, Construct does not fail. Instead, every later BeginRequest refuses
    // to start and reports out of memory.
    __pHttpBodyFactory = new (std::nothrow) CVKHttpBodyFactory();
    if (__pHttpBodyFactory != nullptr) __pHttpBodyFactory->SetAppControlStateSource(this);
    __userCountryCode.Clear();
    __mobileCountryCode.Clear();
    __requireTncAccepted.Clear();
    __privacyAccepted.Clear();
    __requireNameCheck.Clear();
    __requireEmailValidation.Clear();
    __isAddInfomarion = false;
    if (Util() != nullptr) Util()->SetTncMandatoryParamListener(this);

    // The Wi-Fi manager is the only object whose failure fails Construct. On failure it is deleted
    // and nulled, so the destructor does not delete it a second time.
    __pWifiManager = new (std::nothrow) WifiManager();
    if (__pWifiManager == nullptr) return E_OUT_OF_MEMORY;
    r = __pWifiManager->Construct(*this);
    if (IsFailed(r)) {
        delete __pWifiManager;
        __pWifiManager = nullptr;
        return r;
    }
    return E_SUCCESS;
}

// Each request gets a fresh client. The previous client is deleted together with any request it
// still had running, and __requestRunning is cleared. Started sets the flag again only once the
// new request is out.
void CVKFormManager::CreateCommunicateServer(const String& replyPath) {
    delete __pCommunicateServer;
    __pCommunicateServer = nullptr;
    __requestRunning = false;
    __pCommunicateServer = new (std::nothrow) CVKCommunicateServer();
    // If the allocation fails, the pointer stays null, and BeginRequest reports the failure.
    if (__pCommunicateServer == nullptr) return;
    __pCommunicateServer->Construct(replyPath);
    __pCommunicateServer->SetListener(this);
    __pCommunicateServer->SetAppControlStateSource(this);
}

// The client is a local object, so it is destroyed when this returns. Only its connection
// preparation and the message-port preparation remain.
void CVKFormManager::PrepareSignIn() {
    // The request client is made per request; its host getters (the test property file's
    // staging hosts included) decide the hosts.
    CVKCommunicateServer client;
    client.PrepareSignInConnections();
    if (AppControlManager() != nullptr) AppControlManager()->PrepareMessagePort();
}

// This replaces the second client the same way CreateCommunicateServer replaces the first. It does
// not touch __requestRunning, so that flag describes only the first client.
void CVKFormManager::CreateAsyncCommunicateServer(const String& replyPath) {
    delete __pAsyncCommunicateServer;
    __pAsyncCommunicateServer = nullptr;
    __pAsyncCommunicateServer = new (std::nothrow) CVKAsyncCommunicateServer();
    if (__pAsyncCommunicateServer == nullptr) return;
    __pAsyncCommunicateServer->Construct(replyPath);
    __pAsyncCommunicateServer->SetListener(this);
}

int CVKFormManager::GetState() const { return StateNow(); }

// ============================================================================
// Small helpers
// ============================================================================

String CVKFormManager::ReplyPath(const wchar_t* pFileName) const {
    // Both overloads resolve a bare file name below the reply folder. The char overload converts
    // to String first.
    return CVKReplyFolder::PathOf(pFileName);
}

String CVKFormManager::ReplyPath(const char* pFileName) const {
    return CVKReplyFolder::PathOf(String(pFileName));
}

// The id is recorded as posted before the event is sent. The posted event is handled later by
// OnUserEventReceivedN, not during this call, and it carries no arguments.
void CVKFormManager::PostToSelf(EJXRequestMethodType id) {
    __requestOrigin.OnPosted(id);
    SendUserEvent(id, nullptr);
}

// The order matters. First the place where the request began is recorded, then the current kind is
// set (IsSignInRunning reads it), then the client is replaced. On false the failure has already
// been reported, and the caller must return without starting.
bool CVKFormManager::BeginRequest(EJXRequestMethodType kind, const String& replyPath) {
    __requestOrigin.OnRequestBegun(CurrentPlace());
    __currentRequestKind = kind;
    CreateCommunicateServer(replyPath);
    if (__pCommunicateServer == nullptr || __pHttpBodyFactory == nullptr) {
        OnStartFailed(E_OUT_OF_MEMORY, "new CVKCommunicateServer");
        return false;
    }
    return true;
}

// A failed start goes through OnStartFailed and returns false. Only a successful start marks the
// request as running.
bool CVKFormManager::Started(result r, const char* pWhat) {
    if (IsFailed(r)) {
        OnStartFailed(r, pWhat);
        return false;
    }
    __requestRunning = true;
    return true;
}

// A failed sign-out answers the waiting caller with RESULT_CODE_FAILED and shows nothing. Any
// other failure shows the network error with status CLOSE_APP, which CheckError acts on after the
// popup.
void CVKFormManager::OnStartFailed(result r, const char* pWhat) {
    AppLogException("[VKApp][VKFM] %s Failed [%s]", pWhat, GetErrorMessage(r));
    __requestRunning = false;
    if (IsSignOutRequest()) {
        // The sign-out at the server cannot be made: the caller hears so.
        RemoveAllPopup();
        if (AppControlManager() != nullptr)
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    // Nobody is left waiting: the waiting popup goes, the network error shows.
    RemoveAllPopup();
    StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_ERROR, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
}

// A caller that holds a request id and has no answer yet gets RESULT_CODE_FAILED. In that case End
// is not called here; End runs only when no answer is owed.
void CVKFormManager::Terminate() {
    // A caller still waiting is answered before the program ends; the end is the program's one
    // end (CVKAppControlManager::End).
    CVKAppControlManager* pAppControl = AppControlManager();
    if (pAppControl == nullptr) {
        AppLogException("[VKApp][VKFM] no AppControl manager: no end");
        return;
    }
    if (pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST && !pAppControl->IsAnswered()) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    pAppControl->End();
}

// This resets every piece of per-flow state, so a new flow starts clean. Both clients are dropped,
// the pairing flags and the retry level return to zero, the origin is cleared and the sign-out
// bound is cancelled.
void CVKFormManager::DropFlow() {
    VK_LOG_ENTRY();
    if (__pCommunicateServer != nullptr || __pAsyncCommunicateServer != nullptr) {
        AppLog("[VKApp][VKFM] requests of the flow left are dropped");
    }
    delete __pCommunicateServer;
    __pCommunicateServer = nullptr;
    delete __pAsyncCommunicateServer;
    __pAsyncCommunicateServer = nullptr;
    // Token replies are removed only when a request was still running at the moment the flow is
    // dropped.
    if (__requestRunning && Util() != nullptr) RemoveTokenReplies();
    __requestRunning = false;
    __errorStatus = EJX_ERROR_STATUS_NONE;
    __pairedReply = false;
    __pairedError = false;
    __accountMade = false;
    __tncRetryLevel = 0;
    __requestOrigin.Clear();
    // A sign-out's late answer is not the new caller's.
    __signOutAnswerAwaited = false;
    if (__pSignOutBound) __pSignOutBound->Cancel();
    RemoveAllPopup();
}

// The scenes passed on the way back are destroyed. The animation arrives as an int and is cast to
// the scene manager's type.
void CVKFormManager::GoBackwardTo(const String& sceneId, int animation) {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager == nullptr) return;
    const result r = pSceneManager->GoBackward(BackwardSceneTransition(
        sceneId, static_cast<SceneTransitionAnimationType>(animation), SCENE_DESTROY_OPTION_DESTROY));
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] GoBackward %ls [%s]", sceneId.GetPointer(), GetErrorMessage(r));
}

bool CVKFormManager::IsRequestRunning() const { return __requestRunning; }

// This is true only while a request runs and the row of the current kind either holds tokens or is
// the user-device registration. An unknown kind gives false.
bool CVKFormManager::IsSignInRunning() const {
    if (!__requestRunning) return false;
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    return pRow != nullptr && (pRow->holdsTokens || pRow->kind == JX_RM_REG_USER_DEVICE);
}

// New requests wait while a sign-out answer is pending or while a sign-in request runs.
bool CVKFormManager::HoldsNewRequests() const { return __signOutAnswerAwaited || IsSignInRunning(); }

// ============================================================================
// The user-event dispatcher and the starts of requests
// ============================================================================

void CVKFormManager::OnUserEventReceivedN(Tizen::Ui::RequestId requestId, IList* pArgs) {
    VK_LOG_ENTRY();
    // The scope ties this event to its road and to the user's place for the duration of the
    // handler. Requests begun inside it are attributed to that road.
    CVKRequestOrigin::EventScope road(__requestOrigin, requestId, CurrentPlace());
    CVKAppRepository* pRepository = Repository();
    // Without the repository or Util, the event is dropped before any case runs.
    if (pRepository == nullptr || Util() == nullptr) return;
    switch (requestId) {
        case JX_RM_TNC_GET_TAC: StartLegalText(JX_RM_TNC_GET_TAC); break;
        case JX_RM_TNC_GET_PERSONAL_INFO: StartLegalText(JX_RM_TNC_GET_PERSONAL_INFO); break;
        case JX_RM_TNC_GET_PRIVACY_POLICY: StartLegalText(JX_RM_TNC_GET_PRIVACY_POLICY); break;
        case JX_RM_TNC_CONFIRM_PW: StartConfirmPassword(); break;
        case JX_RM_SIGN_IN:
            // The repository is marked as not signed in before the sign-in request starts. It
            // stays that way if the start fails.
            pRepository->SetSignIned(false);
            StartRequest(JX_RM_SIGN_IN, pArgs);
            break;
        case JX_RM_GET_USER_INFO: StartUserInfo(); break;
        case JX_RM_DEL_AUTHTOKEN: SignOutAtServer(); break;
        case JX_RM_REMOVE_ALL_POPUP:
            AppLog("[VKApp][VKFM] JX_RM_REMOVE_ALL_POPUP RemoveAllPopup()");
            // The popups are closed first. CheckError then carries out whatever follow-up the
            // status left by the last popup calls for.
            RemoveAllPopup();
            CheckError();
            break;
        case JX_RM_START_SIGN_UP_CHECK:
            StartWatingPopUP();
            // Inside the sign-up state, a user who is not signed in gets the sign-up field list.
            // Every other case goes on to the real-name check.
            if (StateNow() == APP_CONTROL_STATE_SIGN_UP && !pRepository->IsSignIned()) {
                PostToSelf(JX_RM_GET_SIGN_UP_FIELD);
            } else {
                PostToSelf(JX_RM_CHECK_REAL_N);
            }
            break;
        case JX_RM_GET_SPECIAL_TERMS_FN: StartSpecialTermsDocument(pArgs); break;
        case JX_RM_CLOSE_POPUPS:
            // The status is cleared before the popups close, so closing them leads to no
            // follow-up.
            __errorStatus = EJX_ERROR_STATUS_NONE;
            RemoveAllPopup();
            break;
        case JX_RM_STOP_YES_NO_POPUP: {
            __errorStatus = EJX_ERROR_STATUS_NONE;
            CVKBaseForm* pForm = GetCurrentBaseForm();
            if (pForm != nullptr) pForm->StopYesNoPopup();
            break;
        }
        case JX_RM_SIGN_UP_WITH_JX_DATA: BackToSignInWithTakenOverEmail(); break;
        case JX_RM_FORWARD_TO_SIGN_FORM: ForwardToSignForm(); break;
        case JX_RM_SET_REAL_NAME_VERIFY:
            // The verified flag is set before the result event is posted, so OnRealNameResult
            // fills in the real-name fields.
            pRepository->SetRealNameVerify(true);
            PostToSelf(JX_RM_REAL_NAME_RESULT);
            break;
        case JX_RM_REAL_NAME_RESULT: OnRealNameResult(); break;
        // The requests that are alike start from their row; 1, 18 and unknown ids do nothing.
        default: StartFromTable(requestId, pArgs); break;
    }
}

void CVKFormManager::StartFromTable(int requestId, IList* pArgs) {
    // An id without a row, or with a row that is not marked to start from the table, is ignored
    // without a log.
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(requestId);
    if (pRow == nullptr || !CVKRequestTable::StartsFromTable(*pRow)) return;
    CVKRequestTable::LogStart(*pRow);
    StartRequest(pRow->kind, pArgs);
}

void CVKFormManager::StartRequest(EJXRequestMethodType kind, IList* pArgs) {
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(kind);
    if (pRow == nullptr) return;
    const CVKRequestTable::Row& row = *pRow;
    // With WAITING_POPUP_FIRST, the popup shows even before the client exists. If BeginRequest
    // fails, OnStartFailed removes it again.
    if (row.popup == CVKRequestTable::WAITING_POPUP_FIRST) StartWatingPopUP();
    if (!BeginRequest(row.kind, CVKRequestTable::ReplyPath(row))) return;
    const result r = CVKRequestTable::Start(row, *__pCommunicateServer, *__pHttpBodyFactory, pArgs);
    // The request goes out first and the waiting popup is built while the servers answer (the
    // screen shows it all the same: the answer is read after this event). A request that
    // cannot start shows its error instead.
    if (Started(r, row.pStartName) && row.popup == CVKRequestTable::WAITING_POPUP_STARTED) StartWatingPopUP();
}

void CVKFormManager::StartLegalText(EJXRequestMethodType kind) {
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(kind);
    if (pRow == nullptr) return;
    CVKRequestTable::LogStart(*pRow);
    if (!BeginRequest(kind, CVKRequestTable::ReplyPath(*pRow))) return;
    // The URL is an output of the start call. It is cleared first so that no URL from an earlier
    // legal text remains.
    __legalTextUrl.Clear();
    // The personal-information text has its own call. The other two kinds pass the mode from their
    // row and the current retry level.
    const result r = kind == JX_RM_TNC_GET_PERSONAL_INFO
                         ? __pCommunicateServer->StartGetPersonalInfo(__legalTextUrl)
                         : __pCommunicateServer->StartGetTermsAndConditions(
                               CVKRequestTable::LegalTextMode(kind), static_cast<int>(__tncRetryLevel), __legalTextUrl);
    Started(r, pRow->pStartName);
}

void CVKFormManager::SignInFirst() {
    // The stored user auth token from the registry is copied into the repository before the
    // sign-in is posted. The request that needed the token is not restarted here.
    Repository()->SetUserAuthToken(RegistryValue(SECTION_USER_INFO, L"userauth_token"));
    PostToSelf(JX_RM_SIGN_IN);
}

void CVKFormManager::StartConfirmPassword() {
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(JX_RM_TNC_CONFIRM_PW);
    if (pRow == nullptr) return;
    CVKRequestTable::LogStart(*pRow);
    CVKAppRepository* pRepository = Repository();
    // The access token is read from the registry section named by the caller's app id. An empty
    // result means a sign-in has to come first.
    pRepository->SetAccessToken(RegistryValue(pRepository->GetCallerAppId().GetPointer(), L"access_token"));
    if (pRepository->GetAccessToken().IsEmpty()) {
        SignInFirst();
        return;
    }
    StartRequest(JX_RM_TNC_CONFIRM_PW, nullptr);
}

void CVKFormManager::StartUserInfo() {
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(JX_RM_GET_USER_INFO);
    if (pRow == nullptr) return;
    CVKRequestTable::LogStart(*pRow);
    // Unlike StartConfirmPassword, this checks the repository's token as it stands and does not
    // read the registry again.
    if (Repository()->GetAccessToken().IsEmpty()) {
        SignInFirst();
        return;
    }
    StartUserInfoPair();
}

void CVKFormManager::StartUserInfoPair() {
    CVKAppRepository* pRepository = Repository();
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(JX_RM_GET_USER_INFO);
    if (pRow == nullptr || !BeginRequest(JX_RM_GET_USER_INFO, CVKRequestTable::ReplyPath(*pRow))) return;
    // The user record is emptied before the pair starts, so a record from an earlier fetch cannot
    // be mistaken for this pair's record.
    pRepository->SetUserRecord(std::string());  // the record this pair fetches replaces it
    // The user info goes out on the first client. The flags are reset only after it has started,
    // and the sign-up field list then goes out on the second client. Both replies together
    // complete the pair.
    if (!Started(__pCommunicateServer->startGetUserInfo(), pRow->pStartName)) return;
    __pairedReply = false;
    __pairedError = false;
    pRepository->SetGetUserInfoRunning(true);
    CreateAsyncCommunicateServer(ReplyPath(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN));
    const result r = __pAsyncCommunicateServer != nullptr
                         ? __pAsyncCommunicateServer->startSignUpFeild(__pHttpBodyFactory->MakeRequestSignUpFieldBody())
                         : E_OUT_OF_MEMORY;
    if (IsFailed(r)) {
        // Without the second half the pair would never complete: the first one
        // is dropped too, and the user is told.
        delete __pCommunicateServer;
        __pCommunicateServer = nullptr;
        pRepository->SetGetUserInfoRunning(false);
        __pairedReply = false;
        __pairedError = false;
        OnStartFailed(r, "startSignUpFeild");
    }
}

void CVKFormManager::StartSpecialTermsDocument(IList* pArgs) {
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(JX_RM_GET_SPECIAL_TERMS_FN);
    if (pRow == nullptr) return;
    CVKRequestTable::LogStart(*pRow);
    __specialTermsFileName.Clear();
    // The first argument is the file name and the optional second argument is the title. Without
    // arguments the name stays empty and is refused below, and the title keeps its previous value.
    if (pArgs != nullptr) {
        const String* pFile = dynamic_cast<const String*>(pArgs->GetAt(0));
        if (pFile != nullptr) __specialTermsFileName = *pFile;
        const String* pTitle = pArgs->GetCount() >= 2 ? dynamic_cast<const String*>(pArgs->GetAt(1)) : nullptr;
        // When no title string is given, the localised special-terms title is used.
        __specialTermsTitle = pTitle != nullptr ? *pTitle : CJXUtil::GetLocalLanguage(IDS_TITLE_SPECIAL_TERMS);
    }
    if (!CVKLegalTextName::IsSafeLegalTextName(__specialTermsFileName)) {
        // The name becomes the path below the legal-text folder: an empty name, "?",
        // "#", "\\" and empty, "." or ".." segments are refused.
        AppLogException("[VKApp][VKFM] special-terms file name refused");
        // Arguments this manager posted itself are held by __pSpecialTermsArgs. They are released
        // on both the refused path and the started path, once they have been read.
        if (pArgs != nullptr && pArgs == __pSpecialTermsArgs.get()) __pSpecialTermsArgs.reset();
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    if (BeginRequest(JX_RM_GET_SPECIAL_TERMS_FN, CVKRequestTable::ReplyPath(*pRow))) {
        __legalTextUrl.Clear();
        // The retry level and the checked file name go into the request, and the document URL
        // comes back in __legalTextUrl.
        Started(__pCommunicateServer->StartGetSpecialTermsFileName(__legalTextUrl, static_cast<int>(__tncRetryLevel),
                                                                   __specialTermsFileName),
                pRow->pStartName);
    }
    if (pArgs != nullptr && pArgs == __pSpecialTermsArgs.get()) __pSpecialTermsArgs.reset();  // posted by us
}

void CVKFormManager::SignOutAtServer() {
    CVKAppRepository* pRepository = Repository();
    // Any popup is replaced by the waiting popup before the account is deleted locally.
    RemoveAllPopup();
    StartWatingPopUP();
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    // A missing account manager is treated like a failed deletion. The error popup is shown and
    // nothing is sent to the server.
    if (pAccounts == nullptr || IsFailed(pAccounts->DeleteAccount())) {
        AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - DeleteAccount (Account Manager) Failed!");
        // Nothing was signed out: the user is told instead of waiting on the busy popup.
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    // The message-port notice goes out only after the local account has been deleted.
    if (AppControlManager() != nullptr) AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT);
    // The user id, device id and auth token are read from the registry before the registry file is
    // removed a few steps later.
    pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
    pRepository->SetUserDeviceId(RegistryValue(SECTION_USER_INFO, L"deviceID"));
    ByteBuffer* pBody = CVKSignOutBody::MakeN(RegistryValue(SECTION_USER_INFO, L"userauth_token"));
    if (pBody == nullptr) return;
    if (!BeginRequest(JX_RM_DEL_AUTHTOKEN, ReplyPath(JX_JSON_FILE_PATH_DEL_AUTHENTICATION))) {
        delete pBody;
        return;
    }
    const result r = __pCommunicateServer->StartDelAuthenticate(pBody);
    // The registry file and the user files are removed right after the start call, whether or not
    // the start succeeded. Started runs last, so a failed start still leads to OnStartFailed and
    // its answer to the caller.
    if (IsFailed(Util()->RegistryRemove(CVKRegistryAccess::FILE_NAME))) {
        AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - RegistryRemove Failed!");
    }
    CVKSignInState::RemoveUserFiles(App::GetInstance()->GetAppDataPath());
    Started(r, "StartDelAuthenticate");
}

void CVKFormManager::BackToSignInWithTakenOverEmail() {
    CVKAppRepository* pRepository = Repository();
    // The list carries the taken-over e-mail as it was before the reset below.
    std::unique_ptr<ArrayList> pList = NewTextList({pRepository->GetSignupWithJXemailName()});
    // The taken-over names, the e-mail and the real-name answers are cleared only while sign-up
    // with the taken-over data is flagged. Otherwise they are left as they are.
    if (pRepository->IsSignupWithJX()) {
        pRepository->SetSignupWithJXemailName(String());
        pRepository->SetSignupWithJXDateOfBirthName(String());
        pRepository->SetSignupWithJXFirstName(String());
        pRepository->SetSignupWithJXLastName(String());
        pRepository->SetSignupWithJX(false);
        pRepository->SetRealNameResponseFamilyName(String());
        pRepository->SetRealNameResponseGivenName(String());
        pRepository->SetRealNameResponseBirthDate(String());
    }
    GoForwardToSignInAlone(pList.get());
}

// The sign-in screen with pList as its arguments, keeping no history and destroying the scene
// left (the error follow-ups and the taken-over e-mail go back to it this way).
void CVKFormManager::GoForwardToSignInAlone(const IList* pList) {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager == nullptr) return;
    // With no history and the destroy option, back cannot return to the scene that was left, and
    // that scene is destroyed.
    const result r = pSceneManager->GoForward(
        ForwardSceneTransition(String(ID_SCENE_SIGN_IN_FORM), SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                               SCENE_HISTORY_OPTION_NO_HISTORY, SCENE_DESTROY_OPTION_DESTROY),
        pList);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKFM] GoForward ACCOUNTSCENE [%s]", GetErrorMessage(r));
    } else {
        AppLog("[VKApp][VKFM] GoForward ACCOUNTSCENE [%s]", GetErrorMessage(r));
    }
}

void CVKFormManager::ForwardToSignForm() {
    AppLog("[VKApp][VKFM] RemoveAllPopup() and sendevent signform");
    RemoveAllPopup();
    SceneManager* pSceneManager = SceneManager::GetInstance();
    Scene* pScene = pSceneManager != nullptr ? pSceneManager->GetCurrentScene() : nullptr;
    Form* pForm = pScene != nullptr ? pScene->GetForm() : nullptr;
    // This manager does not handle the event itself. It is sent on to the current scene's form,
    // which decides what happens.
    if (pForm != nullptr) pForm->SendUserEvent(JX_RM_FORWARD_TO_SIGN_FORM, nullptr);
}

void CVKFormManager::OnRealNameResult() {
    CVKAppRepository* pRepository = Repository();
    // The page's answer asks for the sign-up screen where the user is, as a request begun there
    // does; the maker's account application's answer follows the road that asked it.
    __requestOrigin.OnRequestBegun(CurrentPlace());
    StartWatingPopUP();
    pRepository->SetSignupWithJX(true);
    // The real-name fields are filled only when the identity was verified. An unverified result
    // still sets sign-up with the taken-over data and switches to the sign-up state.
    if (pRepository->GetRealNameVerify()) {
        // The taken-over first name becomes the family name, the last name the given name.
        pRepository->SetRealNameResponseFamilyName(pRepository->GetSignupWithJXFirstName());
        pRepository->SetRealNameResponseGivenName(pRepository->GetSignupWithJXLastName());
        pRepository->SetRealNameResponseBirthDate(pRepository->GetSignupWithJXDateOfBirthName());
        pRepository->SetRealNameResponseCheckMethod(L"2");
        pRepository->SetRealNameResponseCheckCI(CVKAppSettings::GetVerifiedIdentityCI());
        pRepository->SetRealNameResponseCheckDI(CVKAppSettings::GetVerifiedIdentityDI());
    }
    if (AppControlManager() != nullptr) AppControlManager()->SetState(::APP_CONTROL_STATE_SIGN_UP);
    if (pRepository->IsEmailVerifyFailBySignup()) pRepository->SetEmailverfyFailBySignup(false);
    // This result and the sign-up field list share __pairedReply. The first of the two to arrive
    // sets the flag and returns. When the flag is already set, this call clears it and opens the
    // mandatory sign-up screen.
    if (!__pairedReply) {
        __pairedReply = true;  // the sign-up field list finishes the step
        return;
    }
    __pairedReply = false;
    AppLog("[VKApp][VKFM] Async Test");
    // If the user has moved away from where the road began, the screen is not opened and the
    // popups stay as they are.
    if (!IsUserWhereAsked(ID_SCENE_SIGN_UP_MANDATORY_FORM)) return;
    RemoveAllPopup();
    OpenReplyScreen(ID_SCENE_SIGN_UP_MANDATORY_FORM, nullptr);
}

// ============================================================================
// Popups, error follow-up and scene changes
// ============================================================================

CVKBaseForm* CVKFormManager::GetCurrentBaseForm() {
    // The current form of the application frame is used. Any missing link in that chain gives
    // null.
    UiApp* pApp = UiApp::GetInstance();
    Frame* pFrame = pApp != nullptr && pApp->GetAppFrame() != nullptr ? pApp->GetAppFrame()->GetFrame() : nullptr;
    Form* pForm = pFrame != nullptr ? pFrame->GetCurrentForm() : nullptr;
    // A form that is not a CVKBaseForm also gives null. That is logged, and every caller then
    // skips its popup work.
    CVKBaseForm* pBaseForm = dynamic_cast<CVKBaseForm*>(pForm);
    if (pBaseForm == nullptr) AppLogException("[VKApp] Failed: null");
    return pBaseForm;
}

void CVKFormManager::StartWatingPopUP() {
    VK_LOG_ENTRY();
    // The popup is shown only while the user is still on the screen of the road that asked for it.
    if (!IsOnTheUsersScreen(L"the waiting popup")) return;
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) pForm->StartWaitingPopup(IDS_CONNECTING);
}

void CVKFormManager::StartErrorInfoPopUP(const String& titleId, const String& messageId, EJXERRORStatus status,
                                         const String& buttonId, bool fromServer) {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKFM] error popup %ls status %d", messageId.GetPointer(), static_cast<int>(status));
    // An error of a road the user has left shows nothing and leaves nothing to follow it.
    if (!IsOnTheUsersScreen(messageId.GetPointer())) return;
    // The status is stored only when the popup is actually shown, so CheckError never acts on a
    // popup that never appeared.
    __errorStatus = status;
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm == nullptr) return;
    // A name-validation error on the sign-in screen uses the back-closes mode. The button label
    // defaults to OK, and the server flag is passed only when a button was given.
    if (status == EJX_ERROR_STATUS_GO_NAME_VALIDATION && IsCurrentScene(ID_SCENE_SIGN_IN_FORM)) {
        // Its button opens the identity page; back leaves the user on the sign-in screen, whose
        // own back answers the caller (else the page and this popup would follow each other).
        pForm->StartInfoPopup(messageId, JX_INFO_POPUP_MODE_BACK_CLOSES, titleId,
                              buttonId.IsEmpty() ? String(IDS_BUTTON_OK) : buttonId, !buttonId.IsEmpty() && fromServer);
    } else if (buttonId.IsEmpty()) {
        // Without a button id, the popup uses OK and the server flag is dropped.
        pForm->StartInfoPopup(messageId, JX_INFO_POPUP_MODE_DEFAULT, titleId, IDS_BUTTON_OK, false);
    } else if (status == EJX_ERROR_STATUS_SIGN_UP_WITH_JX_DATA) {
        pForm->StartInfoPopup(messageId, JX_INFO_POPUP_MODE_SIGN_UP_WITH_JX_DATA, titleId, buttonId, fromServer);
    } else {
        pForm->StartInfoPopup(messageId, JX_INFO_POPUP_MODE_DEFAULT, titleId, buttonId, fromServer);
    }
}

// This is the same gate and status handling as the info popup, but it shows an agree/cancel
// choice.
void CVKFormManager::StartAgreeCancelPopUP(const String& messageId, const String& titleId, EJXERRORStatus status) {
    VK_LOG_ENTRY();
    if (!IsOnTheUsersScreen(messageId.GetPointer())) return;
    __errorStatus = status;
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) pForm->StartYesNoPopup(messageId, JX_INFO_POPUP_MODE_AGREE_CANCEL, titleId);
}

// The plain yes/no variant works like StartAgreeCancelPopUP with the default mode.
void CVKFormManager::StartYNPopUP(const String& messageId, const String& titleId, EJXERRORStatus status) {
    VK_LOG_ENTRY();
    if (!IsOnTheUsersScreen(messageId.GetPointer())) return;
    __errorStatus = status;
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) pForm->StartYesNoPopup(messageId, JX_INFO_POPUP_MODE_DEFAULT, titleId);
}

// This popup leaves __errorStatus unchanged, so closing it follows whatever status was set before.
void CVKFormManager::StartSignupWithJXInvalidationPopup() {
    VK_LOG_ENTRY();
    if (!IsOnTheUsersScreen(IDS_JX_MUST_BE_VERIFIED)) return;
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) {
        pForm->StartInfoPopup(IDS_JX_MUST_BE_VERIFIED, JX_INFO_POPUP_MODE_JX_INVALIDATION, IDS_TITLE, IDS_BUTTON_OK,
                              false);
    }
}

void CVKFormManager::RemoveAllPopup() {
    VK_LOG_ENTRY();
    // The popups of the screen the user went to are not the road's.
    if (!IsOnTheUsersScreen(L"closing the popups")) return;
    // All four kinds of popup are stopped. The form then gets the focus back and is redrawn.
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm == nullptr) return;
    pForm->StopInfoPopup();
    pForm->StopWaitingPopup();
    pForm->StopYesNoPopup();
    pForm->StopTermsViewPopup();
    pForm->SetFocus();
    pForm->RequestRedraw(true);
}

result CVKFormManager::GoForwardScene(const String& sceneId, const IList* pArgs) {
    VK_LOG_ENTRY();
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager == nullptr) return E_INVALID_STATE;
    // The current scene is taken from Util when it exists, and from CurrentSceneId otherwise.
    const String current = Util() != nullptr ? Util()->GetCurrentSceneID() : CurrentSceneId();
    // When the user leaves the country-region screen or one of the two web screens, the screen
    // left is destroyed and not added to history, so back skips it. Every other screen is kept in
    // history.
    const bool leaveNoTrace = current == String(ID_SCENE_COUNTRY_REGION_FORM) ||
                              current == String(ID_SCENE_NAME_VALIDATION_WEB_FORM) ||
                              current == String(ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM);
    const result r = pSceneManager->GoForward(
        ForwardSceneTransition(sceneId, SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                               leaveNoTrace ? SCENE_HISTORY_OPTION_NO_HISTORY : SCENE_HISTORY_OPTION_ADD_HISTORY,
                               leaveNoTrace ? SCENE_DESTROY_OPTION_DESTROY : SCENE_DESTROY_OPTION_KEEP),
        pArgs);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKFM] GoForward %ls [%s]", sceneId.GetPointer(), GetErrorMessage(r));
    } else {
        AppLog("[VKApp][VKFM] GoForward %ls [%s]", sceneId.GetPointer(), GetErrorMessage(r));
    }
    return r;
}

result CVKFormManager::GoForwardWebScene(const String& sceneId, const String& url) {
    VK_LOG_ENTRY();
    SceneManager* pSceneManager = SceneManager::GetInstance();
    // The URL is the single text argument of the web scene. A failed list or a missing scene
    // manager gives E_FAILURE.
    std::unique_ptr<ArrayList> pList = NewTextList({url});
    if (pSceneManager == nullptr || !pList) return E_FAILURE;
    return pSceneManager->GoForward(ForwardSceneTransition(sceneId), pList.get());
}

void CVKFormManager::MakeMessageBox(const String& title, const String& text, int style,
                                    EJXRequestMethodType requestKind) {
    VK_LOG_ENTRY();
    MessageBox box;
    if (IsFailed(box.Construct(title, text, static_cast<MessageBoxStyle>(style)))) return;
    int modalResult = 0;
    // ShowAndWait blocks until the box is dismissed. After that, a change-password request goes
    // back to the profile screen and any other kind ends the program through Terminate. If
    // Construct fails, neither happens.
    box.ShowAndWait(modalResult);
    if (requestKind == JX_RM_CPW) {
        GoBackwardTo(ID_SCENE_PROFILE_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
    } else {
        Terminate();
    }
}

void CVKFormManager::MakeMessageBox(const String& text) {
    VK_LOG_ENTRY();
    MessageBox box;
    // This variant only informs the user. The last argument is the box's timeout in milliseconds,
    // and nothing follows after it closes.
    if (IsFailed(box.Construct(L"My MessageBox", text, MSGBOX_STYLE_NONE, 3000))) return;
    int modalResult = 0;
    box.ShowAndWait(modalResult);
}

void CVKFormManager::CheckError() {
    VK_LOG_ENTRY();
    // The status is read before it is cleared. GO_JX_WITH_SIGNIN is the only status left set. The
    // follow-up then runs with the status that was read.
    const EJXERRORStatus status = __errorStatus;
    if (status != EJX_ERROR_STATUS_GO_JX_WITH_SIGNIN) __errorStatus = EJX_ERROR_STATUS_NONE;
    CVKErrorFollowUp(*this).Run(status);
}

// ============================================================================
// Launches of other applications and their answers
// ============================================================================

void CVKFormManager::StartNoti() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    const String notificationCase = pRepository->GetNotificationCase();
    String text;
    String launchArguments;
    const wchar_t* pMarker = nullptr;
    // "email_success" is tested first, so a case containing both strings counts as a success. Any
    // other case still sends a notification, with empty text and no launch arguments.
    if (notificationCase.Contains(L"email_success")) {
        text = CJXUtil::GetLocalLanguage(IDS_NOTI_EMAIL_SUCCESS);
        pMarker = CVKNotificationLaunchData::MARKER_NOTIEMAILSUCCESS;
    } else if (notificationCase.Contains(L"noti_email")) {
        text = CJXUtil::GetLocalLanguage(IDS_NOTI_VERIFY_EMAIL);
        pMarker = CVKNotificationLaunchData::MARKER_NOTICASE2;
    }
    if (pMarker != nullptr) {
        // The launch arguments carry the marker, the case, and the caller's app id and secret, so
        // tapping the notification can restore that context.
        launchArguments = CVKNotificationLaunchData::Issue(pMarker, notificationCase, pRepository->GetCallerAppId(),
                                                           pRepository->GetCallerAppSecret(), String());
    }
    Tizen::Shell::NotificationManager notifications;
    if (IsFailed(notifications.Construct())) return;
    // The badge becomes the current badge number plus one.
    notifications.Notify(text, notifications.GetBadgeNumber() + 1, launchArguments);
}

void CVKFormManager::LaunchAppControl() {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKFM] LaunchAppControl~");
    // The account application is launched only while no sign-in id is known.
    if (!Repository()->GetSignInId().IsEmpty()) return;
    std::unique_ptr<Tizen::App::AppControl> pControl(
        AppManager::FindAppControlN(String(ACCOUNT_SERVICE_APP_ID), String(OPERATION_ACCOUNT_USERINFO)));
    if (!pControl) return;
    // SingleObjectDeleter makes the map delete the keys and values it owns. The new Strings added
    // below are freed together with the map when it goes out of scope.
    HashMap extra(SingleObjectDeleter);
    extra.Construct(16, 0.75f);
    extra.Add(new String(L"client_id"), new String(CVKAppSettings::GetOwnClientId()));
    extra.Add(new String(L"client_secret"), new String(CVKAppSettings::GetOwnClientSecret()));
    // This manager is the listener, so the answer arrives in OnAppControlCompleteResponseReceived.
    const result r = pControl->Start(nullptr, nullptr, &extra, this);
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
}

void CVKFormManager::OnAppControlCompleteResponseReceived(const AppId& appId, const String& operationId,
                                                          AppCtrlResult appControlResult, const IMap* pExtraData) {
    VK_LOG_ENTRY();
    // The sign-out answer is routed here only while one is awaited. Once the timer has ended the
    // wait, the answer falls through to the checks below.
    if (__signOutAnswerAwaited && appId == String(SERVICE_APP_ID) && operationId == String(OPERATION_ACCOUNT_SIGNOUT)) {
        OnSignOutAnswered(appControlResult, pExtraData);
        return;
    }
    if (pExtraData == nullptr || !operationId.Contains(OPERATION_ACCOUNT_USERINFO)) return;
    // Only the maker's account application, answering with success, is heard.
    if (appId != String(ACCOUNT_SERVICE_APP_ID) || appControlResult != APP_CTRL_RESULT_SUCCEEDED) {
        AppLog("[VKApp][VKFM] answer of %ls (%d) ignored", appId.GetPointer(), static_cast<int>(appControlResult));
        return;
    }
    // Its answer is a reply of the road that asked it (the sign-up with the maker's account).
    CVKRequestOrigin::ReplyScope reply(__requestOrigin, CurrentPlace());
    CVKAppRepository* pRepository = Repository();
    // For each key, the lambda returns the string value and reports whether one was present. A
    // missing or non-string value gives an empty string and present set to false.
    auto text = [pExtraData](const wchar_t* pKey, bool& present) {
        const String* pValue = dynamic_cast<const String*>(pExtraData->GetValue(String(pKey)));
        present = pValue != nullptr;
        return pValue != nullptr ? *pValue : String();
    };
    bool present = false;
    const String errorMessage = text(L"errorMessage", present);
    // An error message triggers the follow-up only while the user is still on the hybrid web
    // screen. The fields below are read either way.
    if (present && IsUserWhereAsked(ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM)) {
        __errorStatus = EJX_ERROR_STATUS_GO_JX_WITH_SIGNIN;
        __accountServiceErrorMessage = errorMessage;
        CheckError();
    }
    const String firstName = text(L"firstName", present);
    if (present) pRepository->SetSignupWithJXFirstName(firstName);
    const String lastName = text(L"lastName", present);
    if (present) pRepository->SetSignupWithJXLastName(lastName);
    const String dateOfBirth = text(L"dateOfBirth", present);
    if (present) pRepository->SetSignupWithJXDateOfBirthName(dateOfBirth);
    // The key is spelled "emaiId" here, and the answer's key has to match that spelling.
    const String email = text(L"emaiId", present);
    if (present) pRepository->SetSignupWithJXemailName(email);
    const String countryCode = text(L"countryCode", present);

    bool hasCheckValue = false;
    text(L"checkValue", hasCheckValue);
    // Without a check value, the names are stored but no verification decision is made.
    if (!hasCheckValue) return;
    bool hasCheckList = false;
    const String checkList = text(L"checkList", hasCheckList);
    // A check list that contains EMAIL stops the flow with the invalidation popup.
    if (hasCheckList && checkList.Contains(L"EMAIL")) {
        RemoveAllPopup();
        StartSignupWithJXInvalidationPopup();
        return;
    }
    // Example: with a Korean MCC, country "KOR", all four fields filled and the check list "NAME",
    // complete is false. The setup wizard then posts an unverified result, and any other category
    // shows the name-validation error. With a non-Korean MCC the identity counts as verified.
    const bool korean = Util()->GetMccToISO3166_1() == String(L"kr");
    const bool complete = countryCode == String(L"KOR") && !firstName.IsEmpty() && !lastName.IsEmpty() &&
                          !dateOfBirth.IsEmpty() && !email.IsEmpty() && !checkList.Contains(L"NAME");
    if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_SETUP_WIZARD) {
        pRepository->SetRealNameVerify(!korean || complete);
        PostToSelf(JX_RM_REAL_NAME_RESULT);
        return;
    }
    if (korean && !complete) {
        RemoveAllPopup();
        pRepository->SetRealNameVerify(false);
        StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFY_IDENTITY, EJX_ERROR_STATUS_GO_NAME_VALIDATION, String(), false);
        return;
    }
    pRepository->SetRealNameVerify(true);
    PostToSelf(JX_RM_REAL_NAME_RESULT);
}

result CVKFormManager::StartServiceSignOut(const IMap* pSession, Tizen::App::IAppControlResponseListener* pListener) {
    std::unique_ptr<Tizen::App::AppControl> pControl(
        AppManager::FindAppControlN(String(SERVICE_APP_ID), String(OPERATION_ACCOUNT_SIGNOUT)));
    if (!pControl) {
        // The function returns the last failing result, or E_OBJ_NOT_FOUND when no failure was
        // recorded.
        const result r = IsFailed(GetLastResult()) ? GetLastResult() : E_OBJ_NOT_FOUND;
        AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
        return r;
    }
    HashMap extra(SingleObjectDeleter);
    extra.Construct(16, 0.75f);
    extra.Add(new String(L"client_id"), new String(CVKAppSettings::GetOwnClientId()));
    extra.Add(new String(L"client_secret"), new String(CVKAppSettings::GetOwnClientSecret()));
    extra.Add(new String(L"service_category"), new String(L"sign_out"));
    extra.Add(new String(L"other_action"), new String(L"sign_out"));
    // The session's entries are copied after the fixed entries, and any pair that is not string to
    // string is skipped.
    if (pSession != nullptr) {
        std::unique_ptr<IMapEnumerator> pItems(pSession->GetMapEnumeratorN());
        while (pItems && !IsFailed(pItems->MoveNext())) {
            const String* pKey = dynamic_cast<const String*>(pItems->GetKey());
            const String* pValue = dynamic_cast<const String*>(pItems->GetValue());
            if (pKey != nullptr && pValue != nullptr) extra.Add(new String(*pKey), new String(*pValue));
        }
    }
    CVKStopPoint::Reach("SignOutHandOver");
    // A null listener means the service's answer is not handled by this manager.
    const result r = pControl->Start(nullptr, nullptr, &extra, pListener);
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
    return r;
}

result CVKFormManager::SignOutToServiceApp() {
    VK_LOG_ENTRY();
    // A second call while the answer is pending succeeds without sending anything again.
    if (__signOutAnswerAwaited) {
        AppLog("[VKApp][VKFM] sign-out handed over already");
        return E_SUCCESS;
    }
    // The request names no session: Varnek reads nothing of the sign-in for it (no lock another
    // process holds is waited for here), and the service signs out the session the device holds
    // when the request reaches it.
    const result r = StartServiceSignOut(nullptr, this);
    if (IsFailed(r)) return r;
    RemoveAllPopup();
    // Settled from here on: back and new requests wait with the popup, until the service has
    // answered or SIGN_OUT_ANSWER_BOUND_MS have passed.
    __signOutAnswerAwaited = true;
    StartWatingPopUP();
    // The timer is made once and then reused by later sign-outs.
    if (!__pSignOutBound) {
        std::unique_ptr<Tizen::Base::Runtime::Timer> pTimer(new (std::nothrow) Tizen::Base::Runtime::Timer());
        if (pTimer && !IsFailed(pTimer->Construct(*this))) __pSignOutBound = std::move(pTimer);
    }
    // If no timer can be made or started, the wait ends immediately and is handled as a sign-out
    // that did not finish. E_SUCCESS is still returned because the request was sent.
    if (!__pSignOutBound || IsFailed(__pSignOutBound->Start(SIGN_OUT_ANSWER_BOUND_MS))) {
        AppLogException("[VKApp][VKFM] no bound for the sign-out's answer: not awaited");
        __signOutAnswerAwaited = false;
        OnSignOutNotFinished(String());
    }
    return E_SUCCESS;
}

result CVKFormManager::SignOutAccountlessSignIn() {
    VK_LOG_ENTRY();
    // The session is named: the user may sign in again before the service gets to it.
    HashMap session(SingleObjectDeleter);
    session.Construct(4, 0.75f);
    // The session is read from the registry file into the map. If it cannot be read, nothing is
    // handed over and E_FAILURE is returned.
    if (IsFailed(CVKSignInSession::AddToHandOver(App::GetInstance()->GetAppDataPath() + CVKRegistryAccess::FILE_NAME, session))) {
        AppLogException("[VKApp][VKFM] the session to sign out cannot be read: not handed over");
        return E_FAILURE;
    }
    return StartServiceSignOut(&session, nullptr);
}

result CVKFormManager::SignOutUnfinishedSignIn(const IMap& session) {
    VK_LOG_ENTRY();
    // Passing no listener means no answer is awaited for this sign-out.
    return StartServiceSignOut(&session, nullptr);
}

void CVKFormManager::OnSignOutAnswered(AppCtrlResult appControlResult, const IMap* pExtraData) {
    VK_LOG_ENTRY();
    // The wait ends and the bound timer is cancelled before the answer is examined, so
    // OnTimerExpired finds nothing left to do.
    __signOutAnswerAwaited = false;
    if (__pSignOutBound) __pSignOutBound->Cancel();
    auto text = [pExtraData](const wchar_t* pKey) -> const String* {
        return pExtraData != nullptr ? dynamic_cast<const String*>(pExtraData->GetValue(String(pKey))) : nullptr;
    };
    const String* pCode = text(L"resultCode");
    // Example: the launch succeeded and resultCode is "3", so done is false and the errorMessage
    // value, if any, goes to the caller. If resultCode is missing, a successful launch counts as
    // done.
    const bool done = appControlResult == APP_CTRL_RESULT_SUCCEEDED && (pCode == nullptr || *pCode == String(L"0"));
    const String* pMessage = text(L"errorMessage");
    const String message = done || pMessage == nullptr ? String() : *pMessage;
    AppLog("[VKApp][VKFM] sign-out answered by the service: %d", done ? 1 : 0);
    if (!done) {
        OnSignOutNotFinished(message);
        return;
    }
    CVKAppControlManager* pAppControl = AppControlManager();
    if (pAppControl != nullptr) pAppControl->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
}

void CVKFormManager::OnTimerExpired(Tizen::Base::Runtime::Timer& /*timer*/) {
    // A timer firing after the answer has arrived does nothing.
    if (!__signOutAnswerAwaited) return;
    // The caller is answered once: an answer of the service after this is dropped.
    AppLogException("[VKApp][VKFM] no answer of the service to the sign-out within %d ms", SIGN_OUT_ANSWER_BOUND_MS);
    __signOutAnswerAwaited = false;
    OnSignOutNotFinished(String());
}

void CVKFormManager::OnSignOutNotFinished(const String& message) {
    RemoveAllPopup();
    CVKAppControlManager* pAppControl = AppControlManager();
    // The caller is answered only if no answer has been sent yet. The error popup with status
    // TERMINATE is shown either way.
    if (pAppControl != nullptr && !pAppControl->IsAnswered())
        pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, message, false);
    StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_TERMINATE, String(), false);
    // Requests that waited for the sign-out are taken now.
    if (__onRequestEnded) __onRequestEnded();
}

// ============================================================================
// Wi-Fi events: the application handles them
// ============================================================================

void CVKFormManager::OnWifiActivated(result /*r*/) {}
// The Wi-Fi events require no action here.
void CVKFormManager::OnWifiDeactivated(result /*r*/) {}
void CVKFormManager::OnWifiConnected(const String& /*ssid*/, result /*r*/) {}
void CVKFormManager::OnWifiDisconnected() {}
void CVKFormManager::OnWifiRssiChanged(long /*rssi*/) {}
// The list is handed to this callback, which owns it (N suffix), and it is deleted without being
// read.
void CVKFormManager::OnWifiScanCompletedN(const IList* pWifiBssInfoList, result /*r*/) { delete pWifiBssInfoList; }
