#include "UiDriverServer.h"

#include <Sim/AppHooks.h>
#include <Sim/EventLoop.h>
#include <Sim/UiDriver.h>
#include <Sim/UnixSocket.h>
#include <Tizen/Base/Log.h>

#include <nlohmann/json.hpp>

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

bool UiDriverServer::Start(const std::string& path, const std::string& appId) {
    Stop();
    __path = path;
    __appId = appId;
    __takenBack = 0;
    __greeting =
        nlohmann::json{{"driver", appId}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!Listen()) {
        __path.clear();
        return false;
    }
    // A process that binds its own socket at the name is seen at once, without a timer (or,
    // where the kernel gives no watch, at the next look).
    if (__name.Fd() >= 0)
        __nameWatch = EventLoop::Main().AddFd(__name.Fd(), POLLIN, [this](short) { NameChanged(); });
    else
        LookLater();
    return true;
}

bool UiDriverServer::Listen() {
    struct stat bound {};
    const int fd = UnixSocket::Listen(__path, 8, true, &bound);
    if (fd < 0) return false;
    __listenFd = fd;
    if (__name.IsStarted())
        __name.Rebound(bound);
    else
        __name.Start(__path, bound);
    __listenWatch = EventLoop::Main().AddFd(fd, POLLIN, [this](short) { Accept(); });
    return true;
}

void UiDriverServer::LookLater() {
    __lookTimer = EventLoop::Main().AddMachineTimer(SocketNameWatch::kLookEveryMs, [this] {
        __lookTimer = 0;
        NameChanged();
        if (__listenFd >= 0) LookLater();
    });
}

void UiDriverServer::Stop() {
    while (!__clients.empty()) Close(__clients.begin()->first);
    if (__nameWatch != 0) EventLoop::Main().RemoveFd(__nameWatch);
    if (__lookTimer != 0) EventLoop::Main().CancelTimer(__lookTimer);
    __nameWatch = __lookTimer = 0;
    if (__listenFd < 0) {
        __name.Stop();
        return;
    }
    EventLoop::Main().RemoveFd(__listenWatch);
    ::close(__listenFd);
    __listenFd = -1;
    __listenWatch = 0;
    // Only while the name is still this server's: an instance started meanwhile has bound a
    // socket of its own there, which stays.
    if (__name.NamesOwnSocket()) ::unlink(__path.c_str());
    __name.Stop();
    __path.clear();
}

void UiDriverServer::NameChanged() {
    if (!__name.Changed() || __listenFd < 0 || !__name.TakenByAnother()) return;
    // Another socket (or file) at the name. While this program is the instance of its app that
    // callers reach, the name is its own, whoever listens there now. Otherwise a newer instance
    // of the program keeps it (the user reaches that one now, and this one, when its app's
    // name has gone to the newer one, ends without waiting for its user); any other process
    // that listens there, or a file that nobody listens at, does not.
    if (!AppReachableAtItsName()) {
        const int probe = UnixSocket::Connect(__path, true);
        if (probe < 0 && errno == EAGAIN) return;  // a listener whose queue is full: not told apart
        PeerProcess listener;
        const bool instance = probe >= 0 && PeerProcess::OfSocket(probe, listener) &&
                              PeerProcess::IsProgram(listener.Pid(), "/proc/self/exe", __appId);
        if (probe >= 0) ::close(probe);
        if (instance) {
            AppUnreachableByItsUser();
            return;
        }
    }
    if (__takenBack >= kMaxTakeBacks) {
        StandDown();
        return;
    }
    ++__takenBack;
    AppLogException("UiDriverServer: %s was taken by another process: taken back", __path.c_str());
    EventLoop::Main().RemoveFd(__listenWatch);
    ::close(__listenFd);
    __listenFd = -1;
    __listenWatch = 0;
    Listen();  // replaces what is at the name; connected clients keep their connections
}

