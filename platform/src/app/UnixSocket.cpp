#include <Sim/UnixSocket.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

int UnixSocket::Connect(const std::string& path, bool nonBlocking) {
    sockaddr_un addr;
    int dirFd;
    if (!MakeAddress(path, addr, dirFd)) return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        const int error = errno;
        ::close(fd);
        fd = -1;
        errno = error;
    }
    if (dirFd >= 0) {
        const int error = errno;
        ::close(dirFd);
        errno = error;
    }
    return fd;
}

int UnixSocket::Listen(const std::string& path, int backlog, bool nonBlocking, struct stat* pBound) {
    // The socket is bound at a new name beside path and then renamed onto it: whatever is at
    // path (a socket left by an instance that is gone, or another process's) is replaced in one
    // step, the name is never without a socket meanwhile, and a process that binds path between
    // two steps makes nothing fail. A name taken already (planted) is passed by for another.
    static std::atomic<unsigned> sequence{0};
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string bound = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++sequence) + "-" +
                                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
        sockaddr_un addr;
        int dirFd;
        if (!MakeAddress(bound, addr, dirFd)) return -1;
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
        int error = fd >= 0 ? 0 : errno;
        if (fd >= 0) {
            const mode_t old = ::umask(0077);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) error = errno;
            ::umask(old);
        }
        if (dirFd >= 0) ::close(dirFd);
        if (fd >= 0 && error == EADDRINUSE) {
            ::close(fd);
            continue;
        }
        struct stat st {};
        if (fd >= 0 && error == 0 &&
            (::listen(fd, backlog) != 0 || ::lstat(bound.c_str(), &st) != 0 ||
             ::rename(bound.c_str(), path.c_str()) != 0)) {
            ::unlink(bound.c_str());
            error = -1;
        }
        if (error != 0) {
            if (fd >= 0) ::close(fd);
            return -1;
        }
        if (pBound != nullptr) *pBound = st;
        return fd;
    }
    return -1;
}

UnixSocket::ExchangeResult UnixSocket::Exchange(const std::string& path, const std::string& line, int timeoutMs,
                                                std::string& answer) {
    answer.clear();
    const int fd = Connect(path);
    if (fd < 0) return EXCHANGE_NO_PEER;
    const std::string request = line + "\n";
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return EXCHANGE_FAILED;
        }
        sent += static_cast<std::size_t>(n);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    char buf[65536];
    while (text.find('\n') == std::string::npos) {
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) return EXCHANGE_FAILED;
    answer = text.substr(0, end);
    return EXCHANGE_OK;
}

}  // namespace Sim
