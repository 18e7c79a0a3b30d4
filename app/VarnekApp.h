#pragma once
// The UI program's application object. The platform drives it:
//   OspMain -> UiApp::Execute -> CreateInstance -> OnAppInitializing (the
//   singletons, the layout constants, Wi-Fi and setting listeners) ->
//   OnAppControlRequestReceived (the intake: why the program was started, kept
//   as the ServiceCategory and the launch facts) -> OnAppInitialized (frame,
//   scene table, first scene or the notification to post) -> the event loop ->
//   OnAppWillTerminate -> OnAppTerminating.
// Every callback runs on the main event loop.
#include "CVKReplyFolder.h"
#include "CVKRequestIntake.h"
#include "CVKWaitingRequests.h"

#include <Sim/LockWait.h>
#include <Tizen/App/IAppControlProviderEventListener.h>
#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Runtime/ITimerEventListener.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Net/Wifi/IWifiManagerEventListener.h>
#include <Tizen/System/IScreenEventListener.h>
#include <Tizen/System/ISettingEventListener.h>

#include <memory>
#include <vector>

namespace Tizen {
namespace Base {
namespace Collection {
class IList;
class IMap;
}  // namespace Collection
namespace Runtime {
class Timer;
}
}  // namespace Base
namespace Net { namespace Wifi {
class WifiManager;
}}  // namespace Net::Wifi
}  // namespace Tizen

