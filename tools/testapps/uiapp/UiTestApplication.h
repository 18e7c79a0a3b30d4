#pragma once
// The UI test program: one frame, the two scenes of UiTestFormFactory.
#include <Tizen/App/UiApp.h>

namespace UiTestApp {

class UiTestApplication : public Tizen::App::UiApp {
public:
    static Tizen::App::UiApp* CreateInstance();
    bool OnAppInitializing(Tizen::App::AppRegistry& appRegistry) override;
    bool OnAppTerminating(Tizen::App::AppRegistry& appRegistry, bool urgentTermination) override;
};

}  // namespace UiTestApp
