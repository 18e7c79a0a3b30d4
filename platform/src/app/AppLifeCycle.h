#pragma once
// The run of an application from its factory to the end of Execute (UiApp, ServiceApp).
#include <Tizen/App/App.h>

namespace Tizen { namespace App {
class UiApp;
}}  // namespace Tizen::App

namespace Sim {

class AppLifeCycle {
public:
    // How long a started app waits for the request that started it.
    static constexpr int kFirstRequestTimeoutMs = 10000;

    // Runs pApp (taking ownership) through its life cycle; the request of this start is
    // delivered before OnAppInitialized when requestFirst, after it otherwise.
    static result Run(Tizen::App::App* pApp, bool requestFirst);

    static bool IsTerminateRequested(const Tizen::App::App& app) { return app.__terminateRequested; }
    static void RequestTerminate(Tizen::App::App& app) { app.__terminateRequested = true; }
    static void SetUiState(Tizen::App::UiApp& app, Tizen::App::AppUiState state);
};

}  // namespace Sim
