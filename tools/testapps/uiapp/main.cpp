// varnek-ui-testapp: runs the UI test program until it is terminated (back key on
// its first screen).
#include "UiTestApplication.h"

int main() {
    const result r = Tizen::App::UiApp::Execute(UiTestApp::UiTestApplication::CreateInstance, nullptr);
    return r == E_SUCCESS ? 0 : 1;
}
