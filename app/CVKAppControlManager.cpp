/*
 * Keeps one process-wide manager that answers the AppControl request that started the program and
 * decides whether the program ends afterwards. SetRequestId records the pending request, first
 * answering an unanswered earlier one as left. SendResultToAppControlManager builds the result map
 * from the code and the repository's service category and hands it to SendMessageResult.
 * SendMessageResult sends at most one answer per request, guarded by __answered, and calls End
 * when asked to. End checks __endPolicy: a request set aside suppresses the end, waiting requests
 * keep it for TakeKeptEnd, and otherwise the program terminates. SendMessagePort broadcasts the
 * sign-in state to the running applications through a local port created on first use.
 */
#include "CVKAppControlManager.h"

#include "CVKAccountManager.h"
#include "CVKAppRepository.h"
#include "ControlManagerLocker.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/LocalMessagePort.h>
#include <Tizen/Io/MessagePortManager.h>
#include <Tizen/Io/RemoteMessagePort.h>

#include <memory>
#include <new>
#include <utility>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Io;

namespace {

// These provider and operation ids are used only by StartSignUp's lookup.
const wchar_t* const SIGN_UP_PROVIDER_ID = L"osp.appcontrol.provider.silentsignin";
const wchar_t* const SIGN_UP_OPERATION_ID = L"osp.appcontrol.operation.signup";
// LOCAL_PORT_NAME is the port broadcasts are sent from. REMOTE_PORT_NAME is the port requested on
// each running application, and an application that yields no such port is skipped.
const wchar_t* const LOCAL_PORT_NAME = L"Varnek";
const wchar_t* const REMOTE_PORT_NAME = L"VarnekPort";

// Used only in the log line, so only whether the user id is empty reaches the log, never the id
// itself.
const wchar_t* ExistWord(const String& value) { return value.IsEmpty() ? L"empty" : L"exist"; }

// The maps here are built with SingleObjectDeleter, so the map owns both new Strings and deletes
// them when it is destroyed.
void AddText(HashMap& map, const wchar_t* pKey, const String& value) { map.Add(new String(pKey), new String(value)); }

// Formats an int as decimal text. For example, -1 becomes "-1", which is how a missing account id
// shows up in the from-applications map.
String Decimal(int value) {
    String text;
    text.Append(value);
    return text;
}

}  // namespace

// Null until CreateInstance succeeds, and null again after Destroy.
CVKAppControlManager* CVKAppControlManager::__pCVKAppControlManager = nullptr;

result CVKAppControlManager::CreateInstance() {
    // The lock makes the check-then-create one step, so concurrent callers cannot both allocate. A
    // repeated call keeps the existing instance and reports success.
    ControlManagerLocker locker;
    if (__pCVKAppControlManager != nullptr) return E_SUCCESS;
    // The nothrow form returns null instead of throwing, and the check below relies on that.
    __pCVKAppControlManager = new (std::nothrow) CVKAppControlManager();
    if (__pCVKAppControlManager == nullptr) {
        AppLogException("[VKApp][VKACM] new __pCVKAppControlManager() Failed!");
        return E_FAILURE;
    }
    return E_SUCCESS;
}

// Takes no lock and may return null, so callers test the pointer before use.
CVKAppControlManager* CVKAppControlManager::GetInstance() { return __pCVKAppControlManager; }

// Not under the lock. Resetting the pointer lets GetInstance report null and lets a later
// CreateInstance build a fresh instance.
void CVKAppControlManager::Destroy() {
    delete __pCVKAppControlManager;
    __pCVKAppControlManager = nullptr;
}

// Starts with no request, nothing answered or ended, and no ports until PrepareMessagePort runs.
CVKAppControlManager::CVKAppControlManager()
    : __requestId(NO_REQUEST),
      __state(APP_CONTROL_STATE_NONE),
      __pLocalMessagePort(nullptr),
      __pRemoteMessagePort(nullptr),
      __answered(false),
      __ended(false) {
    VK_LOG_ENTRY();
}

CVKAppControlManager::~CVKAppControlManager() { VK_LOG_ENTRY(); }

