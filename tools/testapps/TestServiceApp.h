#pragma once
#include <Tizen/App/ServiceApp.h>

// The test app as a service: logs each life-cycle step.
class TestServiceApp : public Tizen::App::ServiceApp {
public:
    static Tizen::App::ServiceApp* CreateInstance();
    bool OnAppInitializing(Tizen::App::AppRegistry& appRegistry) override;
    bool OnAppInitialized() override;
    bool OnAppWillTerminate() override;
    bool OnAppTerminating(Tizen::App::AppRegistry& appRegistry, bool urgentTermination) override;
};
