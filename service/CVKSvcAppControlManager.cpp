#include "CVKSvcAppControlManager.h"

#include "CJXHostNames.h"
#include "CVKAccountManager.h"
#include "CVKRegistryAccess.h"
#include "CVKRegistryBatch.h"
#include "CVKSignInState.h"
#include "CVKSignOutBody.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcHttpBodyFactory.h"
#include "CVKSvcUtil.h"
#include "ControlManagerLocker.h"
#include "PrefixSqelog.h"
#include "VarnekService.h"

#include <Sim/AppHooks.h>
#include <Tizen/App/App.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/MessagePortManager.h>
#include <Tizen/Io/Registry.h>

#include <memory>
#include <vector>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using Tizen::Io::File;

const wchar_t* const OSP_APPCONTROL_PROVIDER_JX_UI = L"q7rm21vx9k.Varnek";
const wchar_t* const OSP_APPCONTROL_OPERATION = OPERATION_VIEW;

const wchar_t* const CVKSvcAppControlManager::REPLY_FILE_NAME = L"Result.xml";
const wchar_t* const CVKSvcAppControlManager::AUTHORIZE_REPLY_FILE_NAME = L"Result.json";

CVKSvcAppControlManager* CVKSvcAppControlManager::__pVKSvcAppControlManager = nullptr;

namespace {

const wchar_t* const kProcessingFailed = VarnekService::PROCESSING_FAILED_MESSAGE;
// Server error codes the engine acts on: the user authentication token has expired (the user
// signs in again), and the account has been deactivated.
const wchar_t* const kErrorTokenExpired = L"AUT_1302";
const wchar_t* const kErrorAccountDeactivated = L"USR_3113";
const RequestId NO_UI_REQUEST = -1;

const wchar_t* ExistWord(const String& value) { return value.IsEmpty() ? L"empty" : L"exist"; }

std::unique_ptr<HashMap> NewStringMap() {
    std::unique_ptr<HashMap> pMap(new (std::nothrow) HashMap(SingleObjectDeleter));
    if (pMap) pMap->Construct(16, 0.75f);
    return pMap;
}

// A copy of a request's extra data (its string keys and values, all the service reads of it).
std::unique_ptr<HashMap> CopyOf(const IMap& extra) {
    std::unique_ptr<HashMap> pCopy = NewStringMap();
    if (!pCopy) return pCopy;
    std::unique_ptr<IMapEnumerator> pEntries(extra.GetMapEnumeratorN());
    while (pEntries && pEntries->MoveNext() == E_SUCCESS) {
        const String* pKey = dynamic_cast<const String*>(pEntries->GetKey());
        const String* pValue = dynamic_cast<const String*>(pEntries->GetValue());
        if (pKey != nullptr && pValue != nullptr) pCopy->Add(new String(*pKey), new String(*pValue));
    }
    return pCopy;
}

// Adds key = value unless the key is present already (the first value stays).
void AddOnce(HashMap& map, const wchar_t* pKey, const String& value) {
    const String key(pKey);
    if (map.GetValue(key) != nullptr) return;
    map.Add(new String(key), new String(value));
}

}  // namespace

result CVKSvcAppControlManager::CreateInstance() {
    ControlManagerLocker lock;
    if (__pVKSvcAppControlManager == nullptr) {
        __pVKSvcAppControlManager = new (std::nothrow) CVKSvcAppControlManager();
        if (__pVKSvcAppControlManager == nullptr) {
            AppLog("[VKService][VKSACM] new CVKSvcAppControlManager() Failed!");
            return E_FAILURE;
        }
    }
    return E_SUCCESS;
}

CVKSvcAppControlManager* CVKSvcAppControlManager::GetInstance() { return __pVKSvcAppControlManager; }

void CVKSvcAppControlManager::Destroy() {
    delete __pVKSvcAppControlManager;
    __pVKSvcAppControlManager = nullptr;
}

CVKSvcAppControlManager::CVKSvcAppControlManager()
    : __pCommunicateServer(nullptr),
      __pRetiredServer(nullptr),
      __pBodyFactory(nullptr),
      __isAddInfomarion(false),
      __requestId(-1),
      __requestState(SVC_REQUEST_NONE),
      __answered(false),
      __signOut(*this),
      __uiRequestId(NO_UI_REQUEST),
      __pAdditionalParams(nullptr),
      __pRemoteMessagePort(nullptr),
      __pLocalMessagePort(nullptr),
      __serveNextPosted(false),
      __servingWaiting(false),
      __pDispatcher(nullptr) {
    VK_LOG_ENTRY();
}

CVKSvcAppControlManager::~CVKSvcAppControlManager() {
    VK_LOG_ENTRY();
    if (CVKSvcUtil::GetInstance() != nullptr) CVKSvcUtil::GetInstance()->SetChecklistListener(nullptr);
    delete __pBodyFactory;
    delete __pCommunicateServer;
    delete __pRetiredServer;
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    if (pRepository != nullptr && pRepository->GetAdditionalPrams() == __pAdditionalParams) {
        pRepository->SetAdditionalPrams(nullptr);
    }
    delete __pAdditionalParams;
}

result CVKSvcAppControlManager::Construct() {
    VK_LOG_ENTRY();
    ClearChecklist();
    if (__pBodyFactory == nullptr) __pBodyFactory = new (std::nothrow) CVKSvcHttpBodyFactory();
    CreateCommunicateServer(String());
    if (CVKSvcUtil::GetInstance() != nullptr) CVKSvcUtil::GetInstance()->SetChecklistListener(this);
    return E_SUCCESS;
}

void CVKSvcAppControlManager::ClearChecklist() {
    __mobileCountryCode.Clear();
    __unusedChecklistValue.Clear();
    __requireTncAccepted.Clear();
    __privacyAccepted.Clear();
    __requireNameCheck.Clear();
    __requireEmailValidation.Clear();
    __isAddInfomarion = false;
}