// Example: request 5 is pending and unanswered when request 7 arrives. Request 5 is answered as
// left (Back, or Previous in the setup wizard) without ending the program, then 7 becomes pending.
// Setting the same id again sends nothing but still clears both flags.
void CVKAppControlManager::SetRequestId(RequestId reqId) {
    if (__requestId != NO_REQUEST && !__answered && reqId != __requestId) {
        // No caller is dropped unanswered: the one in hand hears that its user left.
        AppLog("[VKApp][VKACM] reqId %d left for reqId %d", static_cast<int>(__requestId), static_cast<int>(reqId));
        AnswerAsLeft();
    }
    // The flow marker __state is not reset here, so it carries over to the new request.
    __requestId = reqId;
    __answered = false;
    __ended = false;
}

void CVKAppControlManager::AnswerAsLeft() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // With no repository the category does not count as the wizard, so the answer is
    // RESULT_CODE_BACK.
    const bool wizard = pRepository != nullptr && pRepository->GetServiceCategory() == SERVICE_CATEGORY_SETUP_WIZARD;
    // terminate is false, so this path never reaches End. If the request was already answered,
    // SendMessageResult only logs.
    SendResultToAppControlManager(wizard ? RESULT_CODE_PREVIOUS : RESULT_CODE_BACK, String(), false);
}

// Swapping rather than copying lets a caller park the pending request in a RequestState and
// restore it with a second call. The end policy and the ports are not exchanged.
void CVKAppControlManager::ExchangeRequestState(RequestState& state) {
    std::swap(__requestId, state.requestId);
    std::swap(__answered, state.answered);
    std::swap(__state, state.state);
    std::swap(__ended, state.ended);
}

// Reads and clears in one step, so a kept end is reported once. Later calls return false until End
// keeps another.
bool CVKAppControlManager::TakeKeptEnd() {
    const bool kept = __endPolicy.endKept;
    __endPolicy.endKept = false;
    return kept;
}

// Unlike SendMessageResult, this neither checks nor sets __answered and never calls End. That is
// why it can answer a request other than the pending one.
result CVKAppControlManager::AnswerRequest(RequestId reqId, ResultCode code) {
    HashMap map(SingleObjectDeleter);
    map.Construct(16, 0.75f);
    AddText(map, L"resultCode", Decimal(code));
    // Any code other than success also carries an empty errorMessage key.
    if (code != RESULT_CODE_SUCCESS) AddText(map, L"errorMessage", String());
    // Only RESULT_CODE_SUCCESS maps to a succeeded result; every other code, back and previous
    // included, is sent as failed. A failed send is logged and returned, not retried.
    const result sent = AppControlProviderManager::GetInstance()->SendAppControlResult(
        reqId, code == RESULT_CODE_SUCCESS ? APP_CTRL_RESULT_SUCCEEDED : APP_CTRL_RESULT_FAILED, &map);
    if (IsFailed(sent)) AppLog("[VKApp][VKACM] SendAppControlResult [%s]", GetErrorMessage(sent));
    return sent;
}

