#pragma once
#include <Tizen/App/UiApp.h>

// The test app with a user interface (no frames): logs each life-cycle step.
class TestUiApp : public Tizen::App::UiApp {
public:
    static Tizen::App::UiApp* CreateInstance();
    bool OnAppInitializing(Tizen::App::AppRegistry& appRegistry) override;
    bool OnAppInitialized() override;
    bool OnAppWillTerminate() override;
    bool OnAppTerminating(Tizen::App::AppRegistry& appRegistry, bool urgentTermination) override;
};
