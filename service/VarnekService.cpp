#include "VarnekService.h"

#include "CVKAccountManager.h"
#include "CVKExtraData.h"
#include "CVKLogTags.h"
#include "CVKRegistryAccess.h"
#include "CVKReplyFolder.h"
#include "CVKSignInSession.h"
#include "CVKSignInState.h"
#include "CVKSvcAppControlManager.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcUtil.h"
#include "PrefixSqelog.h"

#include <Tizen/App/AppControlIds.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Io/File.h>

#include <memory>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

const wchar_t* const VarnekService::NOT_SIGNED_IN_MESSAGE = L"Varnek does not exist";
const wchar_t* const VarnekService::SIGN_OUT_REFUSED_MESSAGE = L"Sign out is not allowed for this caller";
const wchar_t* const VarnekService::UNSUPPORTED_MESSAGE = L"Unsupported request";
const wchar_t* const VarnekService::PROCESSING_FAILED_MESSAGE = L"Processing Failed";
const wchar_t* const VarnekService::SIGN_IN_AGAIN_MESSAGE = L"Sign in again to use Varnek services";
const wchar_t* const VarnekService::SIGN_OUT_UNFINISHED_MESSAGE = L"Sign out did not finish in time";
const wchar_t* const VarnekService::UI_APP_ID = L"q7rm21vx9k.Varnek";

namespace {

const wchar_t* const kParamsPrefix = L"Params ";
const wchar_t* const kParamsSuffix = L" must not be null";
const wchar_t* const kTooLongSuffix = L" is too long";
const wchar_t* const kAdditionalItems[] = {L"user_id", L"email_id", L"mcc", L"server_url"};

const wchar_t* ExistWord(const String& value) { return value.IsEmpty() ? L"empty" : L"exist"; }

// How a refused client id or secret is named: too long, or missing / too short.
const wchar_t* RefusalSuffix(result check) { return check == E_MAX_EXCEEDED ? kTooLongSuffix : kParamsSuffix; }

void Answer(ResultCode code, const String& message) {
    CVKSvcAppControlManager::GetInstance()->SendResultToAppControlManager(code, message);
}

}  // namespace

void LoadServiceTestId() {
    // The test property file counts only on a device in developer mode.
    if (!CVKSvcAppRepository::IsDeveloperMode()) return;
    ArrayList values(SingleObjectDeleter);
    values.Construct();
    if (CVKSvcUtil::GetValueofXmlElementFor2DepthNode(CVKSvcAppRepository::TEST_PROPERTY_FILE, L"testid", values,
                                                      String()) != E_SUCCESS) {
        return;
    }
    String testId;
    if (values.GetCount() > 0) {
        const String* pLast = dynamic_cast<const String*>(values.GetAt(values.GetCount() - 1));
        if (pLast != nullptr) testId = *pLast;
    }
    PREFIX_SQELOG.Clear();
    if (!testId.IsEmpty()) {
        PREFIX_SQELOG_TESTID = testId;
        PREFIX_SQELOG.Append(String(L"[") + PREFIX_SQELOG_STRING + L"] " + testId + L"]");
    }
}

ServiceApp* VarnekService::CreateInstance() { return new (std::nothrow) VarnekService(); }

VarnekService::VarnekService() { VK_LOG_ENTRY(); }

VarnekService::~VarnekService() { VK_LOG_ENTRY(); }

bool VarnekService::OnAppInitializing(AppRegistry& /*appRegistry*/) {
    VK_LOG_ENTRY();
    UseServiceLogTags();
    HoldRegistry();
    AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(this);
    if (IsFailed(CVKSvcAccountManager::CreateInstance())) {
        AppLog("[VKService][VKS] Failed new CVKSvcAccountManager");
        return false;
    }
    if (IsFailed(CVKSvcAppControlManager::CreateInstance())) {
        AppLog("[VKService][VKS] Failed to get CVKSvcAppControlManager");
        return false;
    }
    if (IsFailed(CVKSvcUtil::CreateInstance())) {
        AppLog("[VKService][VKS] Failed new CVKSvcUtil");
        return false;
    }
    if (IsFailed(CVKSvcAppRepository::CreateInstance())) {
        AppLog("[VKService][VKS] Failed new CVKSvcAppRepository");
        return false;
    }
    CVKSvcAppControlManager::GetInstance()->Construct();
    CVKSvcAppControlManager::GetInstance()->SetDispatcher(this);
    CVKSvcAppRepository::GetInstance()->Initialize();
    // This instance's replies go to a folder of its own; what killed runs left (the user id,
    // tokens) goes now, with what earlier versions left in the data folder itself.
    RemoveDataFolderReplies();
    static_cast<void>(CVKReplyFolder::Open(CVKSvcUtil::GetDataFilePath(String()), "VarnekService"));
    return true;
}

