#pragma once
// The flow controller of the UI program: a process-wide singleton that is an
// invisible platform form ("VKFormManager", never added to the frame), so that
// every screen and popup can hand it work by posting a user event:
//
//     CVKFormManager::GetInstance()->SendUserEvent(JX_RM_SIGN_IN, null);
//
// The dispatcher (OnUserEventReceivedN) turns each EJXRequestMethodType into one
// step: an account-server request (a fresh CVKCommunicateServer on the request's
// reply file, the body from CVKHttpBodyFactory, its Start operation: the
// request's row of CVKRequestTable, or a function of its own where a request
// differs), closing the popups and the error follow-up, a scene change, or a
// further event to itself (queued, never handled re-entrantly). The completion
// of a request comes back to OnCommunicateCompleted, which hands the reply to
// the handler of the event id that started it (OnSignInReply,
// OnCountryListReply, ...) and moves the flow on: next event, scene, popup, the
// caller's answer (CVKAppControlManager), the platform account
// (CVKAccountManager) and the sign-in broadcast.
//
// Popups belong to the current form (CVKBaseForm); the form manager shows them
// on the frame's current form and keeps none itself. An error popup carries an
// EJXERRORStatus, acted on by CheckError (CVKErrorFollowUp) when the popup's
// button posts JX_RM_REMOVE_ALL_POPUP. The stores a sign-in writes are
// CVKSignInStore's. The replies' part is in CVKFormManagerReplies.cpp, the
// failures' in CVKFormManagerFailures.cpp, the checklist and the verification
// that ends a road in CVKFormManagerVerification.cpp.
//
// Singleton (creation under ControlManagerLocker), created and constructed by
// the application's start-up before the first scene; main event loop only.
#include "AppControlTypes.h"
#include "EJXERRORStatus.h"
#include "EJXRequestMethodType.h"
#include "ICommunicateServerListener.h"
#include "IAppControlStateSource.h"
#include "CVKRegistryAccess.h"
#include "CVKRequestOrigin.h"
#include "CVKSignOutBound.h"
#include "ITncMandatoryParamListener.h"
#include "IVKFormFlow.h"

#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Runtime/ITimerEventListener.h>
#include <Tizen/Base/String.h>
#include <Tizen/Net/Wifi/IWifiManagerEventListener.h>
#include <Tizen/Ui/Controls/Form.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Tizen { namespace Base { namespace Runtime {
class Timer;
}}}  // namespace Tizen::Base::Runtime
namespace Tizen { namespace Net { namespace Wifi {
class WifiManager;
}}}  // namespace Tizen::Net::Wifi

class CVKBaseForm;
class CVKCommunicateServer;
class CVKAsyncCommunicateServer;
class CVKHttpBodyFactory;

// Reply files that the form manager names itself (the data directory + name).
extern const wchar_t* const JX_JSON_FILE_PATH_AUTHENTICATION;         // "Authentication.json"
extern const wchar_t* const JX_JSON_FILE_PATH_DEL_AUTHENTICATION;     // "DelAuthentication.json"
extern const wchar_t* const JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE;  // "AUTHWITHUSERDEVICE.json"