void CVKSvcAppControlManager::ResetRequestState() {
    ClearChecklist();
    __requestSession = CVKSignInSession();
    __requestState = SVC_REQUEST_NONE;
    __answered = false;
    __signOut.ResetRequest();
    if (CVKSvcAppRepository::GetInstance() != nullptr) CVKSvcAppRepository::GetInstance()->ResetRequestState();
    delete __pAdditionalParams;
    __pAdditionalParams = nullptr;
}

void CVKSvcAppControlManager::AdoptAdditionalParams(ArrayList* pList) {
    if (pList == __pAdditionalParams) return;
    delete __pAdditionalParams;
    __pAdditionalParams = pList;
    CVKSvcAppRepository::GetInstance()->SetAdditionalPrams(pList);
}

String CVKSvcAppControlManager::ReplyPath(const wchar_t* pName) const { return CVKSvcUtil::GetReplyFilePath(pName); }

String CVKSvcAppControlManager::RegistryValue(const wchar_t* pSection, const wchar_t* pKey) const {
    return CVKSvcUtil::GetInstance()->RegistryGetValue(CVKRegistryAccess::FILE_NAME, pSection, pKey);
}

bool CVKSvcAppControlManager::MarkSignOut() {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    return __signOut.Mark(__requestSession, pRepository->GetCallerAppId(), pRepository->GetCallerAppSecret());
}

void CVKSvcAppControlManager::UnmarkSignOut() { __signOut.DropSession(); }

bool CVKSvcAppControlManager::IsSignOutBoundPassed(RequestId reqId) const { return __signOut.IsBoundPassed(reqId); }

void CVKSvcAppControlManager::NoteSignOutLeft() { __signOut.NoteRegistryFileLeft(); }

void CVKSvcAppControlManager::FinishLeftSignOut() { __signOut.FinishLeft(); }

void CVKSvcAppControlManager::OnSignOutBoundPassed(RequestId reqId) {
    // Still waiting for its turn: it is answered then, without being done.
    if (reqId != __requestId || __answered || !IsSignOutRequest()) return;
    AppLog("[VKService][VKSACM] sign out: its bound has passed; the servers' answer is not waited for");
    CutShortServerRequest();
    // The servers are slow, not out of reach: the caller hears that the sign-out did not finish
    // (its session stays on the mark for the next request).
    SendResultToAppControlManager(RESULT_CODE_FAILED, VarnekService::SIGN_OUT_UNFINISHED_MESSAGE);
}

void CVKSvcAppControlManager::CutShortServerRequest() {
    delete __pCommunicateServer;
    __pCommunicateServer = nullptr;
}

int CVKSvcAppControlManager::GetReplyHttpStatus() const {
    return __pCommunicateServer != nullptr ? __pCommunicateServer->GetHttpStatus() : 0;
}

void CVKSvcAppControlManager::OnLeftSignOutsEnded() {
    __requestState = SVC_REQUEST_NONE;
    OnRequestDone(true);
}

void CVKSvcAppControlManager::BroadcastSignOut() { SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT); }

bool CVKSvcAppControlManager::IsSignOutRequest() const {
    return __requestState == SVC_REQUEST_DEL_AUTHENTICATE || __requestState == SVC_REQUEST_DEL_USER_DEVICE;
}

result CVKSvcAppControlManager::StartSignOutRequest(int requestState, const String& userAuthToken) {
    __requestState = requestState;
    CreateCommunicateServer(ReplyPath(REPLY_FILE_NAME));
    if (__pCommunicateServer == nullptr) return E_OUT_OF_MEMORY;
    if (requestState == SVC_REQUEST_DEL_USER_DEVICE) return __pCommunicateServer->StartDeleteUserDevice();
    // Without a body (the token cannot be encoded) the request fails to start.
    return __pCommunicateServer->StartDelAuthenticate(CVKSignOutBody::MakeN(userAuthToken));
}

void CVKSvcAppControlManager::OnSignOutCompleted(EJXSvcNetStatus status) {
    const CVKSvcSignOut::Answer answer = __signOut.ReadAnswer(__requestState, status);
    // What the servers said of a deauthentication they refused (the device deletion's error
    // carries nothing the service reads).
    String code;
    String message;
    if (answer == CVKSvcSignOut::ANSWER_REFUSED && __requestState == SVC_REQUEST_DEL_AUTHENTICATE)
        GetErrorFromResponse(code, message);
    // The sign-out has removed the registry file already: no token of a reply is kept (storing
    // one would bring the file, and the signed-in state, back).
    RemoveReplyFile(REPLY_FILE_NAME);
    switch (answer) {
        case CVKSvcSignOut::ANSWER_NONE:
            // Not done at the servers (the local sign-out has happened): its session stays on the mark.
            SendResultToAppControlManager(RESULT_CODE_NETWORK_ERROR, L"Network is not available");
            return;
        case CVKSvcSignOut::ANSWER_REFUSED:
            AppLog("[VKService][VKSACM] sign out: refused by the servers; the session stays on the mark");
            SendResultToAppControlManager(RESULT_CODE_FAILED, message.IsEmpty() ? String(kProcessingFailed) : message);
            return;
        case CVKSvcSignOut::ANSWER_DONE: break;
    }
    if (__requestState == SVC_REQUEST_DEL_AUTHENTICATE) {
        StartDelUserDevice();
        return;
    }
    // The servers have ended both: the session leaves the mark.
    __signOut.DropSession();
    SendResultToAppControlManager(RESULT_CODE_SUCCESS, String());
}

void CVKSvcAppControlManager::RemoveReplyFile(const wchar_t* pName) {
    const String path = ReplyPath(pName);
    if (File::IsFileExist(path)) File::Remove(path);
}

void CVKSvcAppControlManager::CreateCommunicateServer(const String& replyFilePath) {
    // The current client may be the one whose completion report is running: keep it
    // until the next replacement instead of deleting it under its own feet.
    delete __pRetiredServer;
    __pRetiredServer = __pCommunicateServer;
    __pCommunicateServer = new (std::nothrow) CVKSvcCommunicateServer();
    if (__pCommunicateServer == nullptr) return;
    __pCommunicateServer->SetListener(this);
    // The result is ignored on purpose: a client whose reply file cannot be opened still
    // sends its request and reports; the reply reader then finds no file.
    static_cast<void>(__pCommunicateServer->Construct(replyFilePath));
}

