#pragma once
// The UI program's application object. The platform drives it:
//   OspMain -> UiApp::Execute -> CreateInstance -> OnAppInitializing (the
//   singletons, the layout constants, Wi-Fi and setting listeners) ->
//   OnAppControlRequestReceived (the intake: why the program was started, kept
//   as the ServiceCategory and the launch facts) -> OnAppInitialized (frame,
//   scene table, first scene or the notification to post) -> the event loop ->
//   OnAppWillTerminate -> OnAppTerminating.
// Every callback runs on the main event loop.
#include <Tizen/App/IAppControlProviderEventListener.h>
#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Base/Runtime/ITimerEventListener.h>
#include <Tizen/Base/String.h>
#include <Tizen/Net/Wifi/IWifiManagerEventListener.h>
#include <Tizen/System/IScreenEventListener.h>
#include <Tizen/System/ISettingEventListener.h>

namespace Tizen {
namespace Base {
namespace Collection {
class IMap;
}
namespace Runtime {
class Timer;
}
}  // namespace Base
namespace Net { namespace Wifi {
class WifiManager;
}}  // namespace Net::Wifi
}  // namespace Tizen

// The caller parameters the intake checks (IsValidParams).
enum TypeCaller {
    TYPE_CALLER_CLIENT_ID = 0,      // 3 to 10 characters
    TYPE_CALLER_CLIENT_SECRET = 1,  // 3 to 32 characters
};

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

    // The AppControl request intake: runs before OnAppInitialized.
    void OnAppControlRequestReceived(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                                     const Tizen::Base::String* pUriData, const Tizen::Base::String* pMimeType,
                                     const Tizen::Base::Collection::IMap* pExtraData) override;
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
    // 0 when value's length lies within type's bounds, else 0x80000000.
    result IsValidParams(TypeCaller type, const Tizen::Base::String& value);

    // The pause before the sign-in-again notification, in milliseconds.
    static const int RESIGN_NOTIFICATION_DELAY_MS = 3000;

private:
    VarnekApp(const VarnekApp&) = delete;
    VarnekApp& operator=(const VarnekApp&) = delete;

    // What an earlier run ended on the way left behind: the two stores of the
    // signed-in state settled (CVKSignInState), the token replies removed.
    void SettleStoredState();
    // Forward to the first scene; a failure answers a waiting caller and gives false.
    bool GoFirstScene(const wchar_t* pSceneId);
    // No scene: a caller still waiting is answered (failure), then the end.
    void EndWithoutScene();
    bool StartFromNotification();
    void PostRequestedNotification();
    void StartResignNotification();
    void PostResignNotification();
    bool ShowDeactivatedPopup();
    void AnswerNotification(result notifyResult);

    // Intake steps.
    void TakeAccountAdd();
    void TakeAccountConfigure(const Tizen::Base::Collection::IMap* pExtraData);
    bool TakeClientParams(const Tizen::Base::Collection::IMap& extra);
    void TakeNotificationLaunch(const Tizen::Base::String& launchData);
    void TakeView(Tizen::App::RequestId reqId, const Tizen::Base::Collection::IMap& extra);
    void TakeNotificationRequest(const Tizen::Base::Collection::IMap& extra,
                                 const Tizen::Base::String& notificationCase);
    void StoreOwnClient();
    // Answers the request with ResultCode 1 and message, and asks for the end.
    void Refuse(const Tizen::Base::String& message);

    Tizen::Net::Wifi::WifiManager* __pWifiManagerInit;
    Tizen::Base::String __displayLanguage;
    Tizen::Base::Runtime::Timer* __pResignTimer;
    bool __refused;
};