void VarnekService::RemoveDataFolderReplies() {
    for (const wchar_t* pName :
         {CVKSvcAppControlManager::REPLY_FILE_NAME, CVKSvcAppControlManager::AUTHORIZE_REPLY_FILE_NAME}) {
        const String path = CVKSvcUtil::GetDataFilePath(pName);
        if (Tizen::Io::File::IsFileExist(path)) static_cast<void>(Tizen::Io::File::Remove(path));
    }
}

void VarnekService::HoldRegistry() {
    // The new object first: an unchanged file is shared with the one held, not read again.
    std::unique_ptr<Tizen::Io::Registry> pRegistry(new (std::nothrow) Tizen::Io::Registry());
    if (pRegistry && IsFailed(pRegistry->Construct(CVKRegistryAccess::DEVICE_PATH, "r"))) pRegistry.reset();
    __pHeldRegistry = std::move(pRegistry);
}

bool VarnekService::OnAppInitialized() {
    AppLog("[VKService][VKS] OnAppInitialized!");
    return true;
}

bool VarnekService::OnAppWillTerminate() {
    VK_LOG_ENTRY();
    return true;
}

bool VarnekService::OnAppTerminating(AppRegistry& /*appRegistry*/, bool /*urgentTermination*/) {
    AppLog("[VKService][VKS] OnAppTerminating");
    __pHeldRegistry.reset();
    // A reply that came after the answer goes with the folder, or from the data folder where
    // no folder could be made.
    if (CVKReplyFolder::IsOpen())
        CVKReplyFolder::Close();
    else
        RemoveDataFolderReplies();
    if (CVKSvcAppControlManager::GetInstance() != nullptr) CVKSvcAppControlManager::Destroy();
    if (CVKSvcAccountManager::GetInstance() != nullptr) CVKSvcAccountManager::Destroy();
    if (CVKSvcUtil::GetInstance() != nullptr) CVKSvcUtil::Destroy();
    if (CVKSvcAppRepository::GetInstance() != nullptr) CVKSvcAppRepository::Destroy();
    return true;
}

void VarnekService::OnLowMemory() { VK_LOG_ENTRY(); }

void VarnekService::OnBatteryLevelChanged(Tizen::System::BatteryLevel /*batteryLevel*/) { VK_LOG_ENTRY(); }

void VarnekService::OnUserEventReceivedN(RequestId requestId, IList* pArgs) {
    delete pArgs;
    if (requestId == CVKSvcAppControlManager::SERVE_NEXT_REQUEST_EVENT)
        CVKSvcAppControlManager::GetInstance()->ServeNextRequest();
}

result VarnekService::IsValidParams(TypeCaller type, const String& value) {
    if (value.IsEmpty()) return E_FAILURE;
    const int length = value.GetLength();
    int longest = 0;
    switch (type) {
        case TYPE_CALLER_CLIENT_ID: longest = 10; break;
        case TYPE_CALLER_CLIENT_SECRET: longest = 32; break;
        default: return E_FAILURE;
    }
    if (length > longest) return E_MAX_EXCEEDED;
    return length >= 3 ? E_SUCCESS : E_FAILURE;
}

