#pragma once
// The service's request engine. The dispatch (VarnekService) checks the caller,
// stores the request id here and the request's values in the state store, and
// calls one entry operation. The engine then runs a short chain of server
// requests, one at a time, through CVKSvcCommunicateServer; its step on each
// reply starts the next request, answers the caller, or starts the UI program
// with a notification case (whose answer it passes on to its own caller).
//
// Every request is answered exactly once: a request the engine cannot serve
// (a server request that does not start, a UI program that cannot be started,
// an unreadable checklist) is answered with result 1 and a message. Answering
// ends the program (App::Terminate) once nothing else is left to do; so does passing on
// the UI program's answer (TERMINATED, passed on as a failure, when it ended without one).
//
// The service may serve further requests while the UI program works on a launch. The
// launch remembers the request it was made for, and the UI program's answer goes to
// exactly that request. The answers of two launches cannot be told apart, so only one
// launch is open at a time: a request that needs the UI program meanwhile is treated as
// one whose launch failed. While a launch is open the program does not end; it ends once
// the UI program's answer has been passed on and no request is being served or waits.
//
// Requests are served one after another: a request that arrives while another is being
// served (its server requests still running) waits, and is served from a clean request
// state once that one is answered or left to the UI program. The waiting requests are kept
// by caller (CVKRequestTurns): the callers take turns, each caller's requests keep their
// order, and a caller with CVKRequestTurns::MAX_WAITING requests waiting has any further
// one refused at once (result 1, CVKWaitingBound::TOO_MANY_OF_CALLER_MESSAGE), without
// touching the request being served; past the bound of all callers together a request is
// refused at once (CVKWaitingBound::TOO_MANY_MESSAGE) unless another caller holds more,
// whose newest then gives way (CVKWaitingBound::TOO_MANY_OF_CALLER_MESSAGE). The program
// ends only when no request is being served or waiting.
//
// A sign-out puts its session on the mark of the data folder (CVKSvcSignOutMark) before it
// removes anything or sends its server requests, and takes it off once the servers have ended it
// (their replies say so, or say it is gone already). A session that an earlier run left there
// (the service ended before the answers, or the servers could not be reached or refused) is told
// to the servers once this run's first request is done with, before the program ends; requests
// that come meanwhile wait for it as for a request being served. A sign-out of the UI program,
// and those left by earlier runs together, are bounded (CVKSignOutBound::SERVICE_MS): a request
// waiting behind them is served within that bound. The mark, the bounds and what the replies
// say are CVKSvcSignOut's; the engine runs the server requests for it (ISvcSignOutEngine).
//
// A session the servers no longer accept (its token renewal refused, "AUT_1302") is a failure
// for its caller, answered with VarnekService::SIGN_IN_AGAIN_MESSAGE once the UI program has
// told the user and posted its sign-in-again notification (or could not). One notification
// stands for one expired session (CVKSvcSignInAgainMark): a request of a session whose
// notification is posted, or on its way, is answered at once, without another launch.
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/IAppControlProviderEventListener.h>
#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/IMessagePortListener.h>
#include <Tizen/Io/LocalMessagePort.h>
#include <Tizen/Io/RemoteMessagePort.h>

#include "CVKRequestTurns.h"
#include "CVKSignInSession.h"
#include "CVKSvcCommunicateServer.h"
#include "CVKSvcSignInAgainMark.h"
#include "CVKSvcSignOut.h"
#include "ISvcChecklistListener.h"
#include "ISvcCommunicateServerListener.h"
#include "ISvcSignOutEngine.h"

class CVKSvcHttpBodyFactory;

// The result sent to a calling application.
enum ResultCode {
    RESULT_CODE_SUCCESS = 0,
    RESULT_CODE_FAILED = 1,  // failure with a message
    RESULT_CODE_BACK = 2,
    RESULT_CODE_NETWORK_ERROR = 3,  // no network: "Network is not available"
};