void CVKSvcAppControlManager::CheckStarted(result r) {
    if (!IsFailed(r)) return;
    AppLog("[VKService][VKSACM] request not started [%s]", GetErrorMessage(r));
    SendResultToAppControlManager(RESULT_CODE_FAILED, kProcessingFailed);
}

void CVKSvcAppControlManager::GetAccessToken() {
    VK_LOG_ENTRY();
    CVKSvcAccountManager* pAccounts = CVKSvcAccountManager::GetInstance();
    const int accountId = pAccounts->GetAccountId();
    const String userName = pAccounts->GetUserNameByAccountId(accountId);
    const String loginId = RegistryValue(L"UserInfo", L"loginId");
    if (!userName.IsEmpty() && userName == loginId) {
        CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
        if (pRepository->IsSimCardAvailable() && CVKSvcUtil::GetInstance()->IsValidMcc(pRepository->GetMcc())) {
            StartChecklistRetrieve();
        } else {
            StartGetMyCountryZone();
        }
        return;
    }
    AppLog("[VKService][VKSACM] different email id!");
    SignInUp();
}

void CVKSvcAppControlManager::StartChecklistRetrieve() {
    VK_LOG_ENTRY();
    CVKSvcAppRepository::GetInstance()->SetSignInTryId(RegistryValue(L"UserInfo", L"loginId"));
    __requestState = SVC_REQUEST_CHECKLIST;
    CreateCommunicateServer(ReplyPath(REPLY_FILE_NAME));
    if (__pCommunicateServer == nullptr) return CheckStarted(E_OUT_OF_MEMORY);
    CheckStarted(__pCommunicateServer->StartChecklistRetrieve(__pBodyFactory->MakeRequestTnc()));
}

void CVKSvcAppControlManager::StartAuthTokenSignIn() {
    VK_LOG_ENTRY();
    // Read once: the body is built from the same token.
    const String userAuthToken = RegistryValue(L"UserInfo", L"userauth_token");
    CVKSvcAppRepository::GetInstance()->SetUserAuthToken(userAuthToken);
    __requestState = SVC_REQUEST_AUTH_TOKEN_SIGN_IN;
    CreateCommunicateServer(ReplyPath(REPLY_FILE_NAME));
    if (__pCommunicateServer == nullptr) return CheckStarted(E_OUT_OF_MEMORY);
    CheckStarted(__pCommunicateServer->StartAuthTokenSignIn(
        __pBodyFactory->MakeRequestOsp2AuthTokenSignInFieldBody(userAuthToken)));
}

void CVKSvcAppControlManager::StartDelAuthenticate() {
    VK_LOG_ENTRY();
    // The session the sign-out is for, whatever the device holds by now; it is on the mark
    // already (MarkSignOut), with what both requests need.
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    pRepository->SetUserId(__requestSession.GetUserId());
    pRepository->SetUserDeviceId(__requestSession.GetDeviceId());
    CheckStarted(StartSignOutRequest(SVC_REQUEST_DEL_AUTHENTICATE, __requestSession.GetUserAuthToken()));
}

void CVKSvcAppControlManager::StartNimbraAuthorize() {
    AppLog("[VKService][VKSACM] StartNimbraAuthorize()");
    __requestState = SVC_REQUEST_NIMBRA_AUTHORIZE;
    CreateCommunicateServer(ReplyPath(AUTHORIZE_REPLY_FILE_NAME));
    if (__pCommunicateServer == nullptr) return CheckStarted(E_OUT_OF_MEMORY);
    CheckStarted(__pCommunicateServer->StartGetAuthorizeToken());
}

void CVKSvcAppControlManager::StartDelUserDevice() {
    VK_LOG_ENTRY();
    CheckStarted(StartSignOutRequest(SVC_REQUEST_DEL_USER_DEVICE, String()));
}

void CVKSvcAppControlManager::StartGetMyCountryZone() {
    AppLog("[VKService][VKSACM] StartGetMyCountryZone");
    __requestState = SVC_REQUEST_GET_MY_COUNTRYZONE;
    CreateCommunicateServer(ReplyPath(REPLY_FILE_NAME));
    if (__pCommunicateServer == nullptr) return CheckStarted(E_OUT_OF_MEMORY);
    const result r = __pCommunicateServer->startGetMyCountryZone();
    if (IsFailed(r)) AppLog("[VKService][VKSACM] startGetMyCountryZone Failed");
    CheckStarted(r);
}

void CVKSvcAppControlManager::OnCommunicateCompleted(EJXSvcNetStatus status) {
    VK_LOG_ENTRY();
    if (__signOut.IsFinishingLeft()) return __signOut.OnLeftCompleted(status);
    if (__answered) return;  // a late report after the answer changes nothing
    if (IsSignOutRequest()) return OnSignOutCompleted(status);
    if (DropReplyOfAnEndedSession()) return;
    switch (status) {
        case EJXSVC_NET_STATUS_ABORTED:
            SendResultToAppControlManager(RESULT_CODE_NETWORK_ERROR, L"Network is not available");
            return;
        case EJXSVC_NET_STATUS_FAILURE: OnRequestFailed(); return;
        case EJXSVC_NET_STATUS_SUCCESS: break;
        default: return;
    }
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    switch (__requestState) {
        case SVC_REQUEST_CHECKLIST: OnChecklistReceived(); return;
        case SVC_REQUEST_AUTH_TOKEN_SIGN_IN: OnTokenReceived(REPLY_FILE_NAME); return;
        case SVC_REQUEST_NIMBRA_AUTHORIZE: OnTokenReceived(AUTHORIZE_REPLY_FILE_NAME); return;
        case SVC_REQUEST_GET_MY_COUNTRYZONE: {
            // The reply was written to the data folder; read it there.
            const std::string path = ReplyPath(REPLY_FILE_NAME).ToUtf8();
            pRepository->SetMyCountryZone(pUtil->GetValueofXmlElement(path.c_str(), L"countryCode"));
            StartChecklistRetrieve();
            return;
        }
        default: return;
    }
}