void VarnekService::OnAppControlRequestReceived(RequestId reqId, const String& operationId, const String* /*pUriData*/,
                                                const String* /*pMimeType*/, const IMap* pExtraData) {
    CVKSvcAppControlManager* pEngine = CVKSvcAppControlManager::GetInstance();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    // One request at a time: this one waits until the one being served is done (or, past its
    // caller's bound, is refused at once). Logged when it is served, so that a flood of
    // requests refused does not fill the log.
    if (!pEngine->TakeTurn(reqId, operationId, pExtraData)) return;
    VK_LOG_ENTRY();
    // Nothing of an earlier request served by this running service carries over.
    HoldRegistry();
    pEngine->ResetRequestState();
    pEngine->SetRequestId(reqId);
    pEngine->FinishLeftSignOut();

    if (pExtraData == nullptr) {
        Answer(RESULT_CODE_FAILED, String(kParamsPrefix) + kParamsSuffix);
        return;
    }
    String clientId;
    String clientSecret;
    if (!CVKExtraData::GetText(pExtraData, L"client_id", clientId) ||
        !CVKExtraData::GetText(pExtraData, L"client_secret", clientSecret)) {
        Answer(RESULT_CODE_FAILED, String(kParamsPrefix) + kParamsSuffix);
        return;
    }
    const result idCheck = IsValidParams(TYPE_CALLER_CLIENT_ID, clientId);
    if (IsFailed(idCheck)) {
        Answer(RESULT_CODE_FAILED, String(kParamsPrefix) + L"client_id" + RefusalSuffix(idCheck));
        return;
    }
    pRepository->SetCallerAppId(clientId);
    const result secretCheck = IsValidParams(TYPE_CALLER_CLIENT_SECRET, clientSecret);
    if (IsFailed(secretCheck)) {
        Answer(RESULT_CODE_FAILED, String(kParamsPrefix) + L"client_secret" + RefusalSuffix(secretCheck));
        return;
    }
    pRepository->SetCallerAppSecret(clientSecret);

    const String appName = CVKSvcUtil::GetInstance()->GetCallerAppName(clientId, clientSecret);
    if (!appName.IsEmpty()) AppLog("[VKService][VKS] OnAppControlRequestReceived svcapp %ls", appName.GetPointer());
    AppLog("[VKService][VKS] OnAppControlRequestReceived o_d %ls", ExistWord(operationId));
    AppLog("[VKService][VKS] OnAppControlRequestReceived c_i %ls", ExistWord(clientId));
    AppLog("[VKService][VKS] OnAppControlRequestReceived c_s %ls", ExistWord(clientSecret));

    if (operationId == String(OPERATION_ACCOUNT_SIGNOUT)) {
        DispatchSignOut(reqId, *pExtraData);
    } else if (operationId == String(OPERATION_VIEW)) {
        DispatchView(*pExtraData);
    } else {
        Answer(RESULT_CODE_FAILED, UNSUPPORTED_MESSAGE);
    }
}

void VarnekService::DispatchSignOut(RequestId reqId, const IMap& extra) {
    AppLog("[VKService][VKS] OnAppControlRequestReceived : sign out operation");
    // Only the UI program may sign the user out; the platform names the real caller.
    const AppId caller = AppControlProviderManager::GetInstance()->GetClientAppId(reqId);
    if (caller != String(UI_APP_ID)) {
        AppLog("[VKService][VKS] OnAppControlRequestReceived - sign out refused for caller %ls", caller.GetPointer());
        Answer(RESULT_CODE_FAILED, SIGN_OUT_REFUSED_MESSAGE);
        return;
    }
    CVKSvcAppControlManager* pEngine = CVKSvcAppControlManager::GetInstance();
    CVKSvcAppRepository::GetInstance()->SetOtherAction(OTHER_ACTION_SIGN_OUT);
    const CVKSignInSession current = CVKSignInSession::Read(CVKRegistryAccess::DEVICE_PATH);
    CVKSignInSession leaving;
    // A sign-out that names no session is for the one the device holds (a sign-out that waited
    // for its turn was named as it came: the session the device held then).
    const bool named = CVKSignInSession::FromHandOver(extra, leaving);
    if (!named && !current.IsKnown()) {
        // The registry file or the account store cannot be read: which session, if any, is to
        // be ended is not known, and nothing is done.
        AppLog("[VKService][VKS] sign out: the signed-in state cannot be read");
        Answer(RESULT_CODE_FAILED, PROCESSING_FAILED_MESSAGE);
        return;
    }
    const CVKSignInSession& session = named ? leaving : current;
    pEngine->SetRequestSession(session);
    // Whether the device still holds the session (another user may have signed in meanwhile).
    const bool onDevice = !named || current.IsSameSignIn(leaving);
    if (pEngine->IsSignOutBoundPassed(reqId)) {
        // Its turn came too late: its caller has stopped waiting, and heard that it was not done.
        // A session the device has left meanwhile goes on the mark, for the servers to hear of it.
        AppLog("[VKService][VKS] sign out: its bound passed before its turn; not done");
        if (!onDevice && session.HasSession()) static_cast<void>(pEngine->MarkSignOut());
        Answer(RESULT_CODE_FAILED, PROCESSING_FAILED_MESSAGE);
        return;
    }
    bool removeAccount = false;
    if (onDevice) {
        // The platform account: with a session named, the one showing that session's user (one
        // carrying another user's name, saved by a sign-in on its way, stays); else any.
        if (named) {
            removeAccount = current.IsSignedIn();
        } else if (IsFailed(CVKSvcAccountManager::GetInstance()->CheckUserNameExist(removeAccount))) {
            AppLog("[VKService][VKS] sign out: the account store cannot be read");
            Answer(RESULT_CODE_FAILED, PROCESSING_FAILED_MESSAGE);
            return;
        }
    }
    const bool hasSession = session.HasSession();
    // Nothing of the device goes, and nothing goes to the servers, before the session is on the
    // mark: a service ended on the way leaves it there for its next request to finish.
    if (hasSession && !pEngine->MarkSignOut()) {
        Answer(RESULT_CODE_FAILED, PROCESSING_FAILED_MESSAGE);
        return;
    }
    if (!onDevice) {
        // Another user signed in (or the device was signed out) since the session was named: that
        // state stays, and the session named is signed out at the servers only, with its own token.
        AppLog("[VKService][VKS] sign out: the session named is no longer the device's; signed out at the servers");
        if (hasSession) {
            pEngine->StartDelAuthenticate();
        } else {
            Answer(RESULT_CODE_SUCCESS, String());
        }
        return;
    }
    SignOutOnDevice(removeAccount, hasSession);
}

