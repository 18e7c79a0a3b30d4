#include <Sim/UnixSocket.h>

#include <Sim/Launcher.h>
#include <Sim/PeerProcess.h>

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

// Asks the kernel for the credentials of every byte fd reads (SO_PASSCRED).
bool PassCredentialsOn(int fd) {
    const int on = 1;
    return ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) == 0;
}

// Reads on fd until a whole line has arrived (its text without "\n" in line) or deadline
// passes, and nothing past it; every byte of it must come from one writer (in writer; required,
// when not 0, must be that writer). False on a time-out, the end of the stream, a line over
// 16 MiB, or a byte of another writer or of none.
bool ReceiveLine(int fd, std::chrono::steady_clock::time_point deadline, pid_t required, std::string& line,
                 pid_t& writer) {
    using Clock = std::chrono::steady_clock;
    line.clear();
    writer = required;
    for (;;) {
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        // What has come is looked at first, so that the read takes the line's bytes only.
        char buffer[64 * 1024];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        const char* end = static_cast<const char*>(std::memchr(buffer, '\n', static_cast<std::size_t>(n)));
        const std::size_t take =
            end != nullptr ? static_cast<std::size_t>(end - buffer) + 1 : static_cast<std::size_t>(n);
        pid_t from = 0;
        const ssize_t got = UnixSocket::Receive(fd, buffer, take, MSG_DONTWAIT, from);
        if (got <= 0 || from <= 0 || (writer > 0 && from != writer)) return false;
        writer = from;
        line.append(buffer, static_cast<std::size_t>(got));
        if (line.back() == '\n') {
            line.pop_back();
            return true;
        }
        if (line.size() > (16u << 20)) return false;
    }
}

}  // namespace

bool UnixSocket::PassCredentials(int fd) { return PassCredentialsOn(fd); }

int UnixSocket::Connect(const std::string& path, bool nonBlocking) {
    sockaddr_un addr;
    int dirFd;
    if (!MakeAddress(path, addr, dirFd)) return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd >= 0 && (!PassCredentials(fd) || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)) {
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
    // Only in a folder that is no link: a device folder whose run/ leads to another's is not
    // listened in.
    const std::size_t slash = path.rfind('/');
    struct stat folder {};
    if (slash != std::string::npos && slash > 0 &&
        (::lstat(path.substr(0, slash).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
        if (S_ISLNK(folder.st_mode)) errno = ENOTDIR;
        return -1;
    }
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
            (!PassCredentials(fd) || ::listen(fd, backlog) != 0 || ::lstat(bound.c_str(), &st) != 0 ||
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

ssize_t UnixSocket::Receive(int fd, void* buffer, std::size_t size, int flags, pid_t& writer) {
    writer = 0;
    iovec iov{buffer, size};
    // Room for the credentials and for descriptors a peer may send along (they are closed).
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(sizeof(int) * 32)];
    msghdr message{};
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd, &message, flags | MSG_CMSG_CLOEXEC);
    if (n < 0) return n;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET) continue;
        if (c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
            ucred cred{};
            std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
            writer = cred.pid > 0 ? cred.pid : 0;
        } else if (c->cmsg_type == SCM_RIGHTS) {
            const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < count; ++i) {
                int received;
                std::memcpy(&received, CMSG_DATA(c) + i * sizeof(int), sizeof received);
                if (received >= 0) ::close(received);
            }
        }
    }
    return n;
}

UnixSocket::ExchangeResult UnixSocket::ConnectToProgram(const std::string& path, const std::string& appId,
                                                        int timeoutMs, int& fd, pid_t& server) {
    fd = -1;
    server = 0;
    const int connection = Connect(path);
    if (connection < 0) return EXCHANGE_NO_PEER;
    const std::string serverProgram = InstalledExecutable(appId);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Who listens is looked at first (another program is passed by without waiting); then the
    // greeting, whose writer must be the program itself, before a byte of a request goes out.
    std::string greeting;
    if (!PeerProcess::ListenerRuns(connection, serverProgram.c_str()) ||
        !ReceiveLine(connection, deadline, 0, greeting, server) ||
        !PeerProcess::IsProgram(server, serverProgram.c_str(), appId)) {
        ::close(connection);
        server = 0;
        return EXCHANGE_NOT_PROGRAM;
    }
    fd = connection;
    return EXCHANGE_OK;
}

UnixSocket::ExchangeResult UnixSocket::Ask(int fd, pid_t server, const std::string& line, int timeoutMs,
                                           std::string& answer) {
    answer.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::string request = line + "\n";
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return EXCHANGE_FAILED;
        sent += static_cast<std::size_t>(n);
    }
    pid_t writer = 0;
    if (ReceiveLine(fd, deadline, server, answer, writer)) return EXCHANGE_OK;
    answer.clear();
    return EXCHANGE_FAILED;
}

UnixSocket::ExchangeResult UnixSocket::Exchange(const std::string& path, const std::string& line, int timeoutMs,
                                                std::string& answer, const std::string& appId) {
    using Clock = std::chrono::steady_clock;
    answer.clear();
    const Clock::time_point start = Clock::now();
    int fd = -1;
    pid_t server = 0;
    const ExchangeResult connected = ConnectToProgram(path, appId, timeoutMs, fd, server);
    if (connected != EXCHANGE_OK) return connected;
    const long long left =
        timeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    const ExchangeResult asked = left > 0 ? Ask(fd, server, line, static_cast<int>(left), answer) : EXCHANGE_FAILED;
    ::close(fd);
    return asked;
}

}  // namespace Sim
