// varnek-ui-testapp: runs the UI test program until it is terminated (back key on
// its first screen). Its log records go to stderr.
#include "UiTestApplication.h"

#include <Sim/Log.h>

int main() {
    // The launcher sends stderr to the app's log file (run/<appId>.log): log records go there too.
    Sim::SetLogToStderr(true);
    const result r = Tizen::App::UiApp::Execute(UiTestApp::UiTestApplication::CreateInstance, nullptr);
    return r == E_SUCCESS ? 0 : 1;
}
