#pragma once
// A process of this user as /proc shows it: its pid, when it started (a reused pid is another
// process), the image it runs, whether another process traces it, whether it runs as the device
// starts programs (no seccomp filter or no_new_privs of its own, this process's namespaces) and,
// when asked for, what its environment says (a launch's, of which app on which device; a loader
// variable). Who a process is on the device's sockets is read from the process that writes each
// frame (the credentials the kernel attaches to its bytes, Sim::UnixSocket::Receive), never from
// the process that connected or listened alone (see platform/README.md, "Trust model"):
// - a provider proves itself by the frame it writes as it accepts a connection: a caller writes
//   nothing until the writer of that frame IsProgram of the app it calls;
// - a frame of a caller is taken only when its writer is the process that connected, the same
//   image as then and untraced; it speaks for the app whose installed program it IsProgram.
#include <sys/types.h>

#include <string>

namespace Sim {

class PeerProcess {
public:
    // The most of a process's environment read; a larger one is not known to be free of loader
    // variables.
    static constexpr std::size_t kMaxEnvironment = 256u << 10;

    // The peer of a connected socket (SO_PEERCRED): the process that connected or, on a
    // connection made to a listening socket, the one that called listen(). False when it cannot
    // be read (gone).
    static bool OfSocket(int fd, PeerProcess& out);
    // Any process of this user by pid; with withEnvironment its environment is read too. False
    // when it cannot be read.
    static bool OfPid(pid_t pid, PeerProcess& out, bool withEnvironment = false);
    // The process of pid as the /proc directory dirFd (opened while it ran) shows it. False
    // when it cannot be read, as when the process has ended since: never an exception. An
    // environment that cannot be read (or is larger than kMaxEnvironment) counts as one
    // holding a loader variable.
    static bool OfProcessDir(int dirFd, pid_t pid, PeerProcess& out, bool withEnvironment = false);

    // This process as the /proc directory dirFd shows it now, its environment read too: dirFd
    // must be the directory this one was read through (OfProcessDir). Its start time is not read
    // again: a directory opened while the process ran names that process alone (once it has
    // ended nothing can be read through it, even when its pid is used again). False when it
    // cannot be read.
    bool LookAgain(int dirFd, PeerProcess& now) const;

    pid_t Pid() const { return __pid; }
    // When the process started (clock ticks after boot): with the pid, it names one process.
    unsigned long long StartTime() const { return __startTime; }
    bool IsTraced() const { return __traced; }
    // Whether its environment holds a loader variable (IsLoaderVariable); true as well when the
    // environment was not read or could not be.
    bool HoldsLoaderVariable() const {
        return __environment == Environment::kNotRead || __environment == Environment::kLoaderVariable;
    }
    // Whether later shows the same process still running the same image.
    bool SameImage(const PeerProcess& later) const;
    // Whether the process runs the file at path (the file itself, not a copy of it).
    bool Runs(const char* path) const;
    // Whether the process is appId's program at path as the platform starts it, the one check of
    // whether a process is an app's installed program: it runs that file, nobody traces it, it
    // runs as the device starts programs (no seccomp filter or no_new_privs beyond the device's
    // first process's, in this process's namespaces), and its environment (read: OfPid
    // withEnvironment) is exactly what a launch of appId on this process's device
    // (Sim::Device::Root) gives. A program that is one of the device's own tools (IsDeviceTool),
    // which a person starts by hand with an environment of their own, needs only be free of
    // loader variables, and its environment must name none of the package's apps (VARNEK_APP_ID:
    // the package's programs run as the app it names): those pass only as a launch starts them.
    bool IsProgram(const char* path, const std::string& appId) const;
    // The process pid read (with its environment) and checked as above; the image is looked at
    // first, so another program costs one look at /proc.
    static bool IsProgram(pid_t pid, const char* path, const std::string& appId);
    // Whether the process is one of the device's own tools (Sim::Device::UiDriverClients: the
    // device tool, the test that made the device) as a person starts it: it runs one of them,
    // untraced, as the device starts programs, and its environment holds no loader variable.
    bool IsDeviceTool() const;
    // Whether this process runs as the device starts programs: under no seccomp filter or
    // no_new_privs beyond what the device's first process (pid 1) has, with personality 0 (a
    // caller that turned address randomization off, say, passed that on). Which namespaces are
    // the device's a process cannot tell of itself: those its checkers compare with their own.
    static bool RunsAsTheDeviceStartsPrograms();
    // Whether the process that listens at the other end of the connected socket fd
    // (SO_PEERCRED) runs the file at path. A first look that passes by another listener at once,
    // never a proof: the process that listened need not be the one that accepts and reads.
    static bool ListenerRuns(int fd, const char* path);
    // Whether an environment variable of this name makes the C library's loader run code of
    // the process's choosing: every LD_ variable (LD_PRELOAD, LD_LIBRARY_PATH, LD_AUDIT, ...)
    // and GCONV_PATH (the modules iconv loads).
    static bool IsLoaderVariable(const std::string& name);

private:
    // kOther: free of loader variables, but no launch's.
    enum class Environment { kNotRead, kLoaderVariable, kOther, kLaunch };
    // Reads whether the process of the /proc directory dirFd is traced, how it runs, the image
    // it runs and, with withEnvironment, what its environment says. False when it cannot be read.
    bool ReadImage(int dirFd, bool withEnvironment);
    // Untraced, and running as the device starts programs (in this process's namespaces).
    bool RunsAsStarted() const;
    pid_t __pid = -1;
    unsigned long long __startTime = 0;  // clock ticks after boot
    dev_t __exeDevice = 0;
    ino_t __exeInode = 0;
    bool __traced = false;
    bool __asDeviceStarts = false;  // no seccomp filter or no_new_privs of its own, our namespaces
    Environment __environment = Environment::kNotRead;
    std::string __launchDevice;      // of a launch's environment: VARNEK_DEVICE
    std::string __launchAppId;       // and VARNEK_APP_ID
    bool __namesPackageApp = false;  // its environment names an app of the package (VARNEK_APP_ID)
};

}  // namespace Sim
