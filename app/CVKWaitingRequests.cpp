#include "CVKWaitingRequests.h"

#include <Sim/AppHooks.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Base/Log.h>

#include <iterator>
#include <new>
#include <utility>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// The texts of extra, for a request kept for later.
std::unique_ptr<IMap> CopyTexts(const IMap* pExtra) {
    if (pExtra == nullptr) return nullptr;
    std::unique_ptr<HashMap> pCopy(new (std::nothrow) HashMap(SingleObjectDeleter));
    if (!pCopy || IsFailed(pCopy->Construct(16, 0.75f))) return nullptr;
    std::unique_ptr<IMapEnumerator> pEnum(pExtra->GetMapEnumeratorN());
    while (pEnum && pEnum->MoveNext() == E_SUCCESS) {
        const String* pKey = dynamic_cast<const String*>(pEnum->GetKey());
        const String* pValue = dynamic_cast<const String*>(pEnum->GetValue());
        if (pKey != nullptr && pValue != nullptr) pCopy->Add(new String(*pKey), new String(*pValue));
    }
    return std::unique_ptr<IMap>(pCopy.release());
}

// A request whose caller waited for its answer and has closed its connection is answered
// (true): it is not taken.
bool AnsweredForItsCallerGone(RequestId reqId) {
    if (!Sim::AppControlCallerGone(reqId)) return false;
    AppLog("[VKApp][VKA] reqId %d not taken: its caller has gone", static_cast<int>(reqId));
    CVKWaitingRequests::AnswerAside(reqId, nullptr);
    return true;
}

}  // namespace

CVKWaitingRequests::Intake CVKWaitingRequests::Receive(RequestId reqId, const String& operationId,
                                                       const IMap* pExtraData, bool signInInFlight) {
    if (AnsweredForItsCallerGone(reqId)) return ANSWERED;
    const std::string caller = Sim::AppControlCaller(reqId);
    if (IsEmpty() && !signInInFlight && Sim::AppControlRequestsOnTheirWay() == 0) {
        ServedAtOnce(caller);
        return TAKE_NOW;
    }
    const CVKWaitingBound::Verdict verdict = Add(reqId, operationId, pExtraData, caller);
    if (verdict != CVKWaitingBound::FITS) {
        AppLog("[VKApp][VKA] reqId %d refused: %ls", static_cast<int>(reqId), CVKWaitingBound::MessageOf(verdict));
        AnswerAside(reqId, CVKWaitingBound::MessageOf(verdict));
        return ANSWERED;
    }
    AppLog(signInInFlight ? "[VKApp][VKA] reqId %d waits for the sign-in in flight"
                          : "[VKApp][VKA] reqId %d waits for its turn",
           static_cast<int>(reqId));
    return WAITING;
}

bool CVKWaitingRequests::TakeTurn(Request& out) {
    if (Sim::AppControlRequestsOnTheirWay() > 0 && __turnsPutOff < MAX_TURNS_PUT_OFF) {
        ++__turnsPutOff;
        return false;
    }
    __turnsPutOff = 0;
    while (!IsEmpty()) {
        out = TakeNext();
        if (!AnsweredForItsCallerGone(out.reqId)) return true;
    }
    return false;
}

std::string CVKWaitingRequests::GroupOf(const std::string& caller) {
    static const std::string unnamed = "process:";
    return caller.compare(0, unnamed.size(), unnamed) == 0 ? unnamed : caller;
}

CVKWaitingBound::Verdict CVKWaitingRequests::Add(RequestId reqId, const String& operationId, const IMap* pExtraData,
                                                 const std::string& caller) {
    Request request;
    request.size = CVKWaitingBound::SizeOf(pExtraData);
    const CVKWaitingBound::Verdict verdict = __bound.Check(caller, request.size);
    if (verdict != CVKWaitingBound::FITS) return verdict;
    request.reqId = reqId;
    request.operationId = operationId;
    request.pExtra = CopyTexts(pExtraData);
    request.caller = caller;

    const std::string name = GroupOf(caller);
    auto group = __groups.find(name);
    if (group == __groups.end()) {
        group = __groups.emplace(name, Group()).first;
        // The group taken last waits behind the others (its turn has just been); a new one
        // goes before it.
        auto at = __order.end();
        if (name != __takenLast && !__order.empty() && __order.back() == __takenLast) at = std::prev(at);
        __order.insert(at, name);
    }
    auto member = group->second.members.find(caller);
    if (member == group->second.members.end()) {
        member = group->second.members.emplace(caller, std::deque<Request>()).first;
        group->second.rotation.push_back(caller);
    }
    __bound.Add(caller, request.size);
    member->second.push_back(std::move(request));
    return CVKWaitingBound::FITS;
}

CVKWaitingRequests::Request CVKWaitingRequests::TakeNext() {
    if (__order.empty()) return Request();
    const std::string name = __order.front();
    __order.pop_front();
    Group& group = __groups[name];
    const std::string caller = group.rotation.front();
    group.rotation.pop_front();
    auto member = group.members.find(caller);
    Request taken = std::move(member->second.front());
    member->second.pop_front();
    if (member->second.empty())
        group.members.erase(member);
    else
        group.rotation.push_back(caller);
    if (group.members.empty())
        __groups.erase(name);
    else
        __order.push_back(name);
    __takenLast = name;
    __bound.Remove(taken.caller, taken.size);
    return taken;
}

void CVKWaitingRequests::ServedAtOnce(const std::string& caller) { __takenLast = GroupOf(caller); }

void CVKWaitingRequests::AnswerAll() {
    while (!IsEmpty()) AnswerAside(TakeNext().reqId, nullptr);
}

void CVKWaitingRequests::AnswerAside(RequestId reqId, const wchar_t* message) {
    HashMap map(SingleObjectDeleter);
    map.Construct(4, 0.75f);
    map.Add(new String(L"resultCode"), new String(L"1"));
    map.Add(new String(L"errorMessage"), new String(message != nullptr ? message : L""));
    const result r =
        AppControlProviderManager::GetInstance()->SendAppControlResult(reqId, APP_CTRL_RESULT_FAILED, &map);
    if (IsFailed(r)) AppLog("[VKApp][VKA] SendAppControlResult failed [%s]", GetErrorMessage(r));
}
