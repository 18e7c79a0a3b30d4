/*
 * Entry points for launching or probing another app on the device. LaunchApp turns the extra pairs
 * into a JSON object and hands them to AppLauncher with no caller. IsAppRunning tries to connect
 * to the app's socket, and InstalledExecutable looks the app up in the package table under the
 * device root.
 */
#include <Sim/Launcher.h>

#include "AppEndpoint.h"
#include "AppLauncher.h"
#include "PackageTable.h"
#include "Wire.h"

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/UnixSocket.h>

#include <unistd.h>

#include <cerrno>

namespace Sim {

result LaunchApp(const std::string& appId, const std::string& operation,
                 const std::map<std::string, std::string>& extra) {
    const result injected = TakeInjectedFailure("Sim::LaunchApp");
    if (injected != E_SUCCESS) return injected;
    nlohmann::json data = nlohmann::json::object();
    for (const auto& entry : extra) data[entry.first] = entry.second;
    // No caller: the provider's GetClientAppId is empty for such a launch.
    int fd = -1;
    return AppLauncher::SendRequest(std::string(), appId, operation, nullptr, nullptr, data, false, fd);
}

void SetCallerTimeoutMs(int ms) { AppLauncher::SetCallerTimeoutMs(ms); }

bool IsAppRunning(const std::string& appId) {
    const std::string root = Device::Root();
    // An empty root, or an id that fails Wire::IsSafeName, counts as not running before any socket
    // path is built from it.
    if (root.empty() || !Wire::IsSafeName(appId)) return false;
    // A probe that never waits: a listener whose queue is full runs all the same.
    const int fd = UnixSocket::Connect(Wire::SocketPath(root, appId), true);
    // EAGAIN from the connect that never waits is the full-queue case and counts as running; any
    // other failure counts as not running.
    if (fd < 0) return errno == EAGAIN;
    ::close(fd);
    return true;
}

std::string InstalledExecutable(const std::string& appId) {
    const std::string root = Device::Root();
    PackageTable table;
    // No device root, or a package table that cannot be loaded, gives the same empty path as an
    // app that is not installed.
    if (root.empty() || !table.Load(root)) return std::string();
    const PackageEntry* entry = table.FindApp(appId);
    return entry != nullptr ? entry->executable : std::string();
}

void StopAppEndpoint() { AppEndpoint::Instance().Stop(); }

}  // namespace Sim
