// varnek-screens: the UI program opening the scene its launch names (see
// ScreenViewerApp.h). Log records go to stderr, which the launcher sends to the
// app's log file.
#include "ScreenViewerApp.h"

#include <Sim/Device.h>
#include <Sim/Log.h>

int main() {
    Sim::SetLogToStderr(true);
    Sim::Device::RegisterXmlPathMapping();
    const result r = Tizen::App::UiApp::Execute(ScreenViewerApp::CreateInstance, nullptr);
    return r == E_SUCCESS ? 0 : 1;
}
