#include "AppLauncher.h"

#include "LaunchEnvironment.h"
#include "PackageTable.h"
#include "Wire.h"

#include <Sim/Descriptor.h>
#include <Sim/Device.h>
#include <Sim/LockWait.h>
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
#include <initializer_list>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Sim {

namespace {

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
    const int conn = Wire::ConnectProvider(Wire::SocketPath(root, entry.appId), entry.appId, {entry.executable},
                                           Wire::kProviderFrameMs, provider, listening, silent);
    if (pSilent != nullptr) *pSilent = silent;
    if (conn >= 0 && !PeerProcess::IsProgram(provider, entry.executable.c_str(), entry.appId)) {
        ::close(conn);
        return -1;
    }
    return conn;
}

namespace {

// The app's ends of the two channels a launch makes: the pipe it reports on when it listens (or
// closes by ending), no polling; and the connection the launch reaches it on, whatever holds its
// socket's name by then, whose app end tells who wrote each byte, as a connection at its socket
// does (the app checks that its caller wrote every frame it reads there).
bool MakeChannels(Descriptor& readyRead, Descriptor& readyWrite, Descriptor& requestOwn, Descriptor& requestApp) {
    int ready[2], request[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return false;
    readyRead.Reset(ready[0]);
    readyWrite.Reset(ready[1]);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, request) != 0) return false;
    requestOwn.Reset(request[0]);
    requestApp.Reset(request[1]);
    return UnixSocket::PassCredentials(requestApp.Get());
}

// Moves each open descriptor above top (close-on-exec), so that placing what the app gets at
// descriptors 0 to top never overwrites another (a caller may have closed its own 0-2); one that
// cannot be moved is closed.
void LiftAbove(int top, std::initializer_list<Descriptor*> fds) {
    for (Descriptor* fd : fds)
        if (fd->Get() >= 0 && fd->Get() <= top) fd->Reset(::fcntl(fd->Get(), F_DUPFD_CLOEXEC, top + 1));
}

// Starts executable in a session of its own (posix_spawn: no copy of this process's memory).
// What is set here the app does not take from this process: every signal at its default
// disposition (a signal the caller ignores would stay ignored), an empty signal mask, env as its
// environment, workDir as its working directory, and descriptors 0-2 (/dev/null, and the log as
// stderr when there is one), the ready pipe and the request's connection only (a descriptor the
// caller left open would pass). Its umask, soft limits and scheduling (its I/O priority among
// it) it sets itself as it begins (LaunchSettings). What no process of the user can undo stays as
// this process has it: a nice value past RLIMIT_NICE, a real-time policy or I/O class, its
// namespaces and cgroup, lowered hard limits of what a program meets as failures it answers (open
// files, processes, ...); a seccomp filter, no_new_privs, a personality, or hard limits of memory,
// file size or CPU time below the device's keep the program from running (AppLifeCycle).
bool SpawnApp(const std::string& executable, const std::string& workDir, std::vector<std::string>& env, int logFd,
              int readyEnd, int requestEnd, pid_t& pid) {
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string program = executable;
    char* argv[] = {&program[0], nullptr};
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
    ::posix_spawn_file_actions_adddup2(&actions, readyEnd, LaunchEnvironment::kReadyFd);
    ::posix_spawn_file_actions_adddup2(&actions, requestEnd, LaunchEnvironment::kRequestFd);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, LaunchEnvironment::kRequestFd + 1);
    pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    return error == 0;
}

}  // namespace

bool AppLauncher::Spawn(const std::string& root, const std::string& appId, const std::string& executable,
                        const std::string& workDir, int& readyFd, int& requestFd, pid_t& pid) {
    readyFd = requestFd = -1;
    // The app's stderr is its log in run/, opened here so that a link planted at its name (or a
    // run folder others may change) is refused: the app then logs nowhere. The app keeps the
    // file under its size limit and learns its name for that.
    ::mkdir(Wire::RunDir(root).c_str(), 0700);
    Descriptor log(LogFile::Open(LaunchEnvironment::StderrLogPath(root, appId)));
    Descriptor readyRead(-1), readyWrite(-1), requestOwn(-1), requestApp(-1);
    if (!MakeChannels(readyRead, readyWrite, requestOwn, requestApp)) return false;
    LiftAbove(LaunchEnvironment::kRequestFd, {&log, &readyWrite, &requestApp});
    if (readyWrite.Get() < 0 || requestApp.Get() < 0) return false;
    // The device's environment, not the caller's.
    LaunchEnvironment::Launch launch;
    // The request's road goes on in the app with what it has left to wait for locks.
    launch.lockWaitLeftMs = LockWait::RoadLeftMs();
    launch.stderrLog = log.Get() >= 0;
    std::vector<std::string> env = LaunchEnvironment::For(root, appId, launch);
    if (!SpawnApp(executable, workDir, env, log.Get(), readyWrite.Get(), requestApp.Get(), pid)) return false;
    ReapWhenEnded(pid);
    readyFd = readyRead.Release();
    requestFd = requestOwn.Release();
    return true;
}

int AppLauncher::StartAndConnect(const std::string& root, const PackageEntry& entry) {
    const std::string workDir = root + "/opt/apps/" + entry.packageId + "/data";
    ::mkdir((root + "/opt/apps/" + entry.packageId).c_str(), 0755);
    ::mkdir(workDir.c_str(), 0755);
    int readyFd = -1, requestFd = -1;
    pid_t pid = -1;
    if (::access(entry.executable.c_str(), X_OK) != 0 ||
        !Spawn(root, entry.appId, entry.executable, workDir, readyFd, requestFd, pid))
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
        if (PeerProcess::IsProgram(pid, entry.executable.c_str(), entry.appId)) return requestFd;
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
    // holds past the road's bound is given up: the launch then goes on without the lock.
    ::mkdir(Wire::RunDir(root).c_str(), 0700);
    const Descriptor lock(PlainFile::Open(Wire::RunDir(root) + "/" + entry.appId + ".lock", O_RDWR | O_CREAT, 0600));
    if (lock.Get() >= 0) (void)LockWithin(lock.Get(), LOCK_EX, kLockWaitMs);
    // An instance another launcher started meanwhile is looked for; the silent listener just
    // passed by, still at the name, is not waited for again.
    struct stat now {};
    const bool sameSilent = silent && named && ::lstat(path.c_str(), &now) == 0 && now.st_dev == passedBy.st_dev &&
                            now.st_ino == passedBy.st_ino;
    if (!sameSilent) conn = ConnectInstalled(root, entry);
    if (conn < 0) {
        conn = StartAndConnect(root, entry);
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
    // A tool's or a test's request begins a road; an app's goes on with its own (Sim/LockWait.h).
    if (!LockWait::BeginsRoadsAtEvents()) LockWait::BeginRoad();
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
    // new one, until one takes it or the caller's time-out (on the test clock, if any) has passed.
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
