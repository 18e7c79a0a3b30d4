#include "AppLauncher.h"

#include "PackageTable.h"
#include "Wire.h"

#include <Sim/Device.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace Sim {

namespace {

bool IsOurVariable(const char* entry) {
    static const char* const names[] = {"VARNEK_DEVICE=", "VARNEK_APP_ID=", "VARNEK_LAUNCH_REQUEST=",
                                        "VARNEK_READY_FD="};
    for (const char* name : names)
        if (std::strncmp(entry, name, std::strlen(name)) == 0) return true;
    return false;
}

}  // namespace

int AppLauncher::ConnectRunning(const std::string& root, const std::string& appId) {
    if (root.empty() || !Wire::IsSafeName(appId)) return -1;
    return Wire::Connect(Wire::SocketPath(root, appId));
}

bool AppLauncher::Spawn(const std::string& root, const std::string& appId, const std::string& executable,
                        const std::string& workDir, int& readyFd) {
    // The app reports on this pipe when it listens (or closes it by ending): no polling.
    int ready[2];
    readyFd = -1;
    if (::pipe2(ready, O_CLOEXEC) != 0) return false;
    // Everything the child needs is prepared here: between fork and exec only
    // async-signal-safe calls are allowed (this process may have other threads).
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        if (!IsOurVariable(*e)) env.emplace_back(*e);
    env.push_back("VARNEK_DEVICE=" + root);
    env.push_back("VARNEK_APP_ID=" + appId);
    env.push_back("VARNEK_LAUNCH_REQUEST=1");
    env.push_back("VARNEK_READY_FD=" + std::to_string(ready[1]));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string program = executable;
    char* argv[] = {&program[0], nullptr};
    const std::string logPath = Wire::RunDir(root) + "/" + appId + ".log";
    ::mkdir(Wire::RunDir(root).c_str(), 0700);

    // Started twice over, so the app is nobody's child here and leaves no zombie.
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        const int null = ::open("/dev/null", O_RDWR);
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
        }
        if (log >= 0) ::dup2(log, 2);
        ::fcntl(ready[1], F_SETFD, 0);   // the one descriptor the app inherits
        if (::chdir(workDir.c_str()) != 0) ::_exit(127);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ::close(ready[0]);
        return false;
    }
    readyFd = ready[0];
    return true;
}

result AppLauncher::SendRequest(const std::string& callerAppId, const std::string& appId,
                                const std::string& operation, const std::string* pUri,
                                const std::string* pMime, const nlohmann::json& extra, bool waitForResult, int& fd) {
    fd = -1;
    const std::string root = Device::Root();
    PackageTable table;
    table.Load(root);
    const PackageEntry* entry = table.FindApp(appId);
    if (entry == nullptr || !entry->Declares(operation) || !Wire::IsSafeName(appId)) return E_OBJ_NOT_FOUND;

    int conn = ConnectRunning(root, appId);
    if (conn < 0) {
        ::mkdir((root + "/opt/apps/" + entry->packageId).c_str(), 0755);
        const std::string workDir = root + "/opt/apps/" + entry->packageId + "/data";
        ::mkdir(workDir.c_str(), 0755);
        int readyFd = -1;
        if (::access(entry->executable.c_str(), X_OK) != 0 || !Spawn(root, appId, entry->executable, workDir, readyFd))
            return E_SYSTEM;
        // Wait for the app's "listening" byte, or the pipe's end when it exits first.
        pollfd p{readyFd, POLLIN, 0};
        while (::poll(&p, 1, kStartTimeoutMs) < 0 && errno == EINTR) {
        }
        ::close(readyFd);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        int pauseUs = 200;
        while ((conn = ConnectRunning(root, appId)) < 0) {
            if (std::chrono::steady_clock::now() >= deadline) return E_SYSTEM;
            std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
            if (pauseUs < 5000) pauseUs *= 2;
        }
    }
    nlohmann::json hello = {{"kind", "request"},
                            {"caller", callerAppId},
                            {"operation", operation},
                            {"extra", extra.is_object() ? extra : nlohmann::json()},
                            {"listener", waitForResult}};
    if (pUri) hello["uri"] = *pUri;
    if (pMime) hello["mime"] = *pMime;
    nlohmann::json ack;
    // The caller stays until the provider has taken the request (and checked who sent it).
    if (!Wire::WriteFrame(conn, hello) || !Wire::ReadFrame(conn, ack, kAckTimeoutMs) || !ack.is_object() ||
        ack.value("kind", "") != "ack") {
        ::close(conn);
        return E_SYSTEM;
    }
    if (waitForResult) {
        fd = conn;
    } else {
        ::close(conn);
    }
    return E_SUCCESS;
}

}  // namespace Sim
