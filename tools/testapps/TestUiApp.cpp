/*
 * Ties each UiApp life-cycle step to the shared TestProvider, in the same way as the service
 * variant. Every step is logged, and initialization fails early when the initfail file exists.
 */
#include "TestUiApp.h"

#include "TestProvider.h"

Tizen::App::UiApp* TestUiApp::CreateInstance() { return new TestUiApp(); }

bool TestUiApp::OnAppInitializing(Tizen::App::AppRegistry&) {
    TestProvider::Instance().Log("OnAppInitializing");
    if (TestProvider::Instance().ShouldFailInit()) return false;
    TestProvider::Instance().Start();
    return true;
}

bool TestUiApp::OnAppInitialized() {
    TestProvider::Instance().Log("OnAppInitialized");
    return true;
}

bool TestUiApp::OnAppWillTerminate() {
    TestProvider::Instance().Log("OnAppWillTerminate");
    return true;
}

bool TestUiApp::OnAppTerminating(Tizen::App::AppRegistry&, bool) {
    TestProvider::Instance().Log("OnAppTerminating");
    return true;
}