void VarnekService::SignOutOnDevice(bool removeAccount, bool hasSession) {
    CVKSvcAppControlManager* pEngine = CVKSvcAppControlManager::GetInstance();
    if (removeAccount && IsFailed(CVKSvcAccountManager::GetInstance()->DeleteAccount())) {
        AppLog("[VKService][VKS] OnAppControlRequestReceived - DeleteAccount (Account Manager) Failed!");
        pEngine->UnmarkSignOut();
        Answer(RESULT_CODE_FAILED, String());
        return;
    }
    // The replies that name the user go before the sign-out's own requests, whose replies
    // ("Result.xml") name nobody and are read when they come.
    CVKSignInState::RemoveUserFiles(CVKSvcUtil::GetDataFilePath(String()));
    const bool hadRegistry = Tizen::Io::File::IsFileExist(CVKRegistryAccess::DEVICE_PATH);
    if (hadRegistry && IsFailed(CVKSvcUtil::GetInstance()->RegistryRemove(CVKRegistryAccess::DEVICE_PATH))) {
        // The servers are still told; the answer then says the sign-out was not done.
        AppLog("[VKService][VKS] OnAppControlRequestReceived - RegistryRemove Failed!");
        pEngine->NoteSignOutLeft();
    } else if (removeAccount || hadRegistry) {
        // The device holds no sign-in any more: every running program that listens learns
        // of it, whatever the server answers, so that none keeps using a revoked token.
        pEngine->SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT);
    }
    // The removals done, the servers are told. Nobody's session (nobody signed in, or a state
    // without a user and device): no server request and no mark; what was left of it on the
    // device is gone, and the answer is a sign-out's.
    if (hasSession) {
        pEngine->StartDelAuthenticate();
    } else {
        Answer(RESULT_CODE_SUCCESS, String());
    }
}

void VarnekService::DispatchView(const IMap& extra) {
    // Every view request is for the session the device holds now; its server replies are
    // kept only while it still does.
    const CVKSignInSession session = CVKSignInSession::Read(CVKRegistryAccess::DEVICE_PATH);
    if (!session.IsKnown()) {
        // The registry file or the account store cannot be read: the device may well be signed
        // in, so the caller must not send the user to sign in, and no reply could be kept for a
        // session that cannot be told.
        AppLog("[VKService][VKS] signed-in state unreadable: the request is not served");
        Answer(RESULT_CODE_FAILED, PROCESSING_FAILED_MESSAGE);
        return;
    }
    CVKSvcAppControlManager::GetInstance()->SetRequestSession(session);
    String value;
    if (CVKExtraData::GetText(&extra, L"check_notification", value)) {
        DispatchNotificationCheck(extra, value);
    } else if (CVKExtraData::GetText(&extra, L"other_action", value)) {
        DispatchOtherAction(value);
    } else {
        DispatchTokenRequest(extra);
    }
}

void VarnekService::DispatchNotificationCheck(const IMap& extra, const String& value) {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    String notificationCase;
    if (!value.Contains(L"notification") || !CVKExtraData::GetText(&extra, L"notification_case", notificationCase) ||
        !notificationCase.Contains(L"setup_wizard")) {
        Answer(RESULT_CODE_FAILED, UNSUPPORTED_MESSAGE);
        return;
    }
    pRepository->SetCheckNotification(value);
    pRepository->SetNotification(notificationCase);
    StartFirstServerRequest();
}