bool CVKSvcAppControlManager::DropReplyOfAnEndedSession() {
    switch (__requestState) {
        case SVC_REQUEST_CHECKLIST:
        case SVC_REQUEST_AUTH_TOKEN_SIGN_IN:
        case SVC_REQUEST_NIMBRA_AUTHORIZE:
        case SVC_REQUEST_GET_MY_COUNTRYZONE: break;
        default: return false;  // the sign-out's own requests are for the session it names
    }
    const CVKSignInSession now = CVKSignInSession::Read(CVKRegistryAccess::DEVICE_PATH);
    if (now.IsUnchangedFrom(__requestSession)) return false;
    // The user signed out, or another user signed in, while the request was on its way:
    // nothing of the reply is kept (its tokens would be the earlier user's), and the caller
    // hears what it hears when nobody is signed in.
    AppLog("[VKService][VKSACM] the request's session ended meanwhile: reply dropped");
    RemoveReplyFile(REPLY_FILE_NAME);
    RemoveReplyFile(AUTHORIZE_REPLY_FILE_NAME);
    SendResultToAppControlManager(RESULT_CODE_FAILED,
                                  now.IsKnown() ? VarnekService::NOT_SIGNED_IN_MESSAGE : kProcessingFailed);
    return true;
}

void CVKSvcAppControlManager::OnRequestFailed() {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    String errorCode;
    String errorMessage;
    if (__requestState != SVC_REQUEST_NIMBRA_AUTHORIZE) GetErrorFromResponse(errorCode, errorMessage);
    AppLog("[VKService][VKSACM] errorCode[%ls]", errorCode.GetPointer());
    if (errorCode == String(kErrorTokenExpired) && __requestState == SVC_REQUEST_AUTH_TOKEN_SIGN_IN) {
        OnSessionExpired();
        return;
    }
    if (errorCode == String(kErrorAccountDeactivated) && __requestState == SVC_REQUEST_CHECKLIST) {
        pRepository->SetCheckNotification(L"notification");
        pRepository->SetNotification(L"DeactivatedPopup");
        const result launched = LaunchNotification();
        AppLog("[VKService][VKSACM] OnAppControlRequestReceived : sign out operation");
        pRepository->SetOtherAction(OTHER_ACTION_SIGN_OUT);
        CVKSvcAccountManager* pAccounts = CVKSvcAccountManager::GetInstance();
        // A store that cannot be read is no store without an account: the deletion fails.
        bool hasAccount = false;
        const result read = pAccounts->CheckUserNameExist(hasAccount);
        if (IsFailed(read) || (hasAccount && IsFailed(pAccounts->DeleteAccount()))) {
            AppLog("[VKService][VKSACM] OnAppControlRequestReceived - DeleteAccount (Account Manager) Failed!");
            SendResultToAppControlManager(RESULT_CODE_FAILED, String());
            return;
        }
        // The registry goes with the platform account: the device keeps no half of the
        // deactivated sign-in, and every running program that listens learns of its end.
        if (IsFailed(CVKSvcUtil::GetInstance()->RegistryRemove(CVKRegistryAccess::DEVICE_PATH))) {
            AppLog("[VKService][VKSACM] OnAppControlRequestReceived - RegistryRemove Failed!");
            NoteSignOutLeft();
        }
        CVKSignInState::RemoveUserFiles(CVKSvcUtil::GetDataFilePath(String()));
        SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT);
        // The UI program's answer is the answer; one that cannot come is replaced by ours.
        CheckStarted(launched);
        if (!IsFailed(launched)) OnRequestDone(false);
        return;
    }
    SendResultToAppControlManager(RESULT_CODE_FAILED,
                                  errorMessage.IsEmpty() ? String(kProcessingFailed) : errorMessage);
}

CVKSvcSignInAgainMark CVKSvcAppControlManager::SignInAgainMark() const {
    return CVKSvcSignInAgainMark(CVKSvcUtil::GetDataFilePath(String()));
}

void CVKSvcAppControlManager::OnSessionExpired() {
    const String session = CVKSvcSignInAgainMark::SessionKey(CVKRegistryAccess::DEVICE_PATH);
    const bool onItsWay = __uiRequestId != NO_UI_REQUEST && __signInAgainLaunch && __signInAgainSession == session;
    if (!session.IsEmpty() && (onItsWay || SignInAgainMark().Holds(session))) {
        AppLog("[VKService][VKSACM] sign in again: the notification of this session is %s",
               onItsWay ? "on its way" : "posted");
        SendResultToAppControlManager(RESULT_CODE_FAILED, VarnekService::SIGN_IN_AGAIN_MESSAGE);
        return;
    }
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    pRepository->SetCheckNotification(L"notification");
    pRepository->SetNotification(L"resign_in");
    pRepository->SetSignInTryId(RegistryValue(L"UserInfo", L"loginId"));
    const result launched = LaunchNotification();
    if (IsFailed(launched)) {
        // Nothing posted (Varnek cannot be started, or is busy with another request): the user
        // must sign in again all the same, and a later request tries the notification again.
        AppLog("[VKService][VKSACM] sign in again: Varnek not started [%s]", GetErrorMessage(launched));
        SendResultToAppControlManager(RESULT_CODE_FAILED, VarnekService::SIGN_IN_AGAIN_MESSAGE);
        return;
    }
    __signInAgainLaunch = true;
    __signInAgainSession = session;
    // The answer comes once Varnek has told the user (OnAppControlCompleteResponseReceived).
    OnRequestDone(false);
}

