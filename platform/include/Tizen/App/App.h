#pragma once
// The running application: its identity and its folders on the device.
//
// The application classes (UiApp, ServiceApp) derive from App; the first App
// object constructed in a process is the instance GetInstance returns. Before
// one exists (tests, tools), GetInstance returns a process-wide App that
// answers for the app id of Sim::Device::CurrentAppId(), so paths and
// resources work without a running application.
//
// Life cycle (UiApp::Execute, ServiceApp::Execute): OnAppInitializing, then the
// main loop, OnAppWillTerminate and OnAppTerminating; the virtuals below are what
// an application overrides. Every callback runs on the main loop's thread.
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/System/BatteryLevel.h>

namespace Sim {
class AppLifeCycle;
}
namespace Tizen { namespace Base { namespace Collection {
class IList;
}}}  // namespace Tizen::Base::Collection

namespace Tizen { namespace App {

class AppRegistry;
class AppResource;

class App : public Tizen::Base::Object {
public:
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* GetInstance();

    // Device root + "/opt/apps/<package id>/" + "data/": the same for both programs.
    // Each path ends with "/" and is a real Linux path.
    Tizen::Base::String GetAppDataPath() const;
    Tizen::Base::String GetAppRootPath() const;      // .../opt/apps/<package id>/
    Tizen::Base::String GetAppResourcePath() const;  // GetAppRootPath() + "res/"

    AppId GetAppId() const;                  // e.g. "q7rm21vx9k.Varnek"
    Tizen::Base::String GetAppName() const;  // the app id after the package id: "Varnek"
    // The "version" of the app's section in the device's packages.ini; "1.0.0" when none.
    Tizen::Base::String GetAppVersion() const;
    AppResource* GetAppResource() const;

    // Asks for the end: the current callback continues, then the main loop stops and
    // OnAppWillTerminate and OnAppTerminating(urgent = false) run.
    result Terminate();

    // Queues a user event for this app: OnUserEventReceivedN(requestId, pArgs) runs on the
    // main loop after the current callback, never inside this call. pArgs (may be null)
    // is handed over with the event.
    result SendUserEvent(RequestId requestId, const Tizen::Base::Collection::IList* pArgs);
    // Receives a user event; takes ownership of pArgs. The default deletes it.
    virtual void OnUserEventReceivedN(RequestId requestId, Tizen::Base::Collection::IList* pArgs);

    // false ends the app: OnAppTerminating still runs, a waiting caller hears TERMINATED.
    virtual bool OnAppInitializing(AppRegistry& appRegistry);
    // false ends the start-up: the main loop does not run, OnAppWillTerminate and
    // OnAppTerminating follow (a request not answered by then hears TERMINATED).
    virtual bool OnAppInitialized();
    virtual bool OnAppWillTerminate();
    virtual bool OnAppTerminating(AppRegistry& appRegistry, bool urgentTermination = false);
    virtual void OnLowMemory();
    virtual void OnBatteryLevelChanged(Tizen::System::BatteryLevel batteryLevel);

protected:
    App();

private:
    friend class Sim::AppLifeCycle;
    bool __terminateRequested = false;

    struct ProcessDefault {};
    explicit App(ProcessDefault);

    static App* __pInstance;
};

}}  // namespace Tizen::App
