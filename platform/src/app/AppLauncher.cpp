#include "AppLauncher.h"

#include "PackageTable.h"
#include "Wire.h"

#include <Sim/Descriptor.h>
#include <Sim/Device.h>
#include <Sim/LockWithin.h>
#include <Sim/LogFile.h>
#include <Sim/PeerProcess.h>
#include <Sim/PlainFile.h>
#include <Sim/UnixSocket.h>
#include <Sim/WaitDeadline.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <spawn.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace Sim {

namespace {

// A started app has the device's own environment, not its caller's: the device and its app id
// (set by the launcher with the launch's other variables), a fixed program path and the
// platform's locale. The programs take their display language from the device's settings, not
// from the environment. Nothing of the caller's reaches the app: not its home, temporary
// folder, time zone, locale or program path (SQLite would put its temporary files in the
// caller's TMPDIR), and above all no loader variable (LD_PRELOAD, LD_LIBRARY_PATH, LD_AUDIT,
// ...), which would run the caller's code inside the app.
constexpr const char* kDevicePath = "PATH=/usr/local/bin:/usr/bin:/bin";
constexpr const char* kDeviceLocale = "LANG=C.UTF-8";

#if defined(__SANITIZE_ADDRESS__)
#define VARNEK_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VARNEK_SANITIZED_BUILD 1
#endif
#endif

// What a started app takes over from its caller's environment all the same: in a build with
// test hooks (the builds that build the tests) only, the tests' settings (log destination,
// fonts, manual clock, the named stop point that a program on a developer-mode device acts on),
// and in a sanitized build the sanitizers' options.
bool IsPassedOn(const char* entry) {
    static const char* const names[] = {
#ifdef VARNEK_TEST_HOOKS
        "VARNEK_LOG_FILE",
        "VARNEK_LOG_STDERR",
        "VARNEK_FONT_DIR",
        "VARNEK_MANUAL_CLOCK",
        "VARNEK_STOP_AT",
#endif
#ifdef VARNEK_SANITIZED_BUILD
        "ASAN_OPTIONS",
        "UBSAN_OPTIONS",
        "LSAN_OPTIONS",
#endif
        nullptr};
    const char* equals = std::strchr(entry, '=');
    if (equals == nullptr) return false;
    const std::string name(entry, static_cast<std::size_t>(equals - entry));
    for (const char* const* allowed = names; *allowed != nullptr; ++allowed)
        if (name == *allowed) return true;
    return false;
}

// Apps started here are this process's children. Each is reaped as soon as it ends, by a
// thread that waits for that one child, so that none stays behind as a zombie while this
// program runs on (a service that waits for its next caller, say). When no thread can be
// made, the child is remembered and reaped at a later launch.
std::mutex gChildrenMutex;
std::vector<pid_t> gChildren;

void RememberChild(pid_t pid) {
    std::lock_guard<std::mutex> lock(gChildrenMutex);
    gChildren.push_back(pid);
}

void ReapWhenEnded(pid_t pid) {
    try {
        std::thread([pid] {
            int status;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
    } catch (const std::system_error&) {
        RememberChild(pid);
    }
}

void ReapChildren() {
    std::lock_guard<std::mutex> lock(gChildrenMutex);
    for (auto it = gChildren.begin(); it != gChildren.end();) {
        int status;
        const pid_t r = ::waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD))
            it = gChildren.erase(it);
        else
            ++it;
    }
}

// Whether the provider has closed conn (rather than let the wait for its answer run out).
bool ConnectionEnded(int conn) {
    char byte;
    const ssize_t n = ::recv(conn, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

std::atomic<int> gCallerTimeoutMs{AppLauncher::kDefaultCallerTimeoutMs};

}  // namespace

void AppLauncher::SetCallerTimeoutMs(int timeoutMs) {
    gCallerTimeoutMs = timeoutMs > 0 ? timeoutMs : kDefaultCallerTimeoutMs;
}

int AppLauncher::CallerTimeoutMs() { return gCallerTimeoutMs; }

int AppLauncher::ConnectInstalled(const std::string& root, const PackageEntry& entry, bool* pSilent) {
    if (pSilent != nullptr) *pSilent = false;
    if (root.empty() || !Wire::IsSafeName(entry.appId)) return -1;
    // run/ is open to every application: before anything of the request goes out, the provider
    // proves itself by the frame it writes as it accepts, which the process that wrote it (the
    // kernel's word, not the process that listened) must be the installed program to pass.
    pid_t provider = 0;
    bool listening = false, silent = false;
    const int conn = Wire::ConnectProvider(Wire::SocketPath(root, entry.appId), {entry.executable},
                                           Wire::kProviderFrameMs, provider, listening, silent);
    if (pSilent != nullptr) *pSilent = silent;
    if (conn >= 0 && !PeerProcess::IsProgram(provider, entry.executable.c_str())) {
        ::close(conn);
        return -1;
    }
    return conn;
}

bool AppLauncher::Spawn(const std::string& root, const std::string& appId, const std::string& executable,
                        const std::string& workDir, bool lockGivenUp, int& readyFd, int& requestFd,
                        pid_t& pid) {
    // The app reports on this pipe when it listens (or closes it by ending): no polling.
    int ready[2];
    readyFd = requestFd = -1;
    // The app's stderr is its log in run/, opened here so that a link planted at its name (or a
    // run folder others may change) is refused: the app then logs nowhere. The app keeps the
    // file under its size limit and learns its name for that.
    ::mkdir(Wire::RunDir(root).c_str(), 0700);
    const std::string logPath = Wire::RunDir(root) + "/" + appId + ".log";
    int logFd = LogFile::Open(logPath);
    // The connection the launch reaches the app on, whatever holds its socket's name by then.
    int request[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        if (logFd >= 0) ::close(logFd);
        return false;
    }
    // The app's end tells who wrote each byte, as a connection at its socket does: the app
    // checks that its caller wrote every frame it reads there.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, request) != 0) {
        if (logFd >= 0) ::close(logFd);
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (!UnixSocket::PassCredentials(request[1])) {
        if (logFd >= 0) ::close(logFd);
        for (int fd : {ready[0], ready[1], request[0], request[1]}) ::close(fd);
        return false;
    }
    // What the app gets at descriptors 0 to kRequestFd comes from above them, so that placing one
    // never overwrites another (a caller may have closed its own 0-2).
    int& readyEnd = ready[1];
    int& requestEnd = request[1];
    for (int* fd : {&logFd, &readyEnd, &requestEnd}) {
        if (*fd < 0 || *fd > kRequestFd) continue;
        const int above = ::fcntl(*fd, F_DUPFD_CLOEXEC, kRequestFd + 1);
        ::close(*fd);
        *fd = above;
    }
    if (readyEnd < 0 || requestEnd < 0) {
        for (int fd : {logFd, readyEnd, requestEnd, ready[0], request[0]})
            if (fd >= 0) ::close(fd);
        return false;
    }
    std::vector<std::string> env = {kDevicePath, kDeviceLocale};
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        if (IsPassedOn(*e)) env.emplace_back(*e);
    env.push_back("VARNEK_DEVICE=" + root);
    env.push_back("VARNEK_APP_ID=" + appId);
    env.push_back("VARNEK_LAUNCH_REQUEST=1");
    // The request's road has waited its bound for the launch lock: the app waits no more for locks.
    if (lockGivenUp) env.push_back("VARNEK_LOCK_GIVEN_UP=1");
    env.push_back("VARNEK_READY_FD=" + std::to_string(kReadyFd));
    env.push_back("VARNEK_REQUEST_FD=" + std::to_string(kRequestFd));
    if (logFd >= 0) env.push_back("VARNEK_STDERR_LOG=" + logPath);
    // The program log goes to stderr too unless (in a build with test hooks) the caller chose a
    // log destination of its own.
    bool callersLog = false;
#ifdef VARNEK_TEST_HOOKS
    callersLog = std::getenv("VARNEK_LOG_FILE") != nullptr || std::getenv("VARNEK_LOG_STDERR") != nullptr;
#endif
    if (!callersLog) env.push_back("VARNEK_LOG_STDERR=1");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string program = executable;
    char* argv[] = {&program[0], nullptr};

    // posix_spawn (no copy of this process's memory) with the app in a session of its own. The
    // app keeps nothing of this process but what is set here: every signal at its default
    // disposition (a signal the caller ignores would stay ignored), an empty signal mask, and
    // descriptors 0-2, the ready pipe and the request's connection only (a descriptor the caller
    // left open would pass).
    // Its umask and limits it sets itself as it begins (LaunchSettings).
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    sigset_t all, none;
    ::sigfillset(&all);
    ::sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (logFd >= 0) {
        ::posix_spawn_file_actions_adddup2(&actions, logFd, 2);
    } else {
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    ::posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    ::posix_spawn_file_actions_adddup2(&actions, readyEnd, kReadyFd);
    ::posix_spawn_file_actions_adddup2(&actions, requestEnd, kRequestFd);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, kRequestFd + 1);
    pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(readyEnd);
    ::close(requestEnd);
    if (logFd >= 0) ::close(logFd);
    if (error != 0) {
        ::close(ready[0]);
        ::close(request[0]);
        return false;
    }
    ReapWhenEnded(pid);
    readyFd = ready[0];
    requestFd = request[0];
    return true;
}

int AppLauncher::StartAndConnect(const std::string& root, const PackageEntry& entry, bool lockGivenUp) {
    const std::string workDir = root + "/opt/apps/" + entry.packageId + "/data";
    ::mkdir((root + "/opt/apps/" + entry.packageId).c_str(), 0755);
    ::mkdir(workDir.c_str(), 0755);
    int readyFd = -1, requestFd = -1;
    pid_t pid = -1;
    if (::access(entry.executable.c_str(), X_OK) != 0 ||
        !Spawn(root, entry.appId, entry.executable, workDir, lockGivenUp, readyFd, requestFd, pid))
        return -1;
    // The app writes one byte when it listens; the pipe ends without it when the app ends
    // (or cannot listen) first.
    pollfd p{readyFd, POLLIN, 0};
    while (::poll(&p, 1, kStartTimeoutMs) < 0 && errno == EINTR) {}
    char byte = 0;
    const bool listening = (p.revents & POLLIN) != 0 && ::read(readyFd, &byte, 1) == 1;
    const bool timedOut = p.revents == 0;
    ::close(readyFd);
    if (listening) {
        // The request goes on the connection the app was started with, not to its socket's
        // name, which another process may hold by now (one that binds it again whenever it
        // changes would win every race for it): the app serves it like any connection. It is
        // the program this launch started, as long as it is that program (PeerProcess::IsProgram).
        if (PeerProcess::IsProgram(pid, entry.executable.c_str())) return requestFd;
        ::close(requestFd);
        return -1;
    }
    ::close(requestFd);
    if (!timedOut) return -1;
    // A program that does not report (no app framework) is given the time-out to listen, and
    // is looked for at its socket's name.
    return ConnectInstalled(root, entry);
}

int AppLauncher::Reach(const std::string& root, const PackageEntry& entry, bool& started) {
    started = false;
    // A listener that is not the installed program is passed by, and so is one that runs it and
    // does not prove itself within the provider frame's bound (a stopped instance, say): the
    // installed program is started (under the launch lock, as when nothing listens) on a
    // connection of its own, and takes the name back.
    const std::string path = Wire::SocketPath(root, entry.appId);
    struct stat passedBy {};
    const bool named = ::lstat(path.c_str(), &passedBy) == 0;
    bool silent = false;
    int conn = ConnectInstalled(root, entry, &silent);
    if (conn >= 0) return conn;
    // One launcher at a time per app: a second one waits here and then finds the app running
    // instead of starting another instance. A link or anything but a regular file planted at
    // the lock's name is refused (never followed, never waited on), and a lock another process
    // holds past kLockWaitMs is given up: the launch then goes on without the lock.
    ::mkdir(Wire::RunDir(root).c_str(), 0700);
    const Descriptor lock(PlainFile::Open(Wire::RunDir(root) + "/" + entry.appId + ".lock", O_RDWR | O_CREAT, 0600));
    bool lockGivenUp = false;  // held by another process: one bound of the road is spent
    const bool locked = lock.Get() >= 0 && LockWithin(lock.Get(), LOCK_EX, kLockWaitMs);
    if (lock.Get() >= 0 && !locked) lockGivenUp = errno == EWOULDBLOCK;
    // An instance another launcher started meanwhile is looked for; the silent listener just
    // passed by, still at the name, is not waited for again.
    struct stat now {};
    const bool sameSilent = silent && named && ::lstat(path.c_str(), &now) == 0 && now.st_dev == passedBy.st_dev &&
                            now.st_ino == passedBy.st_ino;
    if (!sameSilent) conn = ConnectInstalled(root, entry);
    if (conn < 0) {
        conn = StartAndConnect(root, entry, lockGivenUp);
        started = true;
    }
    return conn;  // the lock goes with the descriptor
}

bool AppLauncher::Deliver(int conn, const nlohmann::json& hello, bool& closedUntaken) {
    nlohmann::json ack;
    // The caller stays until the provider has taken the request (and checked who sent it).
    const bool written = Wire::WriteFrame(conn, hello);
    if (written && Wire::ReadFrame(conn, ack, kAckTimeoutMs) && Wire::Text(ack, "kind") == "ack") return true;
    closedUntaken = (!written || ack.is_null()) && ConnectionEnded(conn);
    return false;
}

result AppLauncher::SendRequest(const std::string& callerAppId, const std::string& appId, const std::string& operation,
                                const std::string* pUri, const std::string* pMime, const nlohmann::json& extra,
                                bool waitForResult, int& fd) {
    fd = -1;
    ReapChildren();
    const std::string root = Device::Root();
    PackageTable table;
    table.Load(root);
    const PackageEntry* entry = table.FindApp(appId);
    if (entry == nullptr || !entry->Declares(operation) || !Wire::IsSafeName(appId)) return E_OBJ_NOT_FOUND;

    nlohmann::json hello = {{"kind", "request"},
                            {"caller", callerAppId},
                            {"operation", operation},
                            {"extra", extra.is_object() ? extra : nlohmann::json()},
                            {"listener", waitForResult}};
    if (pUri) hello["uri"] = *pUri;
    if (pMime) hello["mime"] = *pMime;
    if (Wire::HoldsNul(hello)) return E_INVALID_ARG;  // the provider refuses such text

    // An instance that is ending closes a connection it has not taken (it acknowledges every
    // request it takes): the request then goes again, to the instance that runs by then or to a
    // new one, until one takes it or the caller's time-out has passed.
    // The caller's time-out, on the test clock when the device has one.
    const WaitDeadline deadline(CallerTimeoutMs());
    int pauseUs = 100;
    for (;;) {
        bool started = false;  // by this launch
        const int conn = Reach(root, *entry, started);
        if (conn < 0) return E_SYSTEM;
        bool closedUntaken = false;
        if (Deliver(conn, hello, closedUntaken)) {
            if (waitForResult)
                fd = conn;
            else
                ::close(conn);
            return E_SUCCESS;
        }
        ::close(conn);
        // An instance this launch has just started takes its first requests: one that closes
        // the request untaken ends before it serves anything (it cannot be started), and is
        // not started again and again.
        if (!closedUntaken || started) return E_SYSTEM;
        if (deadline.Passed()) return E_TIMEOUT;
        // A short pause before the next try: a listener that closes every connection at once
        // does not keep this caller spinning.
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
        if (pauseUs < 5000) pauseUs *= 2;
    }
}

}  // namespace Sim