class CVKFormManager : public Tizen::Ui::Controls::Form,
                       public Tizen::App::IAppControlResponseListener,
                       public Tizen::Net::Wifi::IWifiManagerEventListener,
                       public Tizen::Base::Runtime::ITimerEventListener,
                       public ICommunicateServerListener,
                       public ITncMandatoryParamListener,
                       public IAppControlStateSource,
                       public IVKFormFlow {
public:
    // 0 also when it exists already; 0x80000000 when the allocation fails.
    static result CreateInstance();
    static CVKFormManager* GetInstance();  // null before CreateInstance / after Destroy
    static void Destroy();

    virtual ~CVKFormManager();

    // Constructs the invisible form, the body factory and the Wi-Fi manager;
    // registers as the reader's checklist receiver. A failed Wi-Fi manager is
    // returned (the form manager works on without it).
    result Construct();

    // Replaces the request client (deleting the previous one with any request
    // still running on it) by a new one on replyPath (empty: no reply file).
    void CreateCommunicateServer(const Tizen::Base::String& replyPath);
    // The same for the background client.
    void CreateAsyncCommunicateServer(const Tizen::Base::String& replyPath);

    // Queues a user event to itself (the platform form's SendUserEvent), the way
    // the screens post to the flow.
    void SendUserEvent(Tizen::Ui::RequestId requestId, const Tizen::Base::Collection::IList* pArgs) const override {
        Form::SendUserEvent(requestId, pArgs);
    }
    // The user-event dispatcher. pArgs stays the sender's; it is only read.
    void OnUserEventReceivedN(Tizen::Ui::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;

    EJXCurrentStatus GetCurrentStatus() const { return __currentStatus; }
    void SetFilePath(const Tizen::Base::String& path) { __filePath = path; }

    // ---- Popups, error follow-up and scene changes -------------------------
    // All act on the frame's current form; without one they log
    // "[VKApp] Failed: null" and show nothing.
    // The waiting popup ("IDS_QELMAC_POP_CONNECTING_ING_ABB2").
    void StartWatingPopUP();
    // An information popup (title and message are string-resource ids) whose
    // closing runs status. An empty button id gives "IDS_QELMAC_BUTTON_OK" and
    // the localized message (fromServer dropped); status 10 makes the button
    // post JX_RM_SIGN_UP_WITH_JX_DATA. fromServer: show the text stored with
    // CVKAppRepository::SetInfoPopupMessage instead of the message id's.
    void StartErrorInfoPopUP(const Tizen::Base::String& titleId, const Tizen::Base::String& messageId,
                             EJXERRORStatus status, const Tizen::Base::String& buttonId, bool fromServer) override;
    // A two-button popup (AGREE / CANCEL); AGREE runs status, CANCEL drops it.
    void StartAgreeCancelPopUP(const Tizen::Base::String& messageId, const Tizen::Base::String& titleId,
                               EJXERRORStatus status) override;
    // A two-button popup (YES / NO); YES runs status, NO drops it.
    void StartYNPopUP(const Tizen::Base::String& messageId, const Tizen::Base::String& titleId, EJXERRORStatus status);
    // "Your account must be verified before signing up" (the pending status stays).
    void StartSignupWithJXInvalidationPopup() override;
    // Closes the information, waiting, yes/no and terms-view popups of the
    // current form, gives it focus and redraws it.
    void RemoveAllPopup() override;
    // Runs the pending error status once and clears it.
    void CheckError();
    // Leaves the flow in hand for a new caller's request: the requests in flight are
    // dropped (no reply comes; a token reply already written is removed), the pending
    // error status and the pairing flags are cleared and the current form's popups close.
    void DropFlow();
    // Forward to sceneId with pArgs (copied by the platform; may be null). From
    // the country list and the two web scenes the move keeps no history and
    // destroys the scene left. The scene manager's result.
    result GoForwardScene(const Tizen::Base::String& sceneId, const Tizen::Base::Collection::IList* pArgs) override;
    // Forward to sceneId with a one-item list holding url.
    result GoForwardWebScene(const Tizen::Base::String& sceneId, const Tizen::Base::String& url) override;
    // A modal message box; afterwards back to the profile (request kind
    // JX_RM_CPW) or the end of the program. Nothing in the program calls it.
    void MakeMessageBox(const Tizen::Base::String& title, const Tizen::Base::String& text, int style,
                        EJXRequestMethodType requestKind);
    // A modal box "My MessageBox" with text, closing after 3 s. Uncalled.
    void MakeMessageBox(const Tizen::Base::String& text);

    // ---- Launches of other applications ------------------------------------
    // Posts the e-mail notification of the stored notification case
    // ("email_success": NOTIEMAILSUCCESS, "noti_email": NOTICASE2).
    void StartNoti();
    // Asks the maker's account application for its signed-in user's data.
    void LaunchAppControl();
    // That application's answer (and any other launch's, which is ignored).
    void OnAppControlCompleteResponseReceived(const Tizen::App::AppId& appId, const Tizen::Base::String& operationId,
                                              Tizen::App::AppCtrlResult appControlResult,
                                              const Tizen::Base::Collection::IMap* pExtraData) override;
    // VarnekService's answer to the sign-out handed over, within the bound: the waiting caller
    // hears it. Its success ends the program; anything else is shown as a failed request.
    void OnSignOutAnswered(Tizen::App::AppCtrlResult appControlResult, const Tizen::Base::Collection::IMap* pExtraData);
    // Hands the sign-out to VarnekService: E_SUCCESS. Nothing of the sign-in is read or removed
    // here: the service signs out the session the device holds when the request reaches it, and
    // puts it on its mark before it removes anything. The program waits for the service's answer
    // with the waiting popup (a caller waiting hears it: the service's success "0", and the
    // program ends; anything else, also a service that ended without answering, "1" with the
    // service's message, and the processing-failed popup, whose button ends the program). The
    // wait lasts SIGN_OUT_ANSWER_BOUND_MS of the loop's clock at most, longer than the service
    // takes for a sign-out (CVKSignOutBound): past it the caller hears "1" and the popup shows,
    // and a later answer is dropped. Meanwhile new requests wait (HoldsNewRequests) and back
    // waits with the popup. When the service cannot be found or started, the failure is
    // returned and nothing else happens (the screen shows it and the program keeps running).
    result SignOutToServiceApp() override;
    // Varnek's wait for the service's answer to a sign-out (CVKSignOutBound::ANSWER_MS).
    static constexpr int SIGN_OUT_ANSWER_BOUND_MS = CVKSignOutBound::ANSWER_MS;
    // A registry sign-in found without its platform account as the program starts
    // (CVKSignInState::Reconcile): handed to VarnekService's sign-out, which names its session
    // (the user may sign in again before the service gets to it), so that the servers end it
    // too and the service removes the file. Nobody waits for the answer. The launch's failure.
    result SignOutAccountlessSignIn();
    // A sign-in the servers answered and a program ended before it was stored
    // (CVKUnfinishedSignIn): its session (the hand-over keys) is handed to VarnekService's
    // sign-out, which ends it at the servers. Nobody waits for the answer. The launch's failure.
    result SignOutUnfinishedSignIn(const Tizen::Base::Collection::IMap& session);
    // The bound of that wait has passed.
    void OnTimerExpired(Tizen::Base::Runtime::Timer& timer) override;

    // ---- Server replies ----------------------------------------------------
    void OnCommunicateCompleted(EJXNetStatus status) override;
    void OnAsyncCommunicateCompleted(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) override;
    void ShowCommunicateServerLogFormat(bool success, bool async, const Tizen::Base::String& logCode,
                                        long long startTicks, long long endTicks,
                                        Tizen::Net::Http::HttpResponse* pResponse) override;
    // The server's error code and description from the current request's
    // reply file; outputs are only assigned.
    result GetParsingNetErrorMsg(Tizen::Base::String& code, Tizen::Base::String& description);

    // ---- Checklist and verification ----------------------------------------
    // Keeps a copy of the checklist record and writes the validation flags.
    void SetTncMandatoryParam(TncMandatoryParam* pParam) override;
    // Picks what the user must do next after a checklist reply.
    void DoCheckList();
    // True when no e-mail verification is pending; else shows its popup.
    bool IsEmailVerification();
    // Ends the flow once nothing is pending.
    void DoVerification();

    // ---- IAppControlStateSource: the AppControl manager's flow marker -------
    int GetState() const override;

    // ---- IWifiManagerEventListener (the application handles Wi-Fi events) ---
    void OnWifiActivated(result r) override;
    void OnWifiDeactivated(result r) override;
    void OnWifiConnected(const Tizen::Base::String& ssid, result r) override;
    void OnWifiDisconnected() override;
    void OnWifiRssiChanged(long rssi) override;
    void OnWifiScanCompletedN(const Tizen::Base::Collection::IList* pWifiBssInfoList, result r) override;

    // What the sign-in will need is made ready while the user types (the sign-in screen calls
    // it on the first keystroke): the HTTP client's connections to the sign-in's hosts and
    // the message port the SignIn broadcast goes out with.
    void PrepareSignIn() override;

    // The current request kind (tests, the log).
    EJXRequestMethodType GetCurrentRequestKind() const { return __currentRequestKind; }
    EJXERRORStatus GetPendingErrorStatus() const { return __errorStatus; }
    // Whether a request of the request client is in flight (a Wi-Fi connection
    // then starts no country-zone lookup, which would replace it).
    bool IsRequestRunning() const;
    // Whether the request in flight signs the user in at the servers (its reply brings a
    // session, or registers this device): given up, it would leave the servers with a
    // session that the device does not know.
    bool IsSignInRunning() const;
    // The screens' word for it (IVKFormFlow): back waits with the popup while it runs.
    bool IsSignInAtTheServers() const override { return IsSignInRunning(); }
    // Whether a new caller's request waits until the flow in hand has settled the device's
    // sign-in: a sign-in at the servers (IsSignInRunning), or a sign-out handed to
    // VarnekService whose answer the caller in hand is to hear. Each end of these calls the
    // request-ended handler.
    bool HoldsNewRequests() const;
    // Whether the flow in hand has made the user's account and what is left of it (the
    // "activated" popup, the welcome screen) ends in its caller's success. DropFlow clears it.
    bool HasMadeAccount() const { return __accountMade; }
    // Called after each reply of the request client has been handled (or its failure shown),
    // and when a sign-out handed over was not finished.
    void SetRequestEndedHandler(std::function<void()> handler) { __onRequestEnded = std::move(handler); }

private:
    CVKFormManager();
    CVKFormManager(const CVKFormManager&) = delete;
    CVKFormManager& operator=(const CVKFormManager&) = delete;

    static CVKFormManager* __pVKFormManager;

    // The frame's current form as a base form; null (logged) when none.
    CVKBaseForm* GetCurrentBaseForm();
    void PostToSelf(EJXRequestMethodType id);
    // Where the reply file of that name is: this instance's reply folder (CVKReplyFolder).
    Tizen::Base::String ReplyPath(const wchar_t* pFileName) const;
    Tizen::Base::String ReplyPath(const char* pFileName) const;
    // Stores the kind and makes the request client on the reply file; false
    // (handled as a failed start) when it cannot be made.
    bool BeginRequest(EJXRequestMethodType kind, const Tizen::Base::String& replyPath);
    // The result of a Start operation: true when submitted, else the failed start.
    bool Started(result r, const char* pWhat);
    // A request that could not be started: the waiting popup goes and the
    // network error shows (nobody is left waiting).
    void OnStartFailed(result r, const char* pWhat);
    // Ends the program (CVKAppControlManager::End), answering a caller still waiting first (failure).
    void Terminate();
    void GoBackwardTo(const Tizen::Base::String& sceneId, int animation);
    // Forward to the sign-in screen with pList (may be null), keeping no history.
    void GoForwardToSignInAlone(const Tizen::Base::Collection::IList* pList);

    // ---- Starts of requests (the rows of CVKRequestTable) --------------------
    // Starts the request of requestId from its row, when its row starts from the table.
    void StartFromTable(int requestId, Tizen::Base::Collection::IList* pArgs);
    // From kind's row: the waiting popup as the row says, the request client, the body and
    // the Start operation.
    void StartRequest(EJXRequestMethodType kind, Tizen::Base::Collection::IList* pArgs);
    void StartLegalText(EJXRequestMethodType kind);
    void SignInFirst();
    void StartConfirmPassword();
    void StartUserInfo();
    void StartUserInfoPair();
    void StartSpecialTermsDocument(Tizen::Base::Collection::IList* pArgs);
    void SignOutAtServer();
    void BackToSignInWithTakenOverEmail();
    void ForwardToSignForm();
    void OnRealNameResult();
    // A sign-out handed over that was not finished, or whose answer did not come within the
    // bound: the caller hears "1" with message, the processing-failed popup ends the program.
    void OnSignOutNotFinished(const Tizen::Base::String& message);

    // ---- Completion and failures -------------------------------------------
    bool IsSignOutRequest() const;
    // Starts VarnekService's sign-out with the program's own client pair (and, given pSession,
    // the session it names: the hand-over keys of CVKSignInSession); pListener hears the answer
    // (may be null). The failure of the lookup or the launch.
    result StartServiceSignOut(const Tizen::Base::Collection::IMap* pSession,
                               Tizen::App::IAppControlResponseListener* pListener);
    void OnAborted();
    void OnFailed();
    void OnCountryZoneFailed();
    void OnServerCodeFailure();
    void RetryLegalText();
    void ShowNetworkErrorPopup();
    bool SwallowPairedError();
    void RemoveTokenReplies();
    // A reply the servers gave whose file could not be written (a full disk), of a kind
    // whose handler can decide from the reply received: taken into memory, true.
    bool TakeReceivedReply();
    // The reply of the completed request, from its file or, when it could not be stored,
    // from what was received.
    Tizen::Base::String ReplyStringElement(const char* pFileName, const wchar_t* pName);
    bool ReplyIsXml(const char* pFileName);

    // ---- Replies, one handler a request kind --------------------------------
    // A successful reply goes to the handler its request's row names (CVKRequestTable).
    void OnSucceeded();
    void OnFirstChecklistReply();
    void OnChecklistReply();
    void OnSignInReply();
    void OnSignOutReply();
    void OnDeviceDeletedReply();
    void OnLegalTextReply();
    void OnSpecialTermsList();
    void OnSpecialTermsReply();
    void OnConfirmPasswordReply();
    void OnResendEmailReply();
    void OnSignUpFieldReply();
    void OnSignUpDeviceReply();
    void OnCheckPlusMobileReply();
    void OnChangePasswordReply();
    void OnUserInfoReply();
    void OnEmailDomainReply();
    // The e-mail verification screen with the webmail address url (empty: unknown), or, on it
    // already, its "not verified" state.
    void OpenEmailVerification(const Tizen::Base::String& url);
    // The request in hand is the webmail lookup of a road whose account exists (made or signed
    // in on it): its failure goes on to the e-mail verification (OnWebmailLookupFailed).
    bool IsNewAccountsWebmailLookup() const;
    // messageId shows only while the user is on the road's own screen, and its button opens the
    // verification without the webmail address; elsewhere the verification opens at once.
    void OnWebmailLookupFailed(const Tizen::Base::String& messageId);
    void OnCountryListReply();
    void OnModifyUserInfoReply();
    void OnEmailDuplicationReply();
    void OnRealNameReply();
    void OnCountryZoneReply();
    void OnSignInEnded();
    // A sign-in the servers answered that cannot be stored: its session is handed to
    // VarnekService's sign-out before its reply goes; when the service cannot be started the
    // reply stays, kept past the program's end, for the next start (CVKUnfinishedSignIn).
    void SignOutUnstoredSignIn(EJXRequestMethodType kind);
    void GoToLegalText(const Tizen::Base::String& title);
    // The one check of every screen a reply opens: whether the user is still on the scene
    // where the road in hand was asked for (CVKRequestOrigin). When not, it logs that the reply's
    // screen (sceneId) does not open: a user who went back stays where the back key led.
    bool IsUserWhereAsked(const wchar_t* pSceneId) const;
    // The same check for a popup of a reply (or of an event a reply posted), taken as the reply
    // came: false (logged with pWhat, the popup's text id) when the user had left the road's
    // scene. Such a popup is neither shown nor closed, and no error status waits behind it.
    bool IsOnTheUsersScreen(const wchar_t* pWhat) const;
    // Whether a reply may start the sign-in at the servers: not for a road the user has left
    // (a user who went back during its checklist is signed in nowhere).
    bool MaySignIn() const;
    // A reply's screen, forward to it or back to it, opened only when IsUserWhereAsked.
    void OpenReplyScreen(const wchar_t* pSceneId, const Tizen::Base::Collection::IList* pArgs);
    void BackToReplyScreen(const wchar_t* pSceneId);
    bool TakeNewAccount();
    void ForgetSignUpPassword();
    void WriteValidationFlags();
    void AddValidationFlags(CVKRegistryAccess::Entries& entries) const;

    // The follow-up of a closed error popup acts on the flow: the next event, scene moves,
    // the end of the program, the pending status and the profile pair.
    friend class CVKErrorFollowUp;
    // The request table's rows name the reply handlers above.
    friend class CVKRequestTable;

    CVKCommunicateServer* __pCommunicateServer;
    CVKAsyncCommunicateServer* __pAsyncCommunicateServer;
    CVKHttpBodyFactory* __pHttpBodyFactory;
    Tizen::Net::Wifi::WifiManager* __pWifiManager;
    EJXERRORStatus __errorStatus;
    EJXCurrentStatus __currentStatus;
    Tizen::Base::String __userCountryCode;
    Tizen::Base::String __mobileCountryCode;
    Tizen::Base::String __requireTncAccepted;
    Tizen::Base::String __privacyAccepted;
    Tizen::Base::String __requireNameCheck;
    Tizen::Base::String __requireEmailValidation;
    bool __isAddInfomarion;
    EJXRequestMethodType __currentRequestKind;
    bool __requestRunning;
    std::function<void()> __onRequestEnded;
    bool __pairedReply;
    bool __pairedError;
    bool __accountMade;
    // The completed request's reply when its file could not be stored (TakeReceivedReply).
    bool __replyInMemory;
    std::string __receivedReply;
    // The sign-in's reply stays, past the program's end: it holds a session not handed on.
    bool __signInReplyKept;
    // Where the road in hand was asked for: its replies' screens open only there.
    CVKRequestOrigin __requestOrigin;
    // A sign-out handed to VarnekService whose answer the waiting caller is to hear, and the
    // bound of that wait.
    bool __signOutAnswerAwaited;
    std::unique_ptr<Tizen::Base::Runtime::Timer> __pSignOutBound;
    unsigned int __tncRetryLevel;
    Tizen::Base::String __filePath;
    Tizen::Base::String __legalTextUrl;
    Tizen::Base::String __accountServiceErrorMessage;
    Tizen::Base::String __specialTermsFileName;
    Tizen::Base::String __specialTermsTitle;
    // The list of the special-terms event the form manager posts to itself.
    std::unique_ptr<Tizen::Base::Collection::ArrayList> __pSpecialTermsArgs;
};
