#pragma once
// The requests that reach the running program while another is in hand and wait for their
// turn: while a sign-in is at the servers, while others wait, and while more requests are
// still on their way (the platform hands them over one a loop turn), so that the turns count
// those too. Main event loop only.
//
// Turns and bound: the service's (CVKRequestTurns), where no waiting request gives way. A
// request past its caller's bound, or past the bound of all callers together, is not kept:
// the caller is answered at once with result 1 and CVKWaitingBound::MessageOf the bound it met.
//
// Gone callers. A request whose caller waited for its answer and has closed its connection
// (at its arrival, or by its turn) is answered with result 1 and not taken: nobody could hear
// its answer or use its screen.
#include "CVKRequestTurns.h"
#include "CVKWaitingBound.h"

#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

#include <string>

class CVKWaitingRequests {
public:
    using Request = CVKRequestTurns::Request;

    // What becomes of a request that reaches the running program (Receive).
    enum Intake {
        TAKE_NOW,  // nothing waits or is on its way, no sign-in is in flight: taken now (not kept)
        WAITING,   // kept for its turn
        ANSWERED,  // not kept, answered at once: its caller has gone, or it is past a bound
    };
    // A request that reaches the running program; signInInFlight: every request waits.
    Intake Receive(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                   const Tizen::Base::Collection::IMap* pExtraData, bool signInInFlight);
    // The request whose turn has come (true), requests of gone callers answered and passed
    // over; false when none waits, or while requests still on their way join first (for at
    // most MAX_TURNS_PUT_OFF calls in a row: each loop turn hands one over).
    bool TakeTurn(Request& out);
    static const int MAX_TURNS_PUT_OFF = CVKWaitingBound::ALL_CALLERS.requests;

    // Keeps request reqId of caller (Sim::AppControlCaller) for its turn (FITS); past a bound
    // it is not kept, and the verdict says which bound.
    CVKWaitingBound::Verdict Add(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                                 const Tizen::Base::Collection::IMap* pExtraData, const std::string& caller);
    bool IsEmpty() const { return __turns.IsEmpty(); }
    int Count() const { return __turns.Count(); }
    // Takes the request whose turn is next (IsEmpty must be false); its caller is the one
    // taken last.
    Request TakeNext() { return __turns.TakeNext(); }
    // A request of caller was taken without waiting: its caller is the one taken last.
    void ServedAtOnce(const std::string& caller) { __turns.ServedAtOnce(caller); }

    // At the end: every request still waiting is answered with result 1, and none is kept.
    void AnswerAll();

    // Answers request reqId with result 1 and message as its "errorMessage" (empty when null)
    // beside the request in hand, whose answer state this leaves alone.
    static void AnswerAside(Tizen::App::RequestId reqId, const wchar_t* message);

private:
    CVKRequestTurns __turns;
    int __turnsPutOff = 0;  // the turns put off in a row for requests on their way
};
