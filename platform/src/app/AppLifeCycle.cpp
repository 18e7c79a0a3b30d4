#include "AppLifeCycle.h"

#include "AppEndpoint.h"
#include "LaunchSettings.h"
#include "MessageSender.h"

#include <Sim/AppHooks.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/LockWait.h>
#include <Sim/PeerProcess.h>
#include <Sim/ProgramPreparation.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Base/Log.h>
#include <Tizen/App/AppRegistry.h>
#include <Tizen/App/UiApp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Sim {

using namespace Tizen::App;

namespace {

FrameNameResolver gFrameNameResolver = nullptr;
UiDriverHook gUiDriverHook = nullptr;
// The running app's user can no longer reach it (AppUnreachableByItsUser); main loop only.
bool gUnreachable = false;

// A program the launcher started (it marks the program) takes the device's umask and limits
// before anything of it runs, its first log line included: this runs before main.
__attribute__((constructor(101))) void TakeLaunchSettings() {
    const char* mark = std::getenv("VARNEK_LAUNCH_REQUEST");
    if (mark != nullptr && std::strcmp(mark, "1") == 0) LaunchSettings::Take();
}

// Whether this process was started to serve a request (the launcher marks it), and
// forgets the mark so that programs it starts do not inherit it.
bool TakeLaunchMark() {
    const char* mark = std::getenv("VARNEK_LAUNCH_REQUEST");
    const bool launched = mark != nullptr && std::strcmp(mark, "1") == 0;
    ::unsetenv("VARNEK_LAUNCH_REQUEST");
    // The road of the request the launch brings goes on here with what it has left to wait for
    // locks (Sim/LockWait.h); roads of an app begin with what it is handed.
    if (launched) LockWait::FromLaunch(std::getenv(LockWait::kLaunchVariable));
    ::unsetenv(LockWait::kLaunchVariable);
    LockWait::BeginRoadsAtEvents();
    return launched;
}

// Tells the launcher that this app listens now (it waits on the pipe named by
// VARNEK_READY_FD): one byte, then the pipe is closed; only closed when it cannot listen.
void ReportReady(bool listening) {
    const char* text = std::getenv("VARNEK_READY_FD");
    if (text == nullptr) return;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    ::unsetenv("VARNEK_READY_FD");
    if (end == text || *end != '\0' || fd < 3 || fd > 65535) return;
    const char byte = 1;
    if (::fcntl(static_cast<int>(fd), F_GETFD) < 0) return;  // not open: nothing to report
    if (listening) (void)!::write(static_cast<int>(fd), &byte, 1);
    ::close(static_cast<int>(fd));
}

// The connection the launcher started this app with (VARNEK_REQUEST_FD): its request comes on
// it. -1 when there is none (a plain start) or it is no socket open here.
int TakeRequestConnection(bool launched) {
    const char* text = std::getenv("VARNEK_REQUEST_FD");
    if (text == nullptr) return -1;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    ::unsetenv("VARNEK_REQUEST_FD");
    if (!launched || end == text || *end != '\0' || fd < 3 || fd > 65535) return -1;
    struct stat st {};
    if (::fstat(static_cast<int>(fd), &st) != 0 || !S_ISSOCK(st.st_mode)) return -1;
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);  // nothing this app starts gets it
    return static_cast<int>(fd);
}

// Whether this program may run. One that does not run as the device starts programs (under a
// caller's seccomp filter or no_new_privs, its address randomization turned off, or with hard
// limits of memory, file size or CPU time below the device's) does not run at all: it takes no
// name, closes the request it was started with, and the launcher that started it hears that it
// did not start.
bool MayRun(int requestFd) {
    const bool asStarted = PeerProcess::RunsAsTheDeviceStartsPrograms();
    const bool limits = LaunchSettings::HasTheDevicesLimits();
    if (asStarted && limits) return true;
    if (!asStarted)
        AppLogException(
            "AppLifeCycle: started under a seccomp filter, no_new_privs or a personality of its caller's: "
            "not running");
    else
        AppLogException(
            "AppLifeCycle: started with hard limits below the device's (a caller lowered them): "
            "not running");
    if (requestFd >= 0) ::close(requestFd);
    ReportReady(false);
    return false;
}

// Listens as the app this program runs as, taking over requestFd, the connection of the launch
// that started it (-1 when none did), and tells the launcher whether it listens.
bool Listen(AppEndpoint& endpoint, int requestFd) {
    const std::string appId = Device::CurrentAppId();
    bool listening = false;
    if (!appId.empty()) {
        listening = endpoint.Start(appId, requestFd);
    } else if (requestFd >= 0) {
        ::close(requestFd);
    }
    ReportReady(listening);
    return listening;
}

