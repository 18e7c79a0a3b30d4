#pragma once
// The UI program's contact with whoever started it and with the other running
// applications:
//   - the pending AppControl request and its answer (the result map), after
//     which the program nearly always ends;
//   - the flow marker AppControlState that the screens set (sign-in, sign-up,
//     password check before a profile change);
//   - the broadcast of the sign-in state ("SignIn", "SignOut",
//     "EmailValidation") to every running application's message port
//     "VarnekPort", from the local port "Varnek".
// Singleton (creation under ControlManagerLocker); main event loop only.
#include "AppControlTypes.h"
#include "IVKCallerAnswer.h"

#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/IMessagePortListener.h>

#include <functional>
#include <utility>

namespace Tizen { namespace Io {
class LocalMessagePort;
class RemoteMessagePort;
}}  // namespace Tizen::Io

class CVKAppControlManager : public Tizen::Io::IMessagePortListener, public IVKCallerAnswer {
public:
    // 0 also when it exists already; 0x80000000 when the allocation fails.
    static result CreateInstance();
    static CVKAppControlManager* GetInstance();  // null before CreateInstance / after Destroy
    static void Destroy();

    virtual ~CVKAppControlManager();

    // The request every answer goes to; NO_REQUEST (IVKCallerAnswer's) until a request arrived.
    Tizen::App::RequestId GetRequestId() const override { return __requestId; }
    // A request still unanswered is answered first, as the user's going back
    // (AnswerAsLeft), without the end.
    void SetRequestId(Tizen::App::RequestId reqId);
    // Whether the pending request has been answered (a second answer is not sent).
    bool IsAnswered() const override { return __answered; }
    // Answers the pending request as the back of its first screen does: Previous
    // (RESULT_CODE_PREVIOUS) for the setup wizard, RESULT_CODE_BACK otherwise, with the map
    // of the category it was taken for; the program does not end.
    void AnswerAsLeft();

    // The pending request as the answers see it: its id, whether it is answered, its flow
    // marker, whether it is done (IsDone).
    struct RequestState {
        Tizen::App::RequestId requestId = NO_REQUEST;
        bool answered = false;
        AppControlState state = APP_CONTROL_STATE_NONE;
        bool ended = false;
    };
    // Exchanges the pending request's state with state (CVKRequestAside sets the request in
    // hand aside with it, and puts it back).
    void ExchangeRequestState(RequestState& state);
    // While a request is set aside (CVKRequestAside), an answer never ends the program.
    void SetRequestAside(bool aside) { __endPolicy.requestAside = aside; }
    // While requests wait for their turn (VarnekApp), an answer that would end the program
    // does not: the end is kept (handler is called), and TakeKeptEnd tells (once) whether one
    // was asked for.
    void SetRequestsWaiting(bool waiting) { __endPolicy.requestsWaiting = waiting; }
    void SetEndKeptHandler(std::function<void()> handler) { __endPolicy.onEndKept = std::move(handler); }
    bool TakeKeptEnd();

    // The flow marker; APP_CONTROL_STATE_NONE (-1) until a screen sets it.
    AppControlState GetState() const override { return __state; }
    void SetState(AppControlState state) override { __state = state; }

    // Builds the result map of the pending request from code and the service
    // category (keys: "resultCode", "emailId", "userId",
    // "accountId", "emailVerify", "errorMessage"; for the platform's
    // account-add operation only its account-id key) and sends it, as a
    // succeeded result for code 0 and a failed one otherwise; then, when
    // terminate is true, ends the program. message is used for codes 1 and 3.
    void SendResultToAppControlManager(ResultCode code, const Tizen::Base::String& message, bool terminate) override;
    // Sends pMap (not owned) for code and, when terminate is true, Ends; the result of a
    // failed App::Terminate.
    result SendMessageResult(ResultCode code, const Tizen::Base::Collection::IMap* pMap, bool terminate);
    // Answers reqId, a request other than the pending one (one that waited for its turn), with
    // code and its "resultCode" alone (and an empty "errorMessage" for a failure); the pending
    // request and the end are left alone.
    result AnswerRequest(Tizen::App::RequestId reqId, ResultCode code);
    // The pending request is done: the program ends, unless another request is in hand
    // (set aside: the pending one is only marked done) or requests wait (the end is kept).
    result End() override;
    // Whether the pending request asked for the program's end (End, or an answer with the
    // end): nothing of it is left to serve, and a request taken beside it that shows no
    // screen leaves nothing in hand.
    bool IsDone() const { return __ended; }

    // Broadcasts {"State": value} to every running application with the port
    // "VarnekPort". E_FAILURE for a value outside the enumeration.
    result SendMessagePort(SendMessagePortState state);
    // Requests the local port the broadcast goes out with (listing it writes the device's
    // list of ports), so that a broadcast later only sends. Nothing when it is there already.
    result PrepareMessagePort();

    // Incoming messages are ignored.
    void OnMessageReceivedN(Tizen::Io::RemoteMessagePort* pRemoteMessagePort,
                            Tizen::Base::Collection::IMap* pMessage) override;

    // Looks up the silent sign-up provider; nothing in the program calls it.
    result StartSignUp(const Tizen::Base::Collection::IList* pArgs);

private:
    CVKAppControlManager();
    CVKAppControlManager(const CVKAppControlManager&) = delete;
    CVKAppControlManager& operator=(const CVKAppControlManager&) = delete;

    static CVKAppControlManager* __pCVKAppControlManager;

    Tizen::App::RequestId __requestId;
    AppControlState __state;
    Tizen::Io::LocalMessagePort* __pLocalMessagePort;
    Tizen::Io::RemoteMessagePort* __pRemoteMessagePort;
    bool __answered;
    bool __ended;  // IsDone
    // What holds an end back (End).
    struct EndPolicy {
        bool requestAside = false;     // SetRequestAside: the end is its owner's to decide
        bool requestsWaiting = false;  // SetRequestsWaiting: the end is kept
        bool endKept = false;          // TakeKeptEnd
        std::function<void()> onEndKept;
    } __endPolicy;
};
