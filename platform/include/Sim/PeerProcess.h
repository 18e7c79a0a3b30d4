#pragma once
// A process of this user as /proc shows it: its pid, when it started (a reused pid is another
// process), the image it runs, whether another process traces it and, when asked for, whether
// its environment holds a loader variable. Who a process is on the device's sockets is read
// from the process that writes each frame (the credentials the kernel attaches to its bytes,
// Sim::UnixSocket::Receive), never from the process that connected or listened alone (see
// platform/README.md, "Trust model"):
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
    bool HoldsLoaderVariable() const { return __environment != Environment::kClean; }
    // Whether later shows the same process still running the same image.
    bool SameImage(const PeerProcess& later) const;
    // Whether the process runs the file at path (the file itself, not a copy of it).
    bool Runs(const char* path) const;
    // Whether the process is the program at path as the platform starts it: it runs that file,
    // nobody traces it, and its environment (read: OfPid withEnvironment) holds no loader
    // variable. The one check of whether a process is an app's installed program.
    bool IsProgram(const char* path) const { return Runs(path) && !__traced && !HoldsLoaderVariable(); }
    // The process pid read (with its environment) and checked as above; the image is looked at
    // first, so another program costs one look at /proc.
    static bool IsProgram(pid_t pid, const char* path);
    // Whether the process that listens at the other end of the connected socket fd
    // (SO_PEERCRED) runs the file at path. A first look that passes by another listener at once,
    // never a proof: the process that listened need not be the one that accepts and reads.
    static bool ListenerRuns(int fd, const char* path);
    // Whether an environment variable of this name makes the C library's loader run code of
    // the process's choosing: every LD_ variable (LD_PRELOAD, LD_LIBRARY_PATH, LD_AUDIT, ...)
    // and GCONV_PATH (the modules iconv loads).
    static bool IsLoaderVariable(const std::string& name);

private:
    enum class Environment { kNotRead, kClean, kLoaderVariable };
    // Reads whether the process of the /proc directory dirFd is traced, the image it runs and,
    // with withEnvironment, whether its environment holds a loader variable. False when it
    // cannot be read.
    bool ReadImage(int dirFd, bool withEnvironment);
    pid_t __pid = -1;
    unsigned long long __startTime = 0;  // clock ticks after boot
    dev_t __exeDevice = 0;
    ino_t __exeInode = 0;
    bool __traced = false;
    Environment __environment = Environment::kNotRead;
};

}  // namespace Sim