// Which request the server client carries.
enum SvcRequestState {
    SVC_REQUEST_NONE = -1,
    SVC_REQUEST_CHECKLIST = 0,
    SVC_REQUEST_AUTH_TOKEN_SIGN_IN = 1,
    SVC_REQUEST_DEL_AUTHENTICATE = 2,
    SVC_REQUEST_NIMBRA_AUTHORIZE = 3,
    SVC_REQUEST_DEL_USER_DEVICE = 4,
    SVC_REQUEST_GET_MY_COUNTRYZONE = 5,
};

enum SendMessagePortState {
    MESSAGE_PORT_STATE_SIGN_IN = 0,
    MESSAGE_PORT_STATE_SIGN_OUT = 1,
    MESSAGE_PORT_STATE_EMAIL_VALIDATION = 2,
};

// The UI program and the operation of its launches.
extern const wchar_t* const OSP_APPCONTROL_PROVIDER_JX_UI;  // "q7rm21vx9k.Varnek"
extern const wchar_t* const OSP_APPCONTROL_OPERATION;       // the view operation

class CVKSvcAppControlManager : public Tizen::App::IAppControlResponseListener,
                                public Tizen::Io::IMessagePortListener,
                                public ISvcChecklistListener,
                                public ISvcCommunicateServerListener,
                                public ISvcSignOutEngine {
public:
    // Reply files of the data directory: "Result.xml" holds the reply of every request but
    // the Nimbra authorization, whatever its format (XML, or JSON for the token renewal,
    // the deauthentication and the country zone's errors); "Result.json" the authorization's.
    static const wchar_t* const REPLY_FILE_NAME;            // "Result.xml"
    static const wchar_t* const AUTHORIZE_REPLY_FILE_NAME;  // "Result.json"

    static result CreateInstance();
    static CVKSvcAppControlManager* GetInstance();
    static void Destroy();

    ~CVKSvcAppControlManager() override;

    // Clears the checklist copy, creates the body factory and a first server client. 0.
    result Construct();

    void SetRequestId(Tizen::App::RequestId reqId) { __requestId = reqId; }
    Tizen::App::RequestId GetRequestId() const { return __requestId; }

    // Forgets everything an earlier request left: the state store's request fields,
    // the checklist copy, the request state and the answered mark. The dispatch calls
    // it before it reads a new request.
    void ResetRequestState();
    // The signed-in session the request is for (the dispatch sets it): a reply that comes back
    // once the device holds another session, or none, is dropped and its caller answered as
    // nobody signed in; a sign-out removes the device's state only while it holds this session,
    // and signs this session out at the servers whatever the device holds.
    void SetRequestSession(const CVKSignInSession& session) { __requestSession = session; }
    // A sign-out's session goes on the mark of the data folder (CVKSvcSignOutMark), with the
    // caller's client pair, before anything of it is removed or sent to the servers: false when
    // the mark cannot be written (then nothing is to be done). UnmarkSignOut takes it off again
    // when the sign-out is not done after all (its platform account could not be removed).
    bool MarkSignOut();
    void UnmarkSignOut();
    // Whether the bound of sign-out reqId (CVKSignOutBound::SERVICE_MS from the moment it
    // reached the service, TakeTurn) has passed.
    bool IsSignOutBoundPassed(Tizen::App::RequestId reqId) const;
    // A sign-out that could not remove the registry file (its lock held by another process):
    // the servers are told all the same, its caller hears that it was not done, and the mark in
    // the data folder (CVKSvcSignOutMark) has the next request finish it (FinishLeftSignOut).
    void NoteSignOutLeft();
    // At every request, while the mark is there: a sign-in whose session is on the mark (its
    // sign-out ended before it removed anything) has its platform account removed; a registry
    // file a sign-out left is removed (and the user's files) unless a platform account shows a
    // sign-in again, and every listening program hears "SignOut"; the mark stays while the file
    // cannot be removed. At the first request of this run, the sessions on the mark are taken
    // to be told to the servers once that request is done with (CVKSvcSignOut::StartLeft).
    void FinishLeftSignOut();
    // Takes ownership of the list of requested account facts and hands it to the state store.
    void AdoptAdditionalParams(Tizen::Base::Collection::ArrayList* pList);

    // Entry operations.
    void GetAccessToken();
    void StartChecklistRetrieve();
    void StartGetMyCountryZone();
    void StartDelAuthenticate();
    // Request starters.
    void StartAuthTokenSignIn();
    void StartNimbraAuthorize();
    void StartDelUserDevice();
    // Replaces the server client by a new one on replyFilePath, with the engine as its listener.
    void CreateCommunicateServer(const Tizen::Base::String& replyFilePath);

    // ISvcCommunicateServerListener: the reply step, once per submitted request.
    void OnCommunicateCompleted(EJXSvcNetStatus status) override;
    // The parsed checklist reply (read during the call only).
    void SetChecklistValues(TncMandatoryParam* pParam) override;

    // Results and launches. The answer carries the state store's access token (result 0)...
    void SendResultToAppControlManager(ResultCode code, const Tizen::Base::String& message);
    // ... or the one given: the token that a renewal or an authorization has just brought.
    void SendResultToAppControlManager(ResultCode code, const Tizen::Base::String& message,
                                       const Tizen::Base::String& accessToken);
    result SendMessageResult(ResultCode code, const Tizen::Base::Collection::IMap* pMap);
    void SignInUp();
    void LaunchNotificationAppControl();
    bool CheckNotification();
    bool CheckSetupWizardNotification();
    // ISvcCommunicateServerListener too: the server client's completion log asks for it.
    result GetErrorFromResponse(Tizen::Base::String& errorCode, Tizen::Base::String& errorMessage) override;
    Tizen::Base::String GetLogInIdFromRegistry();
    result SendMessagePort(SendMessagePortState state);

    bool IsAnswered() const { return __answered; }

    // Serving requests one after another. The dispatch sets itself as the one that serves
    // a waiting request again (from a user event of the app).
    static const Tizen::App::RequestId SERVE_NEXT_REQUEST_EVENT = 1;
    void SetDispatcher(Tizen::App::IAppControlProviderEventListener* pDispatcher) { __pDispatcher = pDispatcher; }
    // Whether a request is being served (neither answered nor left to the UI program), or the
    // servers are being told of the sessions that sign-outs left.
    bool IsServing() const;
    // False when the request has to wait (one is being served, or earlier ones wait):
    // it is then kept, with a copy of its data, and served in its caller's turn; or, when
    // its caller (or all callers) have as many waiting as they may, answered at once with the
    // refusal; a request that gives way to it is answered so too.
    bool TakeTurn(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                  const Tizen::Base::Collection::IMap* pExtraData);
    // Hands the waiting request whose turn is next to the dispatcher (on SERVE_NEXT_REQUEST_EVENT).
    void ServeNextRequest();

    // IAppControlResponseListener: the UI program's answer to a launch, passed on; the
    // program then ends when no request is being served or waits.
    void OnAppControlCompleteResponseReceived(const Tizen::App::AppId& appId, const Tizen::Base::String& operationId,
                                              Tizen::App::AppCtrlResult appControlResult,
                                              const Tizen::Base::Collection::IMap* pExtraData) override;
    // IMessagePortListener: messages are ignored.
    void OnMessageReceivedN(Tizen::Io::RemoteMessagePort* pRemoteMessagePort,
                            Tizen::Base::Collection::IMap* pMessage) override;

private:
    CVKSvcAppControlManager();
    CVKSvcAppControlManager(const CVKSvcAppControlManager&) = delete;
    CVKSvcAppControlManager& operator=(const CVKSvcAppControlManager&) = delete;

    // The requested account facts that an answer names (for its log line).
    struct AccountFacts {
        Tizen::Base::String userId;
        Tizen::Base::String loginId;
        Tizen::Base::String mcc;
        Tizen::Base::String serverUrl;
    };

    // The reply step by outcome: a failed request (its error read from the reply), the
    // checklist received, a token reply received (renewal or authorization).
    void OnRequestFailed();
    void OnChecklistReceived();
    void OnTokenReceived(const wchar_t* pReplyFileName);
    // A reply of a request for a signed-in session when the device no longer holds that
    // session: its reply files are removed unread and the caller is answered. True when so.
    bool DropReplyOfAnEndedSession();
    // "additionalValues" and "accountId" of a successful answer, when the caller asked for facts.
    void AddAccountFacts(Tizen::Base::Collection::HashMap& map, AccountFacts& facts);
    Tizen::Base::String ReplyPath(const wchar_t* pName) const;
    Tizen::Base::String RegistryValue(const wchar_t* pSection, const wchar_t* pKey) const;
    // Answers result 1 "Processing Failed" when a request could not be submitted.
    void CheckStarted(result r);
    // Starts the UI program with the view operation and the map; the engine hears the answer.
    result StartUiProgram(const Tizen::Base::Collection::IMap* pMap);
    result LaunchNotification();
    // The token renewal refused the session ("AUT_1302"): the UI program is started to tell the
    // user and post the sign-in-again notification, unless that session's notification is posted
    // or on its way already; the caller hears that the user must sign in again.
    void OnSessionExpired();
    CVKSvcSignInAgainMark SignInAgainMark() const;
    void RemoveReplyFile(const wchar_t* pName);
    void ClearChecklist();
    // The request being served is done with (answered, or left to the UI program): the
    // next waiting one is served, or the program ends when answered and none waits.
    void OnRequestDone(bool answered);
    // ISvcSignOutEngine: the sign-out's server requests, run by this engine for CVKSvcSignOut.
    result StartSignOutRequest(int requestState, const Tizen::Base::String& userAuthToken) override;
    int GetReplyHttpStatus() const override;
    // Deletes the server client: its request is cancelled without a report.
    void CutShortServerRequest() override;
    // While the sign-out's server requests run, they are cut short and the sign-out is answered
    // as not finished; one still waiting for its turn is answered at its turn without being done.
    void OnSignOutBoundPassed(Tizen::App::RequestId reqId) override;
    void OnLeftSignOutsEnded() override;
    void BroadcastSignOut() override;
    bool IsSignOutRequest() const;
    // The reply step of a sign-out of the UI program: the device deletion follows the
    // deauthentication; once both have ended the session it leaves the mark and the answer is a
    // success; otherwise the caller hears the failure and the session stays on the mark.
    void OnSignOutCompleted(EJXSvcNetStatus status);
    // Answers reqId at once with result 1 and message, beside the request being served (one that
    // may not wait, or one whose sign-in-again launch has ended).
    void RefuseWaiting(Tizen::App::RequestId reqId,
                       const wchar_t* message = CVKWaitingBound::TOO_MANY_OF_CALLER_MESSAGE);

    CVKSvcCommunicateServer* __pCommunicateServer;
    // The previous client, kept until the next request so that it is never deleted
    // while its own completion report is still running.
    CVKSvcCommunicateServer* __pRetiredServer;
    CVKSvcHttpBodyFactory* __pBodyFactory;

    Tizen::Base::String __mobileCountryCode;
    Tizen::Base::String __unusedChecklistValue;
    Tizen::Base::String __requireTncAccepted;
    Tizen::Base::String __privacyAccepted;
    Tizen::Base::String __requireNameCheck;
    Tizen::Base::String __requireEmailValidation;
    bool __isAddInfomarion;

    Tizen::App::RequestId __requestId;
    CVKSignInSession __requestSession;
    int __requestState;
    bool __answered;
    CVKSvcSignOut __signOut;  // the sign-outs: their mark, bounds and the sessions earlier runs left
    // The request whose answer the open launch of the UI program will bring; -1: none.
    Tizen::App::RequestId __uiRequestId;
    // The open launch is the sign-in-again notification of the session of this key
    // (CVKSvcSignInAgainMark::SessionKey; empty when the registry file named none).
    bool __signInAgainLaunch = false;
    Tizen::Base::String __signInAgainSession;
    Tizen::Base::Collection::ArrayList* __pAdditionalParams;  // owned

    Tizen::Io::RemoteMessagePort* __pRemoteMessagePort;
    Tizen::Io::LocalMessagePort* __pLocalMessagePort;

    CVKRequestTurns __turns;  // the requests waiting, by caller
    bool __serveNextPosted;
    bool __gaveWayLogged = false;  // a request gave way since the last one was served (logged once)
    bool __servingWaiting;         // ServeNextRequest is handing a waiting request over
    Tizen::App::IAppControlProviderEventListener* __pDispatcher;

    static CVKSvcAppControlManager* __pVKSvcAppControlManager;
};