void VarnekService::DispatchOtherAction(const String& value) {
    if (!value.Contains(L"verification_check")) {
        Answer(RESULT_CODE_FAILED, UNSUPPORTED_MESSAGE);
        return;
    }
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    pRepository->SetOtherAction(OTHER_ACTION_VERIFICATION_CHECK);
    const String loginId =
        CVKSvcUtil::GetInstance()->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"loginId");
    pRepository->SetSignInTryId(loginId);
    AppLog("[VKService][VKS] OnAppControlRequestReceived login_d %ls", ExistWord(loginId));
    StartFirstServerRequest();
}

void VarnekService::DispatchTokenRequest(const IMap& extra) {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcAppControlManager* pEngine = CVKSvcAppControlManager::GetInstance();
    String value;
    bool hasAccount = false;
    const result read = CVKSvcAccountManager::GetInstance()->CheckUserNameExist(hasAccount);
    if (IsFailed(read)) {
        // The device may well be signed in: the caller must not send the user to sign in.
        AppLog("[VKService][VKS] account store unreadable [%s]", GetErrorMessage(read));
        Answer(RESULT_CODE_FAILED, PROCESSING_FAILED_MESSAGE);
        return;
    }
    if (!hasAccount) {
        AppLog("[VKService][VKS] ERROR_MESSAGE_LOGOUT");
        Answer(RESULT_CODE_FAILED, NOT_SIGNED_IN_MESSAGE);
        return;
    }
    String loginId;
    const result stored = CVKSignInState::ReadLoginId(CVKRegistryAccess::DEVICE_PATH, loginId);
    if (IsFailed(stored)) {
        // The registry file is there but cannot be opened: it may well hold the sign-in.
        AppLog("[VKService][VKS] registry file unreadable [%s]", GetErrorMessage(stored));
        Answer(RESULT_CODE_FAILED, PROCESSING_FAILED_MESSAGE);
        return;
    }
    if (loginId.IsEmpty()) {
        // A platform account without a readable signed-in state (a damaged registry
        // file, or a sign-in of Varnek still on its way): nobody to hand a token to.
        // The stores are left as they are; Varnek settles them when it starts.
        AppLog("[VKService][VKS] signed-in state unreadable: taken for signed out");
        Answer(RESULT_CODE_FAILED, NOT_SIGNED_IN_MESSAGE);
        return;
    }
    if (CVKExtraData::GetText(&extra, L"additional", value)) {
        std::unique_ptr<ArrayList> pItems(new (std::nothrow) ArrayList(SingleObjectDeleter));
        if (pItems && pItems->Construct(10) == E_SUCCESS) {
            for (const wchar_t* pItem : kAdditionalItems) {
                if (value.Contains(pItem)) pItems->Add(new String(pItem));
            }
            if (pItems->GetCount() > 0) pEngine->AdoptAdditionalParams(pItems.release());
        }
    }
    if (CVKExtraData::GetText(&extra, L"service_category", value) && value.Equals(String(L"nimbra"), false)) {
        pRepository->SetNimbraAuthorizeStatus(true);
        if (CVKExtraData::GetText(&extra, L"extra_data", value) && !value.IsEmpty())
            pRepository->SetNimbraRedirectUrl(value);
    }
    const String clientId = pRepository->GetCallerAppId();
    // A stored token goes only to the client that presents the secret it was issued
    // for; any other caller takes the renewal road, where the server checks its secret.
    const String accessToken =
        CVKSvcUtil::GetInstance()->GetCallerAccessToken(clientId, pRepository->GetCallerAppSecret());
    pRepository->SetAccessToken(accessToken);
    if (CVKExtraData::GetText(&extra, L"expired_access_token", value)) {
        AppLog("[VKService][VKS] OnAppControlRequestReceived expired_a_t %ls", ExistWord(value));
        if (accessToken.GetLength() >= 1 && accessToken.Equals(value, false)) pRepository->SetExpiredAccessToken(true);
    }
    pEngine->GetAccessToken();
}

void VarnekService::StartFirstServerRequest() {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcAppControlManager* pEngine = CVKSvcAppControlManager::GetInstance();
    if (pRepository->IsSimCardAvailable() && CVKSvcUtil::GetInstance()->IsValidMcc(pRepository->GetMcc())) {
        pEngine->StartChecklistRetrieve();
    } else {
        pEngine->StartGetMyCountryZone();
    }
}
