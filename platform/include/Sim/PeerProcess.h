#pragma once
// The process at the other end of a Unix socket, as /proc shows it: its pid, when it
// started (a reused pid is another process), the image it runs and whether another
// process traces it. The app endpoint reads it when it accepts a connection and again
// when a frame has arrived, and speaks for a caller only when nothing changed between
// the two and nobody traces it (see platform/README.md, "Trust model"). A caller reads its
// provider the same way before it writes a byte of a request or message (RunsUntraced).
#include <sys/types.h>

namespace Sim {

class PeerProcess {
public:
    // The peer of a connected socket (SO_PEERCRED). False when it cannot be read (gone).
    static bool OfSocket(int fd, PeerProcess& out);
    // Any process of this user by pid. False when it cannot be read.
    static bool OfPid(pid_t pid, PeerProcess& out);
    // The process of pid as the /proc directory dirFd (opened while it ran) shows it. False
    // when it cannot be read, as when the process has ended since: never an exception.
    static bool OfProcessDir(int dirFd, pid_t pid, PeerProcess& out);

    pid_t Pid() const { return __pid; }
    // When the process started (clock ticks after boot): with the pid, it names one process.
    unsigned long long StartTime() const { return __startTime; }
    bool IsTraced() const { return __traced; }
    // Whether later shows the same process still running the same image.
    bool SameImage(const PeerProcess& later) const;
    // Whether the process runs the file at path (the file itself, not a copy of it).
    bool Runs(const char* path) const;
    // Whether the peer of the connected socket fd runs the file at path and nobody traces it.
    // On a connection made to a listening socket the peer is the process that listens on it.
    static bool RunsUntraced(int fd, const char* path);

private:
    pid_t __pid = -1;
    unsigned long long __startTime = 0;  // clock ticks after boot
    dev_t __exeDevice = 0;
    ino_t __exeInode = 0;
    bool __traced = false;
};

}  // namespace Sim