void CVKSvcAppControlManager::OnChecklistReceived() {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    if (IsFailed(CVKSvcUtil::GetInstance()->ParseXmlSetValues(REPLY_FILE_NAME))) {
        // A checklist that cannot be read says nothing about what is required.
        SendResultToAppControlManager(RESULT_CODE_FAILED, kProcessingFailed);
        return;
    }
    if (pRepository->GetOtherAction() == OTHER_ACTION_VERIFICATION_CHECK) {
        SendResultToAppControlManager(RESULT_CODE_SUCCESS, String());
        return;
    }
    if (pRepository->GetNotification().Contains(L"setup_wizard")) {
        if (!CheckSetupWizardNotification()) {
            SendResultToAppControlManager(RESULT_CODE_FAILED, L"Try Authentication Information");
            return;
        }
        pRepository->SetNotification(L"noti_success");
        pRepository->SetCheckNotification(L"notification");
        LaunchNotification();
        SendResultToAppControlManager(RESULT_CODE_SUCCESS, String());
        return;
    }
    if (CheckNotification()) {
        if (pRepository->IsNimbraAuthorize()) {
            StartNimbraAuthorize();
        } else if (!pRepository->IsExpiredAccessToken() && !pRepository->GetAccessToken().IsEmpty()) {
            SendResultToAppControlManager(RESULT_CODE_SUCCESS, String());
        } else {
            StartAuthTokenSignIn();
        }
        return;
    }
    pRepository->SetCheckNotification(L"notification");
    LaunchNotification();
    SendResultToAppControlManager(RESULT_CODE_FAILED, L"Try Authentication Information");
}

void CVKSvcAppControlManager::OnTokenReceived(const wchar_t* pReplyFileName) {
    // The reader stores the tokens (encrypted) and removes the reply file, which holds them;
    // the answer carries the access token it returns, never an older one.
    String accessToken;
    const result parsed = CVKSvcUtil::GetInstance()->ParseJsonAndAddRegistry(pReplyFileName, accessToken);
    if (IsFailed(parsed) || accessToken.IsEmpty()) {
        SendResultToAppControlManager(RESULT_CODE_FAILED, kProcessingFailed);
        return;
    }
    SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), accessToken);
}

void CVKSvcAppControlManager::SetChecklistValues(TncMandatoryParam* pParam) {
    if (pParam == nullptr) return;
    __mobileCountryCode = pParam->mobileCountryCode;
    __requireEmailValidation = pParam->requireEmailValidation;
    __requireTncAccepted = pParam->requireTncAccepted;
    __requireNameCheck = pParam->requireNameCheck;
    __privacyAccepted = pParam->privacyAccepted;
    __isAddInfomarion = pParam->isAddInfomarion;

    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    pRepository->SetEmailVerifyStatus(!(__requireEmailValidation == String(L"Y")));
    pRepository->SetMccForUpdateCheck(__mobileCountryCode);
    pRepository->SetAddUserInformation(__isAddInfomarion);

    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    // The three flags reach the file in one write.
    CVKRegistryBatch batch(CVKSvcUtil::RegistryFilePath(CVKRegistryAccess::FILE_NAME), "[VKService][VKSU]");
    pUtil->RegistryAddItem(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"TnCValidation",
                           __requireTncAccepted == String(L"N") ? L"Y" : L"N");
    pUtil->RegistryAddItem(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"NameValidation",
                           __requireNameCheck == String(L"N") ? L"Y" : L"N");
    pUtil->RegistryAddItem(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"EmailValidation",
                           __requireEmailValidation == String(L"N") ? L"Y" : L"N");
}

void CVKSvcAppControlManager::SendResultToAppControlManager(ResultCode code, const String& message) {
    SendResultToAppControlManager(code, message, CVKSvcAppRepository::GetInstance()->GetAccessToken());
}

void CVKSvcAppControlManager::SendResultToAppControlManager(ResultCode code, const String& message,
                                                            const String& accessToken) {
    VK_LOG_ENTRY();
    if (__answered) {
        AppLog("[VKService][VKSACM] request answered already");
        return;
    }
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    std::unique_ptr<HashMap> pMap = NewStringMap();
    if (!pMap) return;

    String answerMessage = message;
    if (code == RESULT_CODE_SUCCESS && pRepository->GetOtherAction() == OTHER_ACTION_SIGN_OUT &&
        __signOut.LeftRegistryFile()) {
        // The registry file could not be removed (its lock held by another process): the
        // sign-out was not done. The file is not tried again here, after the server requests,
        // so that the sign-out waits for locks one bound in all; the next request removes it
        // (FinishLeftSignOut).
        code = RESULT_CODE_FAILED;
        answerMessage = kProcessingFailed;
    }
    String codeText;
    codeText.Append(static_cast<int>(code));
    pMap->Add(new String(L"resultCode"), new String(codeText));

    AccountFacts facts;
    if (code == RESULT_CODE_FAILED || code == RESULT_CODE_NETWORK_ERROR) {
        pMap->Add(new String(L"errorMessage"), new String(answerMessage));
    } else if (code == RESULT_CODE_SUCCESS) {
        if (!accessToken.IsEmpty()) pMap->Add(new String(L"accessToken"), new String(accessToken));
        AddAccountFacts(*pMap, facts);
        if (pRepository->GetOtherAction() == OTHER_ACTION_VERIFICATION_CHECK) {
            pMap->Add(new String(L"checkValue"), new String(CheckSetupWizardNotification() ? L"true" : L"false"));
        }
    }

    const String appName = pUtil->GetCallerAppName(pRepository->GetCallerAppId(), pRepository->GetCallerAppSecret());
    AppLog(
        "[VKService][VKSACM] SendResultToAppControlManager reqId: %d  Response = [svcapp: %ls resultCode: %d a_t: %ls "
        "errorMessage: %ls] additionalValues[u_i: %ls em_i: %ls mcc: %ls server_u_l: %ls device_p_a_t: %ls]",
        static_cast<int>(__requestId), appName.GetPointer(), static_cast<int>(code), ExistWord(accessToken),
        answerMessage.GetPointer(), ExistWord(facts.userId), ExistWord(facts.loginId), facts.mcc.GetPointer(),
        ExistWord(facts.serverUrl), ExistWord(pUtil->GetDeviceUniquID()));
    SendMessageResult(code, pMap.get());
}

