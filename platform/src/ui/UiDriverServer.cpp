#include "UiDriverServer.h"

#include <Sim/UnixSocket.h>

#include <Sim/EventLoop.h>
#include <Sim/UiDriver.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Sim {

namespace {

// Writes all of text; false when the peer is gone or does not read for 10 s.
bool SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 10000) > 0) continue;
        }
        return false;
    }
    return true;
}

}  // namespace

UiDriverServer& UiDriverServer::Instance() {
    static UiDriverServer* server = new UiDriverServer();  // never destroyed: the loop may outlive main
    return *server;
}

bool UiDriverServer::Start(const std::string& path) {
    Stop();
    const int fd = UnixSocket::Listen(path, 8, true);
    if (fd < 0) return false;
    __listenFd = fd;
    __path = path;
    struct stat bound {};
    const bool known = ::lstat(path.c_str(), &bound) == 0 && S_ISSOCK(bound.st_mode);
    __boundDevice = known ? bound.st_dev : 0;
    __boundInode = known ? bound.st_ino : 0;
    __listenWatch = EventLoop::Main().AddFd(fd, POLLIN, [this](short) { Accept(); });
    return true;
}

void UiDriverServer::Stop() {
    while (!__clients.empty()) Close(__clients.begin()->first);
    if (__listenFd < 0) return;
    EventLoop::Main().RemoveFd(__listenWatch);
    ::close(__listenFd);
    __listenFd = -1;
    __listenWatch = 0;
    // Only while the name is still this server's: an instance started meanwhile has bound a
    // socket of its own there, which stays.
    struct stat now {};
    if (::lstat(__path.c_str(), &now) == 0 && __boundInode != 0 && now.st_dev == __boundDevice &&
        now.st_ino == __boundInode)
        ::unlink(__path.c_str());
    __path.clear();
    __boundDevice = __boundInode = 0;
}

void UiDriverServer::Accept() {
    for (;;) {
        const int fd = ::accept4(__listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        ucred cred{};
        socklen_t len = sizeof cred;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
            ::close(fd);  // only the device's own user drives the UI
            continue;
        }
        std::unique_ptr<Client> client(new Client());
        client->fd = fd;
        Client& ref = *client;
        __clients[fd] = std::move(client);
        Watch(ref);
    }
}

void UiDriverServer::Watch(Client& client) {
    const int fd = client.fd;
    client.watch = EventLoop::Main().AddFd(fd, POLLIN, [this, fd](short) { Readable(fd); });
}

void UiDriverServer::Close(int fd) {
    auto it = __clients.find(fd);
    if (it == __clients.end()) return;
    if (it->second->watch != 0) EventLoop::Main().RemoveFd(it->second->watch);
    ::close(fd);
    __clients.erase(it);
}

void UiDriverServer::Readable(int fd) {
    auto it = __clients.find(fd);
    if (it == __clients.end()) return;
    Client* pClient = it->second.get();
    char buf[8192];
    bool ended = false;  // the peer closed its side (its last requests are still answered)
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0) {
            pClient->input.append(buf, static_cast<std::size_t>(n));
            if (pClient->input.size() > kMaxLine + sizeof buf) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        ended = true;  // the peer is gone (or the socket failed)
        break;
    }
    // Requests are handled with the client's watch off: a request that turns the loop
    // (wait-idle) must not see its own connection as pending work.
    EventLoop::Main().RemoveFd(pClient->watch);
    pClient->watch = 0;
    for (;;) {
        const std::size_t end = pClient->input.find('\n');
        if (end == std::string::npos) {
            if (pClient->input.size() > kMaxLine) {
                SendAll(fd, "{\"ok\":false,\"error\":\"request line too long\"}\n");
                Close(fd);
                return;
            }
            break;
        }
        std::string line = pClient->input.substr(0, end);
        pClient->input.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string answer = UiDriver::ExecuteLine(line) + "\n";
        // The request may have stopped the server (and closed every client).
        it = __clients.find(fd);
        if (it == __clients.end()) return;
        pClient = it->second.get();
        if (!SendAll(fd, answer)) {
            Close(fd);
            return;
        }
    }
    if (ended)
        Close(fd);
    else
        Watch(*pClient);
}

}  // namespace Sim
