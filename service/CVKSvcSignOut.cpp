#include "CVKSvcSignOut.h"

#include "CVKAccountManager.h"
#include "CVKRegistryAccess.h"
#include "CVKSignInState.h"
#include "CVKSignOutBound.h"
#include "CVKSvcAppControlManager.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcUtil.h"
#include "ISvcSignOutEngine.h"
#include "VarnekService.h"

#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

#include <algorithm>

using namespace Tizen::App;
using Tizen::Base::String;
using Tizen::Io::File;

namespace {

// The deauthentication's error when the servers no longer know the session's token.
const wchar_t* const kErrorSessionGone = L"AUT_1302";
// The device deletion's answer when the servers keep no such device.
constexpr int kHttpNotFound = 404;

}  // namespace

CVKSvcSignOut::CVKSvcSignOut(ISvcSignOutEngine& engine) : __engine(engine) {}

CVKSvcSignOut::~CVKSvcSignOut() {
    // No bound of a sign-out outlives the engine.
    if (__leftBoundId != 0) Sim::EventLoop::Main().CancelTimer(__leftBoundId);
    for (const auto& bound : __bounds)
        if (bound.second.timerId != 0) Sim::EventLoop::Main().CancelTimer(bound.second.timerId);
}

bool CVKSvcSignOut::IsUiSignOut(RequestId reqId, const String& operationId) {
    return operationId == String(OPERATION_ACCOUNT_SIGNOUT) &&
           AppControlProviderManager::GetInstance()->GetClientAppId(reqId) == String(VarnekService::UI_APP_ID);
}

CVKSvcSignOutMark CVKSvcSignOut::MarkOfDataFolder() const {
    return CVKSvcSignOutMark(CVKSvcUtil::GetDataFilePath(String()));
}

bool CVKSvcSignOut::Mark(const CVKSignInSession& session, const String& clientId, const String& clientSecret) {
    __session.userId = session.GetUserId();
    __session.userAuthToken = session.GetUserAuthToken();
    __session.deviceId = session.GetDeviceId();
    __session.clientId = clientId;
    __session.clientSecret = clientSecret;
    if (IsFailed(MarkOfDataFolder().Add(__session))) {
        AppLogException("[VKService][VKSSO] sign out: the mark cannot be written; nothing is done");
        return false;
    }
    return true;
}

void CVKSvcSignOut::DropSession() {
    if (IsFailed(MarkOfDataFolder().Drop(__session)))
        AppLogException("[VKService][VKSSO] sign out: the mark cannot be written");
    SettleMark();
}

void CVKSvcSignOut::NoteRegistryFileLeft() {
    AppLog("[VKService][VKSSO] sign out: the registry file stays until the next request");
    __registryFileLeft = true;
    if (IsFailed(MarkOfDataFolder().Keep()))
        AppLogException("[VKService][VKSSO] sign out: the mark of the registry file left cannot be written");
}

bool CVKSvcSignOut::IsRegistryFileLeft() const {
    if (!File::IsFileExist(CVKRegistryAccess::DEVICE_PATH)) return false;
    bool signedIn = false;
    return IsFailed(CVKSvcAccountManager::GetInstance()->CheckUserNameExist(signedIn)) || !signedIn;
}

void CVKSvcSignOut::SettleMark() {
    const CVKSvcSignOutMark mark = MarkOfDataFolder();
    if (!mark.Exists() || !mark.Sessions().empty() || IsRegistryFileLeft()) return;
    mark.Remove();
}