void CVKSvcAppControlManager::AddAccountFacts(HashMap& map, AccountFacts& facts) {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    IList* pItems = pRepository->GetAdditionalPrams();
    if (pItems == nullptr || pItems->GetCount() <= 0) return;
    String values;
    for (int i = 0; i < pItems->GetCount(); ++i) {
        const String* pItem = dynamic_cast<const String*>(pItems->GetAt(i));
        if (pItem == nullptr) continue;
        if (i > 0) values.Append(L",");
        if (pItem->Contains(L"user_id")) {
            facts.userId = RegistryValue(L"UserInfo", L"userId");
            values.Append(String(L"user_id:") + facts.userId);
        } else if (pItem->Contains(L"email_id")) {
            facts.loginId = GetLogInIdFromRegistry();
            values.Append(String(L"email_id:") + facts.loginId);
        } else if (pItem->Contains(L"mcc")) {
            facts.mcc = RegistryValue(L"UserInfo", L"mobileCountryCode");
            values.Append(String(L"mcc:") + facts.mcc);
        } else if (pItem->Contains(L"server_url")) {
            facts.serverUrl = pRepository->GetLicenseStagingServerHost();
            if (facts.serverUrl.IsEmpty()) facts.serverUrl = CJX_LICENSE_HOST_NAME;
            values.Append(String(L"server_url:") + facts.serverUrl);
        }
    }
    String accountId;
    accountId.Append(CVKSvcAccountManager::GetInstance()->GetAccountId());
    map.Add(new String(L"additionalValues"), new String(values));
    map.Add(new String(L"accountId"), new String(accountId));
}

result CVKSvcAppControlManager::SendMessageResult(ResultCode code, const IMap* pMap) {
    __answered = true;
    __signOut.EndBound(__requestId);
    // The request's replies have been read: none stays in the data folder.
    RemoveReplyFile(REPLY_FILE_NAME);
    RemoveReplyFile(AUTHORIZE_REPLY_FILE_NAME);
    // This request has its answer: the UI program's answer to its launch is not passed on.
    if (__uiRequestId == __requestId) __uiRequestId = NO_UI_REQUEST;
    const result r = AppControlProviderManager::GetInstance()->SendAppControlResult(
        __requestId, code == RESULT_CODE_SUCCESS ? APP_CTRL_RESULT_SUCCEEDED : APP_CTRL_RESULT_FAILED, pMap);
    if (IsFailed(r)) AppLog("[VKService][VKSACM] SendAppControlResult failed [%s]", GetErrorMessage(r));
    OnRequestDone(true);
    return r;
}

void CVKSvcAppControlManager::OnRequestDone(bool answered) {
    if (!__turns.IsEmpty()) {
        // Served from the main loop, after the callback that got here has returned.
        if (!__serveNextPosted) {
            __serveNextPosted = true;
            App::GetInstance()->SendUserEvent(SERVE_NEXT_REQUEST_EVENT, nullptr);
        }
        return;
    }
    // The sessions sign-outs left before this run: the servers are told now, after the request.
    if (__signOut.StartLeft()) return;
    if (!answered) return;
    if (__uiRequestId != NO_UI_REQUEST) {
        // Another request still waits for the UI program's answer; the end comes with it.
        AppLog("[VKService][VKSACM] ends after the answer of Varnek for reqId: %d", static_cast<int>(__uiRequestId));
        return;
    }
    App::GetInstance()->Terminate();
}

bool CVKSvcAppControlManager::IsServing() const {
    return __signOut.IsFinishingLeft() || (__requestId >= 0 && !__answered && __uiRequestId != __requestId);
}

bool CVKSvcAppControlManager::TakeTurn(RequestId reqId, const String& operationId, const IMap* pExtraData) {
    const bool uiSignOut = CVKSvcSignOut::IsUiSignOut(reqId, operationId);
    if (uiSignOut) __signOut.StartBound(reqId);
    const std::string caller = Sim::AppControlCaller(reqId);
    if (!IsServing() && (__turns.IsEmpty() || __servingWaiting)) {
        if (!__servingWaiting) __turns.ServedAtOnce(caller);
        return true;
    }
    // A sign-out that waits is for the session the device holds as it comes, whatever the device
    // holds when its turn comes: it is kept with that session named (unless it names one).
    std::unique_ptr<HashMap> pNamed;
    if (uiSignOut && pExtraData != nullptr) {
        CVKSignInSession named;
        if (!CVKSignInSession::FromHandOver(*pExtraData, named)) {
            pNamed = CopyOf(*pExtraData);
            if (pNamed && IsFailed(CVKSignInSession::AddToHandOver(CVKRegistryAccess::DEVICE_PATH, *pNamed)))
                pNamed.reset();  // the file cannot be read now: the sign-out reads it at its turn
        }
    }
    std::vector<CVKRequestTurns::Request> givenWay;
    switch (__turns.AddCopy(caller, reqId, operationId, pNamed ? pNamed.get() : pExtraData, &givenWay)) {
        case CVKRequestTurns::ADMITTED:
            AppLog("[VKService][VKSACM] reqId: %d waits for reqId: %d", static_cast<int>(reqId),
                   static_cast<int>(__requestId));
            for (const CVKRequestTurns::Request& given : givenWay) {
                // Logged once until the next request is served: a flood does not fill the log.
                if (!__gaveWayLogged)
                    AppLog(
                        "[VKService][VKSACM] reqId: %d refused: gave way to reqId: %d of a caller with fewer waiting",
                        static_cast<int>(given.reqId), static_cast<int>(reqId));
                __gaveWayLogged = true;
                RefuseWaiting(given.reqId);
            }
            break;
        case CVKRequestTurns::REFUSED:
            // Logged once while the caller's requests wait: a flood does not fill the log.
            AppLog("[VKService][VKSACM] reqId: %d refused: its caller has too many requests waiting",
                   static_cast<int>(reqId));
            RefuseWaiting(reqId);
            break;
        case CVKRequestTurns::REFUSED_AGAIN: RefuseWaiting(reqId); break;
        case CVKRequestTurns::REFUSED_ALL:
            AppLog("[VKService][VKSACM] reqId: %d refused: too many requests waiting", static_cast<int>(reqId));
            RefuseWaiting(reqId, CVKWaitingBound::TOO_MANY_MESSAGE);
            break;
        case CVKRequestTurns::REFUSED_ALL_AGAIN: RefuseWaiting(reqId, CVKWaitingBound::TOO_MANY_MESSAGE); break;
    }
    return false;
}

