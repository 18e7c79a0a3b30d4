// varnek-testapp: runs as the app named by $VARNEK_APP_ID; ids containing ".Ui" run as a
// UI app, all others as a service app. Asked to by a file of its data folder, it stands in
// for ending instances of its app instead (EndingInstance.h).
#include "EndingInstance.h"
#include "TestServiceApp.h"
#include "TestUiApp.h"

#include <Sim/Device.h>

int main() {
    const std::string appId = Sim::Device::CurrentAppId();
    if (EndingInstance::Wanted(appId)) return EndingInstance::Run(appId);
    const bool ui = appId.find(".Ui") != std::string::npos;
    const result r = ui ? Tizen::App::UiApp::Execute(TestUiApp::CreateInstance, nullptr)
                        : Tizen::App::ServiceApp::Execute(TestServiceApp::CreateInstance, nullptr);
    return static_cast<int>(r & 0xFFFF);
}
