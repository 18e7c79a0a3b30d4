#pragma once
// Launching apps from inside the stand-in (no AppControl object, no listener):
// notification opening, the device tool, tests.
//
// Apps find each other through the device's run/ folder: a running app listens on
// run/<appId>.sock (and lists its message ports in run/<appId>.ports). An app that is
// not running is started from its executable in packages.ini, with VARNEK_DEVICE and
// VARNEK_APP_ID set and its package data folder as working directory. A started app gets the
// device's environment, nothing of the caller's (see platform/README.md). A request goes only
// to the program installed for the app id: another process listening at its socket is passed by.
#include <Tizen/Base/Result.h>

#include <map>
#include <string>

namespace Sim {

// Delivers operation with extra (string keys and values, UTF-8) to appId: starts the app
// when it is not running, otherwise the running instance gets the request. The request
// carries no caller (the provider's GetClientAppId is empty) and nobody hears the result.
// E_OBJ_NOT_FOUND: appId is not installed or does not declare the operation (an empty
// operation is a plain launch); E_SYSTEM: the app could not be started or reached.
result LaunchApp(const std::string& appId, const std::string& operation,
                 const std::map<std::string, std::string>& extra);

// How long a request of this process may take to be taken by its provider: the caller's own
// time-out (the device tool's --timeout). An instance that is ending closes a request it has not
// taken; the request is sent again, to the instance that runs then or a new one, until one takes
// it or this time has passed (AppControl::Start then fails with E_TIMEOUT). ms <= 0: the
// platform's default, 30 s. On a device whose test clock is on, the time passes on that clock.
void SetCallerTimeoutMs(int ms);

// Whether appId has a running instance on the current device (its socket answers).
bool IsAppRunning(const std::string& appId);

// The executable that packages.ini of the current device installs for appId (its installed
// program); empty when appId is not installed.
std::string InstalledExecutable(const std::string& appId);

// Closes this process's own socket and ports file (it stops being a running app).
// Tests call it between cases; the app framework calls it when Execute ends.
void StopAppEndpoint();

}  // namespace Sim