CVKSvcSignOut::Answer CVKSvcSignOut::ReadAnswer(int requestState, EJXSvcNetStatus status) const {
    if (status == EJXSVC_NET_STATUS_ABORTED) return ANSWER_NONE;
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    const wchar_t* const pReply = CVKSvcAppControlManager::REPLY_FILE_NAME;
    if (requestState == SVC_REQUEST_DEL_AUTHENTICATE) {
        if (status == EJXSVC_NET_STATUS_SUCCESS && pUtil->GetValueofJSONKeyValue(pReply, L"result") == String(L"true"))
            return ANSWER_DONE;
        // The servers no longer know the session's token: it has ended there already.
        String code;
        String message;
        pUtil->ParseJsonNetError(pReply, code, message);
        return code == String(kErrorSessionGone) ? ANSWER_DONE : ANSWER_REFUSED;
    }
    if (status == EJXSVC_NET_STATUS_SUCCESS) {
        const std::string path = CVKSvcUtil::GetReplyFilePath(pReply).ToUtf8();
        return pUtil->GetValueofXmlStringElement(path.c_str(), L"boolean") == String(L"true") ? ANSWER_DONE
                                                                                              : ANSWER_REFUSED;
    }
    // No such device: the servers keep no record of it any more.
    return __engine.GetReplyHttpStatus() == kHttpNotFound ? ANSWER_DONE : ANSWER_REFUSED;
}

void CVKSvcSignOut::StartBound(RequestId reqId) {
    if (__bounds.count(reqId) != 0) return;  // started when it came; now its turn has come
    Bound& bound = __bounds[reqId];
    // On the clock of the network time-outs (the test clock in the tests).
    bound.timerId = Sim::TestClock::AddTimeout(CVKSignOutBound::SERVICE_MS, [this, reqId] { OnBoundPassed(reqId); });
}

void CVKSvcSignOut::EndBound(RequestId reqId) {
    const auto it = __bounds.find(reqId);
    if (it == __bounds.end()) return;
    if (it->second.timerId != 0) Sim::EventLoop::Main().CancelTimer(it->second.timerId);
    __bounds.erase(it);
}

bool CVKSvcSignOut::IsBoundPassed(RequestId reqId) const {
    const auto it = __bounds.find(reqId);
    return it != __bounds.end() && it->second.passed;
}

void CVKSvcSignOut::OnBoundPassed(RequestId reqId) {
    const auto it = __bounds.find(reqId);
    if (it == __bounds.end()) return;
    it->second.passed = true;
    it->second.timerId = 0;
    __engine.OnSignOutBoundPassed(reqId);
}

void CVKSvcSignOut::FinishLeft() {
    const CVKSvcSignOutMark mark = MarkOfDataFolder();
    if (!__leftSessionsRead) {
        // Only what earlier runs left: a sign-out of this run that is not done waits for the next.
        __leftSessionsRead = true;
        __leftSessions = mark.Sessions();
    }
    if (!mark.Exists()) return;
    bool signedIn = false;
    if (IsFailed(CVKSvcAccountManager::GetInstance()->CheckUserNameExist(signedIn))) return;
    if (signedIn) {
        // A sign-out ended between its mark and its removals leaves its session on the mark while
        // the device still holds it: its removals are made now (the servers hear of it with the
        // other sessions on the mark).
        const CVKSignInSession current = CVKSignInSession::Read(CVKRegistryAccess::DEVICE_PATH);
        const std::vector<CVKSvcSignOutMark::Session> sessions = mark.Sessions();
        const bool leftHalfWay =
            current.IsSignedIn() && std::any_of(sessions.begin(), sessions.end(), [&current](const auto& session) {
                return session.userId == current.GetUserId() && session.userAuthToken == current.GetUserAuthToken();
            });
        if (leftHalfWay) {
            AppLog("[VKService][VKSSO] a sign out left before it removed the sign-in: removed now");
            if (IsFailed(CVKSvcAccountManager::GetInstance()->DeleteAccount())) return;
            signedIn = false;
        }
    }
    if (!signedIn && File::IsFileExist(CVKRegistryAccess::DEVICE_PATH)) {
        if (IsFailed(CVKSvcUtil::GetInstance()->RegistryRemove(CVKRegistryAccess::DEVICE_PATH))) return;
        AppLog("[VKService][VKSSO] the sign out left before is finished");
        CVKSignInState::RemoveUserFiles(CVKSvcUtil::GetDataFilePath(String()));
        __engine.BroadcastSignOut();
    }
    SettleMark();
}