// Example: in the setup wizard, RESULT_CODE_PREVIOUS with a non-empty user id gives resultCode
// plus emailVerify "true" or "false"; with an empty user id the map holds resultCode alone.
void CVKAppControlManager::SendResultToAppControlManager(ResultCode code, const String& message, bool terminate) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Without a repository the category is SERVICE_CATEGORY_NONE, which takes the generic branch
    // below.
    const int category = pRepository != nullptr ? pRepository->GetServiceCategory() : SERVICE_CATEGORY_NONE;
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();

    HashMap map(SingleObjectDeleter);
    map.Construct(16, 0.75f);
    if (category == SERVICE_CATEGORY_ACCOUNT_ADD) {
        // -1 marks a missing account manager and is never written here. A success without an
        // account therefore sends an empty map.
        const int accountId = pAccounts != nullptr ? pAccounts->GetAccountId() : -1;
        if (code == RESULT_CODE_SUCCESS && accountId >= 0) AddText(map, DATA_KEY_ACCOUNT_ID, Decimal(accountId));
    } else {
        AddText(map, L"resultCode", Decimal(code));
        // Computed for every code but added only for a wizard success or a wizard previous.
        const String emailVerify = pRepository != nullptr && pRepository->IsEmailVerify() ? L"true" : L"false";
        switch (code) {
            case RESULT_CODE_SUCCESS:
                if (category == SERVICE_CATEGORY_FROM_APPLICATIONS && pRepository != nullptr) {
                    const int accountId = pAccounts != nullptr ? pAccounts->GetAccountId() : -1;
                    // The success map carries the sign-in id, the user id and the account id. The
                    // account id is written as "-1" when the account manager is missing.
                    AddText(map, L"emailId", pRepository->GetSignInTryId());
                    AddText(map, L"userId", pRepository->GetUserId());
                    AddText(map, L"accountId", Decimal(accountId));
                } else if (category == SERVICE_CATEGORY_SETUP_WIZARD) {
                    AddText(map, L"emailVerify", emailVerify);
                }
                break;
            case RESULT_CODE_FAILED:
            // message is read only for these two codes; every other code ignores it apart from the
            // log.
            case RESULT_CODE_FAILED_MESSAGE: AddText(map, L"errorMessage", message); break;
            case RESULT_CODE_PREVIOUS:
                if (category == SERVICE_CATEGORY_SETUP_WIZARD && pRepository != nullptr &&
                    !pRepository->GetUserId().IsEmpty()) {
                    AddText(map, L"emailVerify", emailVerify);
                }
                break;
            default: break;
        }
    }
    AppLog(
        "[VKApp][VKACM] SendResultToAppControlManager reqId: %d category: %d resultCode: %d message: %ls "
        "u_i: %ls terminate: %d",
        static_cast<int>(__requestId), category, static_cast<int>(code), message.GetPointer(),
        ExistWord(pRepository != nullptr ? pRepository->GetUserId() : String()), terminate ? 1 : 0);
    // Going through SendMessageResult means the one-answer guard and the end policy apply here
    // too.
    SendMessageResult(code, &map, terminate);
}

// There are three cases: no request, already answered, or send. When terminate is true the end
// follows in all three, so a repeated answer with terminate still ends. __answered is set even
// after a failed send, so that answer is not retried.
result CVKAppControlManager::SendMessageResult(ResultCode code, const IMap* pMap, bool terminate) {
    VK_LOG_ENTRY();
    if (__requestId == NO_REQUEST) {
        // Started without a request (nobody to answer).
        AppLog("[VKApp][VKACM] no AppControl request to answer");
    } else if (__answered) {
        AppLog("[VKApp][VKACM] reqId %d answered already", static_cast<int>(__requestId));
    } else {
        const AppCtrlResult appResult =
            code == RESULT_CODE_SUCCESS ? APP_CTRL_RESULT_SUCCEEDED : APP_CTRL_RESULT_FAILED;
        const result sent =
            AppControlProviderManager::GetInstance()->SendAppControlResult(__requestId, appResult, pMap);
        if (IsFailed(sent)) AppLog("[VKApp][VKACM] SendAppControlResult [%s]", GetErrorMessage(sent));
        __answered = true;
    }
    // Returns success without ending. The send's own result is only logged, never returned.
    if (!terminate) return E_SUCCESS;
    return End();
}

result CVKAppControlManager::End() {
    // Marked done before the policy checks, so IsDone is true even when the end is suppressed or
    // kept.
    __ended = true;
    if (__endPolicy.requestAside) {
        // Another request is in hand: it goes on (whoever set this one aside decides the end).
        AppLog("[VKApp][VKACM] reqId %d done: a request in hand, no end", static_cast<int>(__requestId));
        return E_SUCCESS;
    }
    if (__endPolicy.requestsWaiting) {
        AppLog("[VKApp][VKACM] reqId %d done: requests wait, the end is kept", static_cast<int>(__requestId));
        // endKept is set before the handler runs, so a handler that calls TakeKeptEnd sees true.
        __endPolicy.endKept = true;
        if (__endPolicy.onEndKept) __endPolicy.onEndKept();
        return E_SUCCESS;
    }
    // Reached only when no policy holds the end back. A failed Terminate is logged and returned to
    // the caller.
    const result r = App::GetInstance()->Terminate();
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKACM] AppTerminate Failed %s", GetErrorMessage(r));
        return r;
    }
    return E_SUCCESS;
}