class VarnekApp : public Tizen::App::UiApp,
                  public Tizen::System::IScreenEventListener,
                  public Tizen::System::ISettingEventListener,
                  public Tizen::App::IAppControlResponseListener,
                  public Tizen::Net::Wifi::IWifiManagerEventListener,
                  public Tizen::App::IAppControlProviderEventListener,
                  public Tizen::Base::Runtime::ITimerEventListener {
public:
    static Tizen::App::UiApp* CreateInstance();

    VarnekApp();
    virtual ~VarnekApp();

    bool OnAppInitializing(Tizen::App::AppRegistry& appRegistry) override;
    bool OnAppInitialized() override;
    bool OnAppWillTerminate() override;
    bool OnAppTerminating(Tizen::App::AppRegistry& appRegistry, bool urgentTermination = false) override;
    void OnLowMemory() override;
    void OnBatteryLevelChanged(Tizen::System::BatteryLevel batteryLevel) override;
    void OnForeground() override;
    void OnBackground() override;

    void OnScreenOn() override;
    void OnScreenOff() override;

    // The AppControl request intake: runs before OnAppInitialized. A request that
    // comes while the program runs is taken from a fresh state while the one in hand
    // waits. When it shows a screen of its own it takes the place of the one in hand:
    // that one is answered as the back of its first screen answers, its screens go, and
    // the new request gets its first scene as at a start. A request refused, or served
    // without a screen (a notification to post), is answered and leaves the request in
    // hand and its screens as they were. A request that comes while a sign-in is in flight,
    // or while others wait or are on their way, waits for its turn (CVKWaitingRequests:
    // callers in turns, bounded, refused at once past the bound); one whose caller has gone
    // (it waited for the answer and has closed its connection) is taken by nobody.
    void OnAppControlRequestReceived(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                                     const Tizen::Base::String* pUriData, const Tizen::Base::String* pMimeType,
                                     const Tizen::Base::Collection::IMap* pExtraData) override;
    // The turn of the next waiting request (USER_EVENT_TAKE_WAITING): one a loop turn.
    void OnUserEventReceivedN(Tizen::App::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;
    // The store application's answer: only logged.
    void OnAppControlCompleteResponseReceived(const Tizen::App::AppId& appId, const Tizen::Base::String& operationId,
                                              Tizen::App::AppCtrlResult appControlResult,
                                              const Tizen::Base::Collection::IMap* pExtraData) override;

    void OnWifiActivated(result r) override;
    void OnWifiConnected(const Tizen::Base::String& ssid, result r) override;
    void OnWifiDeactivated(result r) override;
    void OnWifiDisconnected() override;
    void OnWifiRssiChanged(long rssi) override;
    void OnWifiScanCompletedN(const Tizen::Base::Collection::IList* pWifiBssInfoList, result r) override;

    void OnSettingChanged(Tizen::Base::String& key) override;

    // The end of the pause between the signed-out message and the sign-in-again
    // notification.
    void OnTimerExpired(Tizen::Base::Runtime::Timer& timer) override;

    // Starts the store application at its main page (its answer is not used).
    void LaunchVarnekStoreApp();
    // 0 when value's length lies within type's bounds, else 0x80000000 (CVKRequestIntake).
    result IsValidParams(TypeCaller type, const Tizen::Base::String& value);

    // The pause before the sign-in-again notification, in milliseconds.
    static const int RESIGN_NOTIFICATION_DELAY_MS = 3000;

protected:
    // Opens this instance's reply folder (CVKReplyFolder), which removes what killed runs left
    // (but for the folders holding a sign-in's reply, kept in __leftSignIns until their sessions
    // are handed on), and removes the replies earlier versions left in the data folder itself; the program's end
    // removes the folder with what the run still held (a legal text, a list). A
    // program that opens screens on replies put in place for it in the data folder (the screen
    // viewer) opens none, and keeps them.
    virtual void OpenReplyFolder();
    // At the end: the folder goes with what it holds; where none could be made, the replies the
    // run wrote in the data folder itself go.
    virtual void CloseReplyFolder();

private:
    VarnekApp(const VarnekApp&) = delete;
    VarnekApp& operator=(const VarnekApp&) = delete;

    // What an earlier run ended on the way left behind: the two stores of the
    // signed-in state settled (CVKSignInState), the replies removed, a sign-in it did
    // not get to store (CVKUnfinishedSignIn) and a sign-in without its platform account
    // handed to VarnekService's sign-out.
    void SettleStoredState();
    // Hands the session of an unfinished sign-in (read from the registry file at registryPath)
    // to VarnekService's sign-out and forgets it; when the service cannot be started it is
    // written back for the next start.
    void SignOutUnfinishedSignIn(const Tizen::Base::String& registryPath, const Tizen::Base::Collection::IMap& session);
    // The first scene of the taken request by its service category (or the notification
    // to post, the popup, the end); false when a scene could not be shown.
    bool ShowRequestedScene();
    // Forward to the first scene, which then stands alone (no history, no scene kept
    // behind it); a failure answers a waiting caller and gives false.
    bool GoFirstScene(const wchar_t* pSceneId);
    // A request to the running program, taken now (OnAppControlRequestReceived's second part).
    void TakeWhileRunning(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                          const Tizen::Base::Collection::IMap* pExtraData);
    // After each reply of the flow, and when the request in hand asks for the end: once no
    // sign-in is in flight and no sign-out waits for the service's answer
    // (CVKFormManager::HoldsNewRequests), the waiting requests get their turn (on the event
    // loop, after the reply's own handling).
    void OnRequestEnded();
    // At the end: the requests that still wait are answered (ResultCode 1).
    void AnswerWaitingRequests();
    // The platform ends the program while callers may wait (its socket's name went: no caller
    // can reach it any more): the request in hand, unanswered, hears what its user did (the
    // success of an account just made, a sign-in-again notification posted now) or else 1,
    // and the requests that wait hear 1.
    void AnswerBeforeTheEnd();
    // Whether the request just taken shows a screen (or ends the program on its own road),
    // and so takes the place of the request in hand. An opened notification that only starts
    // the store shows none.
    bool TakesOver() const;
    // The taken notification case opens the store and no screen.
    bool OpensTheStore() const;
    // After a request taken beside the one in hand and answered there: when the one in hand
    // had asked for the end already, the end comes now (CVKAppControlManager::End).
    void EndIfNothingInHand();
    // A request taken beside the one in hand that shows no screen: served and answered
    // (a notification posted at once, the store started); the end only when the one in hand
    // had asked for it (EndIfNothingInHand).
    void ServeWithoutScene();
    // Before a request that takes over while the program runs: the request in hand is
    // answered as its first screen's back would (CVKAppControlManager::AnswerAsLeft)
    // unless it has its answer, and its flow and screens go (an empty scene stands).
    void LeaveRequestInHand();
    // No scene: a caller still waiting is answered (failure), then the end.
    void EndWithoutScene();
    bool StartFromNotification();
    void PostRequestedNotification();
    // The signed-out message, then the sign-in-again notification after a pause (at once
    // without pause).
    void StartResignNotification(bool pause = true);
    // Posts the sign-in-again notification and answers; end: the program ends then.
    void PostResignNotification(bool end = true);
    bool ShowDeactivatedPopup();
    void AnswerNotification(result notifyResult, bool end = true);

    // Takes the request through an intake of its own (CVKRequestIntake): the state store holds
    // why the program runs; __refused tells a request refused (and answered).
    void TakeRequest(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                     const Tizen::Base::Collection::IMap* pExtraData);

    // The turn of the next waiting request, posted once (USER_EVENT_TAKE_WAITING).
    void PostTakeWaiting();

    static const Tizen::App::RequestId USER_EVENT_TAKE_WAITING = 7001;

    CVKWaitingRequests __waiting;
    Tizen::Net::Wifi::WifiManager* __pWifiManagerInit;
    Tizen::Base::String __displayLanguage;
    Tizen::Base::Runtime::Timer* __pResignTimer;
    bool __resignPending;  // the pause before the sign-in-again notification runs
    // While it runs: the locks the road has given up on (the signed-out message's) stay given up
    // on, so that the notification after it waits no second bound for them.
    std::unique_ptr<Sim::LockWait::Pause> __pResignPause;
    bool __refused;
    // The sign-in replies killed runs left, their folders held until their sessions are handed on.
    std::vector<CVKReplyFolder::LeftReply> __leftSignIns;
    bool __running;     // the start-up has chosen its first scene: requests now come to a running program
    bool __takePosted;  // USER_EVENT_TAKE_WAITING is on its way
    // The frame's colour before the deactivated-account popup made it transparent.
    Tizen::Graphics::Color __frameColour;
    bool __frameColourKept;
};
