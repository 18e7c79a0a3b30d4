#pragma once
// Whether a socket's name in run/ still names the socket this process bound there: the one
// answer for an app's socket (AppEndpoint) and its UI driver's (UiDriverServer). run/ is open
// to every application, so another process may remove the name, rename it away, or bind its
// own socket there. The socket is known by the file it was bound as (device and inode), not by
// what the name holds a moment later.
//
// The name's folder is watched (inotify): a change at the name, or to the folder itself, is
// told at once, without a timer, so the owner learns of it as soon as it looks at its
// descriptor (Fd). Where the kernel gives no watch (a user's inotify instances are few and
// shared: another process may have taken them all), Fd is -1 and the owner looks every
// kLookEveryMs instead.
#include <sys/stat.h>

#include <string>

namespace Sim {

class SocketNameWatch {
public:
    // How often an owner without a watch looks at the name.
    static constexpr int kLookEveryMs = 250;

    SocketNameWatch() = default;
    ~SocketNameWatch();
    SocketNameWatch(const SocketNameWatch&) = delete;
    SocketNameWatch& operator=(const SocketNameWatch&) = delete;

    // Watches path, which names the socket bound as bound (Sim::UnixSocket::Listen's pBound).
    // Any watch before is dropped.
    void Start(const std::string& path, const struct stat& bound);
    // The name was bound anew by this process (bound as bound): it is that socket's from now.
    void Rebound(const struct stat& bound);
    void Stop();
    bool IsStarted() const { return !__path.empty(); }
    const std::string& Path() const { return __path; }

    // The descriptor that becomes readable when something changed at the name or to its
    // folder; -1 without a watch (then look every kLookEveryMs).
    int Fd() const { return __fd; }
    // Takes the changes that have come, without waiting: whether one may concern the name
    // (something made, removed or renamed at it, the folder itself moved or removed, or changes
    // lost). Without a watch: always true.
    bool Changed();

    // Whether the name names the socket bound, now (one lstat).
    bool NamesOwnSocket() const;
    // Whether the name is gone from the socket bound, now: nothing at it, or another file. A
    // look that fails otherwise (the folder cannot be read, say) tells nothing: false.
    bool Gone() const;
    // Whether another file is at the name, now (one that nobody may have bound yet counts).
    bool TakenByAnother() const;

private:
    std::string __path;
    std::string __name;  // the last part of __path
    dev_t __device = 0;
    ino_t __inode = 0;
    int __fd = -1;  // inotify, watching the name's folder
};

}  // namespace Sim