void CVKSvcAppControlManager::RefuseWaiting(RequestId reqId, const wchar_t* message) {
    __signOut.EndBound(reqId);
    // Answered at once, beside the request being served, whose state this leaves alone.
    std::unique_ptr<HashMap> pMap = NewStringMap();
    if (pMap) {
        String codeText;
        codeText.Append(static_cast<int>(RESULT_CODE_FAILED));
        pMap->Add(new String(L"resultCode"), new String(codeText));
        pMap->Add(new String(L"errorMessage"), new String(message));
    }
    const result r =
        AppControlProviderManager::GetInstance()->SendAppControlResult(reqId, APP_CTRL_RESULT_FAILED, pMap.get());
    if (IsFailed(r)) AppLog("[VKService][VKSACM] SendAppControlResult failed [%s]", GetErrorMessage(r));
}

void CVKSvcAppControlManager::ServeNextRequest() {
    __serveNextPosted = false;
    __gaveWayLogged = false;
    if (__turns.IsEmpty() || IsServing() || __pDispatcher == nullptr) return;
    CVKRequestTurns::Request next = __turns.TakeNext();
    AppLog("[VKService][VKSACM] serves the waiting reqId: %d", static_cast<int>(next.reqId));
    __servingWaiting = true;
    __pDispatcher->OnAppControlRequestReceived(next.reqId, next.operationId, nullptr, nullptr, next.pExtraData.get());
    __servingWaiting = false;
}

result CVKSvcAppControlManager::StartUiProgram(const IMap* pMap) {
    if (__uiRequestId != NO_UI_REQUEST) {
        AppLog("[VKService][VKSACM] Varnek is busy with reqId: %d", static_cast<int>(__uiRequestId));
        return E_INVALID_STATE;
    }
    std::unique_ptr<AppControl> pControl(
        AppManager::FindAppControlN(OSP_APPCONTROL_PROVIDER_JX_UI, OSP_APPCONTROL_OPERATION));
    if (!pControl) {
        const result r = GetLastResult();
        AppLog("[VKService][VKSACM] Varnek not found [%s]", GetErrorMessage(r));
        return IsFailed(r) ? r : E_OBJ_NOT_FOUND;
    }
    const result r = pControl->Start(nullptr, nullptr, pMap, this);
    if (IsFailed(r)) {
        AppLog("[VKService][VKSACM] Varnek not started [%s]", GetErrorMessage(r));
        return r;
    }
    __uiRequestId = __requestId;
    __signInAgainLaunch = false;
    return r;
}

void CVKSvcAppControlManager::SignInUp() {
    AppLog("[VKService][VKSACM] SignIn");
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    std::unique_ptr<HashMap> pMap = NewStringMap();
    if (!pMap) return CheckStarted(E_OUT_OF_MEMORY);
    AddOnce(*pMap, L"client_id", pRepository->GetCallerAppId());
    AddOnce(*pMap, L"client_secret", pRepository->GetCallerAppSecret());
    AddOnce(*pMap, L"service_category", L"from_applications");
    // The UI program's answer is the answer; one that cannot come is replaced by ours.
    const result r = StartUiProgram(pMap.get());
    CheckStarted(r);
    if (!IsFailed(r)) OnRequestDone(false);
}

result CVKSvcAppControlManager::LaunchNotification() {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    pRepository->SetMccForUpdateCheck(__mobileCountryCode);

    const String notification = pRepository->GetNotification();
    const String mcc = pUtil->GetEffectiveMcc();
    const String loginId = pRepository->GetSignInTryId();
    const String userId = RegistryValue(L"UserInfo", L"userId");
    // A stored token goes only to the client that presents the secret it was issued for.
    const String accessToken =
        pUtil->GetCallerAccessToken(pRepository->GetCallerAppId(), pRepository->GetCallerAppSecret());

    std::unique_ptr<HashMap> pMap = NewStringMap();
    if (!pMap) return E_OUT_OF_MEMORY;
    AddOnce(*pMap, L"client_id", pRepository->GetCallerAppId());
    AddOnce(*pMap, L"client_secret", pRepository->GetCallerAppSecret());
    AddOnce(*pMap, L"check_notification", pRepository->GetCheckNotification());
    AddOnce(*pMap, L"notification_case", notification);
    if (notification.Contains(L"noti_tnc")) {
        AddOnce(*pMap, L"noti_mcc", mcc);
        AddOnce(*pMap, L"noti_loginid", loginId);
    }
    if (notification.Contains(L"noti_profile")) {
        AddOnce(*pMap, L"noti_mcc", mcc);
        AddOnce(*pMap, L"noti_userid", userId);
        AddOnce(*pMap, L"noti_accesstoken", accessToken);
    }
    if (notification.Contains(L"resign_in")) AddOnce(*pMap, L"noti_loginid", loginId);
    return StartUiProgram(pMap.get());
}

void CVKSvcAppControlManager::LaunchNotificationAppControl() { LaunchNotification(); }

