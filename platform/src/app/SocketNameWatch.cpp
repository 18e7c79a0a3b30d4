/*
 * Watches a socket's folder with inotify to tell when the name the socket was bound to may have
 * changed, and checks by device and inode whether that name still refers to the bound socket.
 * Start records the path and identity and opens the watch; Rebound replaces the identity after a
 * new bind; Stop closes the watch and clears every field, and the destructor runs it.
 */
#include <Sim/SocketNameWatch.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Sim {

SocketNameWatch::~SocketNameWatch() { Stop(); }

void SocketNameWatch::Start(const std::string& path, const struct stat& bound) {
    Stop();
    const std::size_t slash = path.rfind('/');
    // A path without a slash leaves the watch stopped, so Changed reports true on every call.
    if (slash == std::string::npos) return;
    __path = path;
    __name = path.substr(slash + 1);
    __device = bound.st_dev;
    __inode = bound.st_ino;
    __fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const std::uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    // If inotify cannot start or the folder cannot be watched, __fd stays -1 and Changed always
    // answers true.
    if (__fd >= 0 && ::inotify_add_watch(__fd, path.substr(0, slash).c_str(), events) < 0) {
        ::close(__fd);
        __fd = -1;
    }
}

void SocketNameWatch::Rebound(const struct stat& bound) {
    __device = bound.st_dev;
    __inode = bound.st_ino;
}

void SocketNameWatch::Stop() {
    if (__fd >= 0) ::close(__fd);
    __fd = -1;
    __path.clear();
    __name.clear();
    __device = 0;
    __inode = 0;
}

bool SocketNameWatch::Changed() {
    // Without a watch, a change may have gone unseen, so one is assumed.
    if (__fd < 0) return true;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    // Reads until the nonblocking descriptor is empty, so one call drains every queued event.
    for (ssize_t n; (n = ::read(__fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events of the folder itself carry no name; a lost queue may have held any.
            if (event->len == 0 || (event->mask & IN_Q_OVERFLOW) != 0 || __name == event->name) changed = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

bool SocketNameWatch::NamesOwnSocket() const {
    struct stat now {};
    // lstat does not follow links, so a link at the name is compared by its own inode.
    return __inode != 0 && ::lstat(__path.c_str(), &now) == 0 && now.st_dev == __device && now.st_ino == __inode;
}

bool SocketNameWatch::Gone() const {
    if (__inode == 0) return false;
    struct stat now {};
    // A missing name, or a path part that is no longer a folder, counts as gone; other lstat
    // errors do not.
    if (::lstat(__path.c_str(), &now) != 0) return errno == ENOENT || errno == ENOTDIR;
    return now.st_dev != __device || now.st_ino != __inode;
}

bool SocketNameWatch::TakenByAnother() const {
    struct stat now {};
    // Unlike Gone, a missing name gives false here: only a different file at the name counts.
    return __inode != 0 && ::lstat(__path.c_str(), &now) == 0 && (now.st_dev != __device || now.st_ino != __inode);
}

}  // namespace Sim
