/*
 * Decides what becomes of each request that reaches the running program, and later hands out the
 * waiting requests in turn. Receive first answers a request whose caller has gone. It takes a
 * request at once only when nothing waits, no sign-in is in flight and no request is on its way;
 * otherwise it keeps the request through CVKRequestTurns or refuses it with the bound's message.
 * TakeTurn later takes the next request, putting its turn off while more requests are still
 * arriving. Every refusal goes out through AnswerAside as a failed result.
 */
#include "CVKWaitingRequests.h"

#include <Sim/AppHooks.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Log.h>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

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
    // ServedAtOnce records this caller as the one taken last, so the turn rotation counts it even
    // though it never waited.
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
    // A turn is put off at most MAX_TURNS_PUT_OFF times in a row. Once that count is reached, the
    // next call takes a turn even while requests are still arriving, and the counter goes back to
    // 0.
    if (Sim::AppControlRequestsOnTheirWay() > 0 && __turnsPutOff < MAX_TURNS_PUT_OFF) {
        ++__turnsPutOff;
        return false;
    }
    __turnsPutOff = 0;
    // Requests of gone callers are answered and skipped; false means the queue ran empty.
    while (!IsEmpty()) {
        out = TakeNext();
        if (!AnsweredForItsCallerGone(out.reqId)) return true;
    }
    return false;
}

CVKWaitingBound::Verdict CVKWaitingRequests::Add(RequestId reqId, const String& operationId, const IMap* pExtraData,
                                                 const std::string& caller) {
    // Both caller-bound refusals map to OVER_CALLER. Everything else that is not ADMITTED falls
    // through to OVER_ALL.
    switch (__turns.AddCopy(caller, reqId, operationId, pExtraData)) {
        case CVKRequestTurns::ADMITTED: return CVKWaitingBound::FITS;
        case CVKRequestTurns::REFUSED:
        case CVKRequestTurns::REFUSED_AGAIN: return CVKWaitingBound::OVER_CALLER;
        case CVKRequestTurns::REFUSED_ALL:
        case CVKRequestTurns::REFUSED_ALL_AGAIN: break;
    }
    return CVKWaitingBound::OVER_ALL;
}

void CVKWaitingRequests::AnswerAll() {
    while (!IsEmpty()) AnswerAside(TakeNext().reqId, nullptr);
}

void CVKWaitingRequests::AnswerAside(RequestId reqId, const wchar_t* message) {
    // The map owns its keys and values, so they are freed with it. A failed send is only logged;
    // the request is not kept either way.
    HashMap map(SingleObjectDeleter);
    map.Construct(4, 0.75f);
    map.Add(new String(L"resultCode"), new String(L"1"));
    map.Add(new String(L"errorMessage"), new String(message != nullptr ? message : L""));
    const result r =
        AppControlProviderManager::GetInstance()->SendAppControlResult(reqId, APP_CTRL_RESULT_FAILED, &map);
    if (IsFailed(r)) AppLog("[VKApp][VKA] SendAppControlResult failed [%s]", GetErrorMessage(r));
}
