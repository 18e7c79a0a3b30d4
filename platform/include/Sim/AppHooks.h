#pragma once
// Hooks of the app framework for tests and the UI layer.
#include <Tizen/App/AppTypes.h>

#include <string>

namespace Tizen { namespace Ui { namespace Controls {
class Frame;
}}}  // namespace Tizen::Ui::Controls

namespace Sim {

// Sets the running UI app's GetAppUiState and then calls its OnForeground (state 1) or
// OnBackground (state 4); state 2 only changes the state. Nothing without a UI app.
void SetAppUiState(Tizen::App::AppUiState state);

// How UiApp::GetFrame(name) learns a frame's name; the UI layer installs it. Without
// it GetFrame returns the first frame.
using FrameNameResolver = std::wstring (*)(const Tizen::Ui::Controls::Frame* pFrame);
void SetFrameNameResolver(FrameNameResolver resolver);
FrameNameResolver GetFrameNameResolver();

// How a UI app's life cycle starts (true, before the main loop runs) and stops (false,
// when Execute ends) the UI driver's socket; the UI layer installs it. Without it a UI
// app runs without a driver socket.
using UiDriverHook = void (*)(bool start);
void SetUiDriverHook(UiDriverHook hook);
UiDriverHook GetUiDriverHook();

// Whether this program is the instance of its app that new callers reach: it listens at its
// app socket, the name is still its own (no other process removed it, renamed it away or bound
// its own there) and it is not ending.
bool AppReachableAtItsName();
// The UI layer tells the app framework that the app's user can no longer reach it: its UI
// driver's name belongs to a newer instance of the program now. An app whose socket name is
// gone then ends without waiting for its user (it answers what it holds, as at any end).
void AppUnreachableByItsUser();

// The AppControl requests this program has received whose caller waits for a result that
// has not been sent yet (for tests: the caller still waits, seen from the program's side).
int AppControlCallersWaiting();

// Who sent AppControl request reqId, as the platform tells callers apart: "app:" and the app
// id when the platform names the caller (the id GetClientAppId gives), otherwise
// "process:<pid>:<start time>", so that each process it cannot name is one caller of its own.
// Empty for a request without a sender (a plain start), and for one that is unknown or has
// been answered.
std::string AppControlCaller(Tizen::App::RequestId reqId);

// Whether the caller of AppControl request reqId waited for its result and can no longer hear
// it (its connection has closed). Never waits; false for a request without a caller waiting.
bool AppControlCallerGone(Tizen::App::RequestId reqId);

// The AppControl requests that have reached this program and are still on their way to its
// request listener (handed over one a main-loop turn).
int AppControlRequestsOnTheirWay();

}  // namespace Sim
