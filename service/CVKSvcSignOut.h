#pragma once
// The service's sign-outs, beside the request engine that runs their server requests
// (ISvcSignOutEngine, CVKSvcAppControlManager):
// - the session on the mark of the data folder (CVKSvcSignOutMark): a sign-out puts its session
//   there before it removes anything or sends its server requests, and takes it off once the
//   servers have ended it; a registry file a sign-out could not remove is marked too;
// - what the servers' replies say (ReadAnswer): a reply ends its part only when its body says so,
//   or when the servers say that the session or device is gone already;
// - the bound of each sign-out of the UI program (CVKSignOutBound::SERVICE_MS), from its arrival
//   until it is answered;
// - the sessions earlier runs left on the mark: the device's part is finished at every request
//   (FinishLeft), and the servers are told once this run's first request is done with (StartLeft),
//   one session after another, within one bound for all of them. A session they refuse stays on
//   the mark for the next run; when they cannot be reached, all stay.
#include "CVKSignInSession.h"
#include "CVKSvcSignOutMark.h"
#include "EJXSvcNetStatus.h"

#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/String.h>

#include <map>
#include <vector>

class ISvcSignOutEngine;

class CVKSvcSignOut {
public:
    // How the servers answered one of a sign-out's two requests (the deauthentication, the
    // device deletion): done when the body says so (the JSON "result" "true";
    // "<boolean>true</boolean>"), or when the servers say that the session or device no longer
    // exists (the token unknown, "AUT_1302"; no such device, HTTP 404).
    enum Answer {
        ANSWER_DONE,
        ANSWER_REFUSED,  // any other answer
        ANSWER_NONE,     // none (not reached, or cut short)
    };

    explicit CVKSvcSignOut(ISvcSignOutEngine& engine);
    ~CVKSvcSignOut();  // cancels the bounds' timers
    CVKSvcSignOut(const CVKSvcSignOut&) = delete;
    CVKSvcSignOut& operator=(const CVKSvcSignOut&) = delete;

    // Whether reqId is a sign-out of the UI program (the only caller whose sign-out is done).
    static bool IsUiSignOut(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId);

    // ---- The session on the mark -------------------------------------------
    // Puts session, with the caller's client pair, on the mark: false when the mark cannot be
    // written (then nothing is to be done).
    bool Mark(const CVKSignInSession& session, const Tizen::Base::String& clientId,
              const Tizen::Base::String& clientSecret);
    // Takes the session of the running sign-out off the mark (the servers have ended it, or the
    // sign-out is not done after all); the mark goes once it holds nothing.
    void DropSession();
    // This request's sign-out could not remove the registry file (its lock held by another
    // process): the mark keeps it for the next request. Forgotten at the next request.
    void NoteRegistryFileLeft();
    bool LeftRegistryFile() const { return __registryFileLeft; }
    void ResetRequest() { __registryFileLeft = false; }

    // What the reply to requestState (SVC_REQUEST_DEL_AUTHENTICATE, SVC_REQUEST_DEL_USER_DEVICE),
    // reported with status, says; read from the engine's reply file.
    Answer ReadAnswer(int requestState, EJXSvcNetStatus status) const;

    // ---- The bound of each sign-out of the UI program ----------------------
    // Started when the sign-out arrives (a second start, at its turn, keeps the first); ended
    // when it is answered. When it passes, the engine hears OnSignOutBoundPassed.
    void StartBound(Tizen::App::RequestId reqId);
    void EndBound(Tizen::App::RequestId reqId);
    bool IsBoundPassed(Tizen::App::RequestId reqId) const;

    // ---- Sessions earlier runs left -----------------------------------------
    // At every request, while the mark is there: a sign-in whose session is on the mark (its
    // sign-out ended before it removed anything) has its platform account removed; a registry
    // file a sign-out left is removed (and the user's files) unless a platform account shows a
    // sign-in again, and every listening program hears "SignOut"; the mark stays while the file
    // cannot be removed. At the first request of this run, the sessions on the mark are taken
    // to be told to the servers once that request is done with.
    void FinishLeft();
    // Once a request is done with and none waits: the servers are told of the sessions taken
    // at the run's first request that are still on the mark (the deauthentication, then the
    // device deletion unless the device holds that user's sign-in on this device again). True
    // when the requests have started (the run's end waits for them).
    bool StartLeft();
    bool IsFinishingLeft() const { return __finishingLeft; }
    // The reply step of those requests.
    void OnLeftCompleted(EJXSvcNetStatus status);

private:
    struct Bound {
        int timerId = 0;
        bool passed = false;
    };

    CVKSvcSignOutMark MarkOfDataFolder() const;
    // Whether a sign-out's registry file is left: the file is there, and the platform account
    // shows nobody signed in (or cannot be read).
    bool IsRegistryFileLeft() const;
    // The mark goes once it holds no session and no registry file a sign-out left.
    void SettleMark();
    void OnBoundPassed(Tizen::App::RequestId reqId);
    void StartLeftStep(int requestState);
    void NextLeft();
    void EndLeft();
    void OnLeftBoundPassed();

    ISvcSignOutEngine& __engine;
    bool __registryFileLeft = false;
    // The session the sign-out requests running are for (this request's, or one left before).
    CVKSvcSignOutMark::Session __session;
    std::map<Tizen::App::RequestId, Bound> __bounds;
    // The sessions on the mark at this run's first request, still to be told to the servers.
    std::vector<CVKSvcSignOutMark::Session> __leftSessions;
    bool __leftSessionsRead = false;
    bool __finishingLeft = false;  // their requests are running
    int __leftStep = 0;            // the request state of the one running
    int __leftBoundId = 0;         // their bound's timer
};