// An instance whose socket's name is gone can no longer be reached by a new caller
// (AppEndpoint::Start): it ends once it has answered what it took. It finishes its work first:
// a service once no request it took is open, a UI app likewise, so that the request its user is
// in is served until the user answers. A UI app whose user can no longer reach it (a newer
// instance has its UI driver) is asked at once, once no request waits to be handed to it. It is
// asked as the platform asks an app to end: OnAppWillTerminate (the app answers the callers it
// holds; asked is set), then the end.
void EndOnceNameGoneAndAnswered(AppEndpoint& endpoint, App& app, bool& asked) {
    const bool ui = dynamic_cast<UiApp*>(&app) != nullptr;
    gUnreachable = false;
    endpoint.SetNameGoneHandler([&endpoint, &app, &asked, ui] {
        if ((ui && gUnreachable ? endpoint.UndeliveredRequestCount() : endpoint.OpenRequestCount()) > 0) return;
        if (!asked) {
            asked = true;
            app.OnAppWillTerminate();
        }
        app.Terminate();
    });
}

}  // namespace

result AppLifeCycle::Run(App* pApp, bool requestFirst) {
    if (pApp == nullptr) return E_INVALID_ARG;
#ifdef VARNEK_TEST_HOOKS
    // A test runs the program on the manual loop clock (Sim::EventLoop::AdvanceClock).
    const char* manualClock = std::getenv("VARNEK_MANUAL_CLOCK");
    if (manualClock != nullptr && std::strcmp(manualClock, "1") == 0) EventLoop::SetManualClock(true);
#endif
    std::unique_ptr<App> app(pApp);
    AppEndpoint& endpoint = AppEndpoint::Instance();
    const bool launched = TakeLaunchMark();
    const int requestFd = TakeRequestConnection(launched);
    if (!MayRun(requestFd)) return E_FAILURE;
    const bool listening = Listen(endpoint, requestFd);
    endpoint.HoldRequests(true);
    app->__terminateRequested = false;
    // The areas' preparations run beside the program's start and are waited for before it
    // ends, on every road out of here.
    StartPreparations();
    struct PreparationsGuard {
        ~PreparationsGuard() { FinishPreparations(); }
    } preparationsGuard;

    bool asked = false;  // OnAppWillTerminate has run
    EndOnceNameGoneAndAnswered(endpoint, *app, asked);
    struct NameGoneGuard {
        AppEndpoint& endpoint;
        ~NameGoneGuard() { endpoint.SetNameGoneHandler(nullptr); }
    } nameGoneGuard{endpoint};

    AppRegistry registry;
    if (!app->OnAppInitializing(registry)) {
        app->OnAppTerminating(registry, false);
        // The request of this start is taken (so its caller is not left retrying) and
        // closed unanswered: the caller hears TERMINATED.
        IncomingRequest request;
        if (launched && listening && endpoint.TakeRequest(request, kFirstRequestTimeoutMs))
            endpoint.DropRequest(request.requestId);
        endpoint.Stop();
        return E_FAILURE;
    }
    // Every start delivers exactly one request: the launcher's, or a plain main operation.
    auto deliverFirst = [&] {
        IncomingRequest request;
        if (!(launched && listening && endpoint.TakeRequest(request, kFirstRequestTimeoutMs)))
            request = endpoint.MakeLocalRequest(OPERATION_MAIN_UTF8);
        endpoint.Dispatch(request);
    };
    if (requestFirst) deliverFirst();
    const bool initialized = app->OnAppInitialized();
    if (!requestFirst) deliverFirst();
    endpoint.HoldRequests(false);
    // false from OnAppInitialized ends the start-up: the loop does not run.
    if (!initialized) app->__terminateRequested = true;

    // The app ends only when no request is on its way to it: one that reached the endpoint
    // while the app was ending is served first (the loop runs again, without the end asked
    // before: the app asks for its end again once that request is done). Requests come one a
    // loop turn, so none is delivered after the end was asked within the same turn.
    for (;;) {
        if (!app->__terminateRequested) EventLoop::Main().Run();
        if (!listening || endpoint.CloseWhenIdle()) break;
        app->__terminateRequested = false;
        asked = false;  // what it is handed now is answered when it is asked again
    }
    endpoint.SetNameGoneHandler(nullptr);
    FinishPreparations();

    if (!asked) app->OnAppWillTerminate();
    app->OnAppTerminating(registry, false);
    endpoint.Stop();
    // Messages sent to other apps' ports reach them only while this process runs.
    MessageSender::Instance().Finish();
    return E_SUCCESS;
}

void AppLifeCycle::SetUiState(UiApp& app, AppUiState state) { app.__uiState = state; }

void SetAppUiState(AppUiState state) {
    UiApp* pApp = UiApp::GetInstance();
    if (pApp == nullptr) return;
    AppLifeCycle::SetUiState(*pApp, state);
    if (state == APP_UI_STATE_FOREGROUND)
        pApp->OnForeground();
    else if (state == APP_UI_STATE_BACKGROUND)
        pApp->OnBackground();
}

void SetFrameNameResolver(FrameNameResolver resolver) { gFrameNameResolver = resolver; }
FrameNameResolver GetFrameNameResolver() { return gFrameNameResolver; }

void SetUiDriverHook(UiDriverHook hook) { gUiDriverHook = hook; }
UiDriverHook GetUiDriverHook() { return gUiDriverHook; }

bool AppReachableAtItsName() { return AppEndpoint::Instance().TakesNewCallers(); }

void AppUnreachableByItsUser() {
    gUnreachable = true;
    AppEndpoint::Instance().NameGoneAgain();
}

}  // namespace Sim