result CVKAppControlManager::SendMessagePort(SendMessagePortState state) {
    VK_LOG_ENTRY();
    const wchar_t* pValue = nullptr;
    // An enum value outside these three cases leaves pValue null, so the method returns E_FAILURE
    // before any port work.
    switch (state) {
        case MESSAGE_PORT_STATE_SIGN_IN: pValue = L"SignIn"; break;
        case MESSAGE_PORT_STATE_SIGN_OUT: pValue = L"SignOut"; break;
        case MESSAGE_PORT_STATE_EMAIL_VALIDATION: pValue = L"EmailValidation"; break;
    }
    if (pValue == nullptr) return E_FAILURE;

    // The N suffix gives the caller ownership of the list, and unique_ptr releases it on every
    // return path. A null list returns the last result, or E_FAILURE when that was not a failure.
    std::unique_ptr<IList> pApps(AppManager::GetInstance()->GetRunningAppListN());
    if (!pApps) {
        const result r = GetLastResult();
        AppLog("[VKApp][VKACM] running applications unknown [%s]", GetErrorMessage(r));
        return IsFailed(r) ? r : E_FAILURE;
    }
    // The running-app list is checked first, so a failed listing never creates the port. The port
    // is then reused by every later broadcast.
    const result prepared = PrepareMessagePort();
    if (IsFailed(prepared)) return prepared;

    HashMap map(SingleObjectDeleter);
    map.Construct(16, 0.75f);
    AddText(map, L"State", String(pValue));
    AppLog("[VKApp][VKACM] pIList : %d", pApps->GetCount());
    // Entries that are not Strings are skipped. __pRemoteMessagePort is overwritten on each pass
    // and send results are not checked, so the method returns E_SUCCESS once the loop finishes.
    for (int i = 0; i < pApps->GetCount(); ++i) {
        const String* pAppId = dynamic_cast<const String*>(pApps->GetAt(i));
        if (pAppId == nullptr) continue;
        __pRemoteMessagePort = MessagePortManager::RequestRemoteMessagePort(*pAppId, String(REMOTE_PORT_NAME));
        if (__pRemoteMessagePort != nullptr) __pRemoteMessagePort->SendMessage(__pLocalMessagePort, &map);
    }
    return E_SUCCESS;
}

result CVKAppControlManager::PrepareMessagePort() {
    // Once the local port exists the call returns at once, so the listener below is added only on
    // the first successful request.
    if (__pLocalMessagePort != nullptr) return E_SUCCESS;
    __pLocalMessagePort = MessagePortManager::RequestLocalMessagePort(String(LOCAL_PORT_NAME));
    if (__pLocalMessagePort == nullptr) {
        const result r = GetLastResult();
        AppLog("[VKApp][VKACM] no local message port [%s]", GetErrorMessage(r));
        return IsFailed(r) ? r : E_FAILURE;
    }
    // Registers this manager as listener of the local port, so replies arrive in
    // OnMessageReceivedN.
    __pLocalMessagePort->AddMessagePortListener(*this);
    return E_SUCCESS;
}

void CVKAppControlManager::OnMessageReceivedN(RemoteMessagePort* /*pRemoteMessagePort*/, IMap* pMessage) {
    VK_LOG_ENTRY();
    delete pMessage;  // ignored; deleting the map deletes its texts
}

result CVKAppControlManager::StartSignUp(const IList* /*pArgs*/) {
    VK_LOG_ENTRY();
    std::unique_ptr<AppControl> pControl(
        AppManager::FindAppControlN(String(SIGN_UP_PROVIDER_ID), String(SIGN_UP_OPERATION_ID)));
    if (!pControl) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    return E_SUCCESS;
}
