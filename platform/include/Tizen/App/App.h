#pragma once
// The running application: its identity and its folders on the device.
//
// The application classes (UiApp, ServiceApp) derive from App; the first App
// object constructed in a process is the instance GetInstance returns. Before
// one exists (tests, tools), GetInstance returns a process-wide App that
// answers for the app id of Sim::Device::CurrentAppId(), so paths and
// resources work without a running application.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace App {

typedef Tizen::Base::String AppId;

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
    Tizen::Base::String GetAppRootPath() const;       // .../opt/apps/<package id>/
    Tizen::Base::String GetAppResourcePath() const;   // GetAppRootPath() + "res/"

    AppId GetAppId() const;                        // e.g. "q7rm21vx9k.Varnek"
    Tizen::Base::String GetAppName() const;        // the app id after the package id: "Varnek"
    // The "version" of the app's section in the device's packages.ini; "1.0.0" when none.
    Tizen::Base::String GetAppVersion() const;
    AppResource* GetAppResource() const;

protected:
    App();

private:
    struct ProcessDefault {};
    explicit App(ProcessDefault);

    static App* __pInstance;
};

}}  // namespace Tizen::App
