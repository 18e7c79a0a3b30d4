/*
 * Ties each ServiceApp life-cycle step to the shared TestProvider. Every step is logged first, and
 * initialization starts the provider only when no initfail file exists.
 */
#include "TestServiceApp.h"

#include "TestProvider.h"

Tizen::App::ServiceApp* TestServiceApp::CreateInstance() { return new TestServiceApp(); }

bool TestServiceApp::OnAppInitializing(Tizen::App::AppRegistry&) {
    TestProvider::Instance().Log("OnAppInitializing");
    // Returning false before Start leaves no listener and no idle timer behind.
    if (TestProvider::Instance().ShouldFailInit()) return false;
    TestProvider::Instance().Start();
    return true;
}

bool TestServiceApp::OnAppInitialized() {
    TestProvider::Instance().Log("OnAppInitialized");
    return true;
}

bool TestServiceApp::OnAppWillTerminate() {
    TestProvider::Instance().Log("OnAppWillTerminate");
    return true;
}

bool TestServiceApp::OnAppTerminating(Tizen::App::AppRegistry&, bool) {
    TestProvider::Instance().Log("OnAppTerminating");
    return true;
}
