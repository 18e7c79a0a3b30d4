#include <Sim/UnixSocket.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace Sim {

namespace {

// Fills addr for path. Paths longer than sun_path go through the folder's descriptor
// (/proc/self/fd/N/name), which dirFd keeps open until the caller is done.
bool MakeAddress(const std::string& path, sockaddr_un& addr, int& dirFd) {
    dirFd = -1;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::string target = path;
    if (target.size() >= sizeof addr.sun_path) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) return false;
        dirFd = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) return false;
        target = "/proc/self/fd/" + std::to_string(dirFd) + path.substr(slash);
        if (target.size() >= sizeof addr.sun_path) {
            ::close(dirFd);
            dirFd = -1;
            return false;
        }
    }
    std::memcpy(addr.sun_path, target.c_str(), target.size() + 1);
    return true;
}

}  // namespace

int UnixSocket::Connect(const std::string& path) {
    sockaddr_un addr;
    int dirFd;
    if (!MakeAddress(path, addr, dirFd)) return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        fd = -1;
    }
    if (dirFd >= 0) ::close(dirFd);
    return fd;
}

int UnixSocket::Listen(const std::string& path, int backlog, bool nonBlocking) {
    sockaddr_un addr;
    int dirFd;
    if (!MakeAddress(path, addr, dirFd)) return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd >= 0) {
        ::unlink(path.c_str());   // a socket left by an instance that is gone
        const mode_t old = ::umask(0077);
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, backlog) == 0;
        ::umask(old);
        if (!ok) {
            ::close(fd);
            fd = -1;
        }
    }
    if (dirFd >= 0) ::close(dirFd);
    return fd;
}

}  // namespace Sim