void UiDriverServer::StandDown() {
    AppLogException(
        "UiDriverServer: %s was taken again after %d take-backs: this instance leaves it (its driver stops)",
        __path.c_str(), kMaxTakeBacks);
    if (__nameWatch != 0) EventLoop::Main().RemoveFd(__nameWatch);
    if (__lookTimer != 0) EventLoop::Main().CancelTimer(__lookTimer);
    EventLoop::Main().RemoveFd(__listenWatch);
    ::close(__listenFd);
    __listenFd = -1;
    __listenWatch = __nameWatch = __lookTimer = 0;
    __name.Stop();  // what is at the name now is the taker's: left as it is
    // Connected clients keep their connections. A program that its callers cannot reach either
    // has nobody left to serve: it ends once it has handed on what it took.
    if (!AppReachableAtItsName()) AppUnreachableByItsUser();
}

void UiDriverServer::Accept() {
    for (;;) {
        const int fd = ::accept4(__listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        std::unique_ptr<Client> client(new Client());
        ucred cred{};
        socklen_t len = sizeof cred;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
            ::close(fd);  // only the device's own user drives the UI
            continue;
        }
        // A bounded number of connections: the one that has waited longest for a request gives
        // way (never one whose request is being answered), so that connections another process
        // holds open neither keep the device tool out nor take the program's descriptors.
        if (__clients.size() >= kMaxClients && !MakeRoom()) {
            ::close(fd);
            continue;
        }
        // Who connected is read first. Its /proc directory is kept for the looks at each request:
        // it names this process alone.
        client->procDir = ::open(("/proc/" + std::to_string(cred.pid)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (client->procDir < 0 || !PeerProcess::OfProcessDir(client->procDir, cred.pid, client->connected)) {
            ::close(fd);  // a process that cannot be read
            continue;
        }
        // The server proves itself before its client writes (UnixSocket::Exchange): bytes already
        // there were written before their writer read the greeting, perhaps before it ran the
        // image just read (the kernel keeps who wrote them, not what that process was then).
        if (UnixSocket::BytesWaiting(fd)) {
            const char* const error = "a request written before the greeting";
            AppLogException("UiDriverServer: a request refused: %s", error);
            SendAll(fd, nlohmann::json{{"ok", false}, {"error", error}}.dump() + "\n");
            ::close(fd);
            continue;
        }
        (void)!::send(fd, __greeting.data(), __greeting.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        client->fd = fd;
        client->admitted = ++__admitted;
        Client& ref = *client;
        __clients[fd] = std::move(client);
        Watch(ref);
    }
}

bool UiDriverServer::MakeRoom() {
    const Client* pOldest = nullptr;
    for (const auto& entry : __clients)
        if (entry.second->watch != 0 && (pOldest == nullptr || entry.second->admitted < pOldest->admitted))
            pOldest = entry.second.get();
    if (pOldest == nullptr) return false;
    Close(pOldest->fd);
    return true;
}

bool UiDriverServer::FromDeviceTool(const Client& client) {
    PeerProcess now;
    return client.connected.LookAgain(client.procDir, now) && client.connected.SameImage(now) && now.IsDeviceTool();
}

void UiDriverServer::Refuse(int fd, const char* error) {
    AppLogException("UiDriverServer: a request refused: %s", error);
    SendAll(fd, nlohmann::json{{"ok", false}, {"error", error}}.dump() + "\n");
    Close(fd);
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
        pid_t writer = 0;
        const ssize_t n = UnixSocket::Receive(fd, buf, sizeof buf, 0, writer);
        if (n > 0 && writer != pClient->connected.Pid()) {
            // Written by a process other than the one that connected (one that holds the
            // connection): nothing of it is taken.
            Refuse(fd, "a request written by a process other than the one that connected");
            return;
        }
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
        if (!FromDeviceTool(*pClient)) {
            Refuse(fd, "only the device tool drives the UI");
            return;
        }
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