void CVKSvcAppControlManager::OnAppControlCompleteResponseReceived(const AppId& appId, const String& /*operationId*/,
                                                                   AppCtrlResult appControlResult,
                                                                   const IMap* pExtraData) {
    AppLog("[VKService][VKSACM] answer of %ls: %d", appId.GetPointer(), static_cast<int>(appControlResult));
    if (__uiRequestId == NO_UI_REQUEST) return;  // the caller of that launch has its answer already
    // The answer belongs to the request that made the launch, whichever request is served now.
    const RequestId reqId = __uiRequestId;
    __uiRequestId = NO_UI_REQUEST;
    if (reqId == __requestId) __answered = true;
    if (__signInAgainLaunch) {
        // Varnek's success says that the notification is posted: it stands for the session from
        // now on. Either way the caller has no token, and hears why.
        __signInAgainLaunch = false;
        if (appControlResult == APP_CTRL_RESULT_SUCCEEDED && !__signInAgainSession.IsEmpty() &&
            IsFailed(SignInAgainMark().Keep(__signInAgainSession)))
            AppLogException("[VKService][VKSACM] sign in again: the mark cannot be written");
        AppLog("[VKService][VKSACM] reqId: %d answered: sign in again", static_cast<int>(reqId));
        RefuseWaiting(reqId, VarnekService::SIGN_IN_AGAIN_MESSAGE);
    } else {
        AppControlProviderManager::GetInstance()->SendAppControlResult(
            reqId, appControlResult == APP_CTRL_RESULT_SUCCEEDED ? APP_CTRL_RESULT_SUCCEEDED : APP_CTRL_RESULT_FAILED,
            pExtraData);
    }
    // The launch has its end (answered, or TERMINATED when the UI program ended without an
    // answer): the program ends unless a request is being served or waits.
    if (!IsServing() && __turns.IsEmpty()) App::GetInstance()->Terminate();
}

bool CVKSvcAppControlManager::CheckNotification() {
    String notification;
    if (__requireTncAccepted == String(L"Y") || __privacyAccepted == String(L"Y")) notification.Append(L"noti_tnc");
    if (CVKSvcAppRepository::GetInstance()->IsAddUserInformation()) notification.Append(L"noti_profile");
    if (!notification.IsEmpty()) CVKSvcAppRepository::GetInstance()->SetNotification(notification);
    return notification.IsEmpty();
}

bool CVKSvcAppControlManager::CheckSetupWizardNotification() {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    String notification;
    if (__requireNameCheck == String(L"Y")) notification.Append(L"noti_realname");
    if (__requireTncAccepted == String(L"Y") || __privacyAccepted == String(L"Y")) notification.Append(L"noti_tnc");
    if (!pRepository->GetNotification().Contains(L"setup_wizard") && pRepository->IsAddUserInformation()) {
        notification.Append(L"noti_profile");
    }
    if (__requireEmailValidation == String(L"Y")) notification.Append(L"noti_email");
    if (!notification.IsEmpty()) pRepository->SetNotification(notification);
    return notification.IsEmpty();
}

result CVKSvcAppControlManager::GetErrorFromResponse(String& errorCode, String& errorMessage) {
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    switch (__requestState) {
        case SVC_REQUEST_CHECKLIST: {
            const std::string path = ReplyPath(REPLY_FILE_NAME).ToUtf8();
            if (pUtil->IsXmlFile(path.c_str()))
                pUtil->GetValueofXmlElementForNetError(path.c_str(), errorCode, errorMessage);
            return E_SUCCESS;
        }
        case SVC_REQUEST_AUTH_TOKEN_SIGN_IN:
        case SVC_REQUEST_DEL_AUTHENTICATE:
        case SVC_REQUEST_GET_MY_COUNTRYZONE: return pUtil->ParseJsonNetError(REPLY_FILE_NAME, errorCode, errorMessage);
        default:
            // The Nimbra authorization and the device deletion carry no error to read.
            return E_FAILURE;
    }
}

String CVKSvcAppControlManager::GetLogInIdFromRegistry() {
    AppLog("[VKService][VKSACM] GetLogInIdFromRegistry()");
    String loginId;
    const result r = CVKRegistryAccess::GetStoredValue(CVKRegistryAccess::DEVICE_PATH, L"UserInfo", L"loginId", loginId);
    if (IsFailed(r)) {
        // No such value in the file, or no file to read it from: no login id either way.
        const bool noValue = r == E_SECTION_NOT_FOUND || r == E_KEY_NOT_FOUND || r == E_INVALID_FORMAT;
        AppLog("%s", noValue ? "[VKService][VKSACM] GetLogInIdFromRegistry GetValue Failed!"
                             : "[VKService][VKSACM] GetLogInIdFromRegistry Construct Failed!");
        return String();
    }
    return loginId;
}

result CVKSvcAppControlManager::SendMessagePort(SendMessagePortState state) {
    std::unique_ptr<IList> pRunning(AppManager::GetInstance()->GetRunningAppListN());
    __pLocalMessagePort = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"Varnek");
    if (__pLocalMessagePort != nullptr) __pLocalMessagePort->AddMessagePortListener(*this);
    std::unique_ptr<HashMap> pMap = NewStringMap();
    if (!pMap) return E_FAILURE;
    switch (state) {
        case MESSAGE_PORT_STATE_SIGN_IN: pMap->Add(new String(L"State"), new String(L"SignIn")); break;
        case MESSAGE_PORT_STATE_SIGN_OUT: pMap->Add(new String(L"State"), new String(L"SignOut")); break;
        case MESSAGE_PORT_STATE_EMAIL_VALIDATION:
            pMap->Add(new String(L"State"), new String(L"EmailValidation"));
            break;
        default: return E_FAILURE;
    }
    const int count = pRunning ? pRunning->GetCount() : 0;
    AppLog("[VKService][VKSACM] pIList : %d", count);
    for (int i = 0; i < count; ++i) {
        const String* pAppId = dynamic_cast<const String*>(pRunning->GetAt(i));
        if (pAppId == nullptr) continue;
        __pRemoteMessagePort = Tizen::Io::MessagePortManager::RequestRemoteMessagePort(*pAppId, L"VarnekPort");
        if (__pRemoteMessagePort != nullptr) __pRemoteMessagePort->SendMessage(__pLocalMessagePort, pMap.get());
    }
    return E_SUCCESS;
}

void CVKSvcAppControlManager::OnMessageReceivedN(Tizen::Io::RemoteMessagePort* /*pRemoteMessagePort*/, IMap* pMessage) {
    delete pMessage;
}