bool CVKSvcSignOut::StartLeft() {
    if (__finishingLeft) return true;
    if (__leftSessions.empty()) return false;
    // Only those still on the mark: a sign-out of this run may have ended one of them.
    const std::vector<CVKSvcSignOutMark::Session> onMark = MarkOfDataFolder().Sessions();
    __leftSessions.erase(std::remove_if(__leftSessions.begin(), __leftSessions.end(),
                                        [&onMark](const CVKSvcSignOutMark::Session& session) {
                                            return std::find(onMark.begin(), onMark.end(), session) == onMark.end();
                                        }),
                         __leftSessions.end());
    if (__leftSessions.empty()) return false;
    AppLog("[VKService][VKSSO] sign out left before: the servers are told");
    __finishingLeft = true;
    // A request that comes meanwhile waits for them: they are bounded as a sign-out is.
    __leftBoundId = Sim::TestClock::AddTimeout(CVKSignOutBound::SERVICE_MS, [this] { OnLeftBoundPassed(); });
    StartLeftStep(SVC_REQUEST_DEL_AUTHENTICATE);
    return true;
}

void CVKSvcSignOut::StartLeftStep(int requestState) {
    __session = __leftSessions.front();
    __leftStep = requestState;
    // The requests read the session and the client pair from the state store: no request is
    // being served meanwhile, and the next one starts from a clean state.
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    pRepository->SetUserId(__session.userId);
    pRepository->SetUserDeviceId(__session.deviceId);
    pRepository->SetCallerAppId(__session.clientId);
    pRepository->SetCallerAppSecret(__session.clientSecret);
    const result r = __engine.StartSignOutRequest(requestState, __session.userAuthToken);
    if (IsFailed(r)) {
        AppLog("[VKService][VKSSO] sign out left before: request not started [%s]", GetErrorMessage(r));
        EndLeft();
    }
}

void CVKSvcSignOut::OnLeftCompleted(EJXSvcNetStatus status) {
    const Answer answer = ReadAnswer(__leftStep, status);
    CVKSvcUtil::GetInstance()->RemoveReplyFile(CVKSvcAppControlManager::REPLY_FILE_NAME);
    if (answer == ANSWER_NONE) {
        // The servers did not answer: the sessions stay on the mark for the next run.
        AppLog("[VKService][VKSSO] sign out left before: the servers were not reached");
        EndLeft();
        return;
    }
    if (answer == ANSWER_REFUSED) {
        // Not ended at the servers: the session stays on the mark, for the next run to tell them.
        AppLog("[VKService][VKSSO] sign out left before: refused by the servers; it stays");
        NextLeft();
        return;
    }
    if (__leftStep == SVC_REQUEST_DEL_AUTHENTICATE) {
        // The servers keep one device entry per user and device: a sign-in of the same user on
        // this device since then uses it again, and it stays.
        const CVKSignInSession now = CVKSignInSession::Read(CVKRegistryAccess::DEVICE_PATH);
        if (!now.IsSignedIn() || now.GetUserId() != __session.userId || now.GetDeviceId() != __session.deviceId) {
            StartLeftStep(SVC_REQUEST_DEL_USER_DEVICE);
            return;
        }
    }
    AppLog("[VKService][VKSSO] sign out left before: the servers have answered");
    DropSession();
    NextLeft();
}

void CVKSvcSignOut::NextLeft() {
    __leftSessions.erase(__leftSessions.begin());
    if (__leftSessions.empty()) {
        EndLeft();
    } else {
        StartLeftStep(SVC_REQUEST_DEL_AUTHENTICATE);
    }
}

void CVKSvcSignOut::EndLeft() {
    __finishingLeft = false;
    if (__leftBoundId != 0) Sim::EventLoop::Main().CancelTimer(__leftBoundId);
    __leftBoundId = 0;
    __leftSessions.clear();
    SettleMark();
    __engine.OnLeftSignOutsEnded();
}

void CVKSvcSignOut::OnLeftBoundPassed() {
    __leftBoundId = 0;
    if (!__finishingLeft) return;
    AppLog("[VKService][VKSSO] sign out left before: its bound has passed");
    __engine.CutShortServerRequest();
    OnLeftCompleted(EJXSVC_NET_STATUS_ABORTED);
}
