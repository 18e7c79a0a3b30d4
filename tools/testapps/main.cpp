// varnek-testapp: runs as the app named by $VARNEK_APP_ID; ids containing ".Ui" run as a
// UI app, all others as a service app.
#include "TestServiceApp.h"
#include "TestUiApp.h"

#include <Sim/Device.h>

int main() {
    const bool ui = Sim::Device::CurrentAppId().find(".Ui") != std::string::npos;
    const result r = ui ? Tizen::App::UiApp::Execute(TestUiApp::CreateInstance, nullptr)
                        : Tizen::App::ServiceApp::Execute(TestServiceApp::CreateInstance, nullptr);
    return static_cast<int>(r & 0xFFFF);
}
