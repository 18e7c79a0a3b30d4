#pragma once
// The environment a launch gives a program, and what a process's environment says of its
// launch: one list of names for both. The launcher (AppLauncher) builds a started app's
// environment from it, and the identity check (PeerProcess::IsProgram) holds a process to it:
// a process is an app's installed program only when its environment is exactly what a launch of
// that app on the checker's device gives. Nothing of a caller's environment reaches the app
// (its home, temporary folder, time zone, locale, program path, proxies, and above all no
// loader variable), but, in the builds that have them, the sanitizers' options and the test
// hooks' settings, which are passed on.
#include <Sim/LockWithin.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Sim {

class LaunchEnvironment {
public:
    // The descriptors a started app reports on (VARNEK_READY_FD) and takes its first request
    // from (VARNEK_REQUEST_FD, a connection to the launcher).
    static constexpr int kReadyFd = 3;
    static constexpr int kRequestFd = 4;

    // What a launch decides of the environment beyond the device and the app.
    struct Launch {
        // What the request's road has left to wait for locks (VARNEK_LOCK_WAIT_LEFT_MS).
        std::int64_t lockWaitLeftMs = kLockWaitMs;
        bool stderrLog = false;  // the app's stderr is its log in run/: VARNEK_STDERR_LOG
    };
    // What a process's environment says: whether it holds a loader variable (or could not be
    // read whole), and whether it is a launch's, of which app on which device.
    struct Facts {
        bool loaderVariable = true;
        bool launch = false;
        std::string device;
        std::string appId;
        // The app the environment names (VARNEK_APP_ID, its first entry), a launch's or not: the
        // app a program of the package runs as.
        std::string namedAppId;
    };

    // The entries ("NAME=value") of the environment a launch of appId on the device at root (the
    // folder's one spelling, Device::Root) gives, with what it passes on from this process's environment in the builds that pass
    // anything on.
    static std::vector<std::string> For(const std::string& root, const std::string& appId, const Launch& launch);
    // The log a started app's stderr is: <root>/run/<appId>.log.
    static std::string StderrLogPath(const std::string& root, const std::string& appId);
    // What the NUL-separated entries of a process's environment (/proc/<pid>/environ, read
    // whole) say. A launch's holds every name a launch always gives, each once, with its value,
    // and no name a launch does not give.
    static Facts Read(const std::string& environment);
};

}  // namespace Sim
