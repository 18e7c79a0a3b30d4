// The HTTP client's view of libcurl's connections (see _KeptConnections.h).
#include "_KeptConnections.h"

#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>
#include <Tizen/Base/Log.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Tizen { namespace Net { namespace Http {

namespace {

// What a retired connection may still hold unread (a close_notify, an answer nobody asked for)
// is dropped in pieces of this size, at most kMaxDrainPieces of them.
constexpr std::size_t kDrainPieceBytes = 4096;
constexpr int kMaxDrainPieces = 16;

}  // namespace

std::int64_t _KeptConnections::NowMs() {
    // As the platform's bounded waits (Sim/WaitDeadline.h).
    return Sim::TestClock::IsOn() ? Sim::TestClock::NowMs() : Sim::EventLoop::MachineMs();
}

void _KeptConnections::Opened(curl_socket_t s) { __connections[s] = Connection(); }

int _KeptConnections::Closed(curl_socket_t s) {
    __connections.erase(s);
    return ::close(s);
}

void _KeptConnections::Idle(curl_socket_t s, const std::string& origin) {
    auto it = __connections.find(s);
    if (it == __connections.end() || it->second.state == State::kRetired) return;
    it->second.state = State::kIdle;
    it->second.origin = origin;
    it->second.idleSinceMs = NowMs();
}

bool _KeptConnections::TakeForRequest(int localPort) {
    for (auto& entry : __connections) {
        if (LocalPort(entry.first) != localPort) continue;
        const bool kept = entry.second.state != State::kBusy;
        entry.second.state = State::kBusy;
        return kept && PeerClosing(entry.first);
    }
    return false;
}

bool _KeptConnections::RetireUnfit(const std::string& origin, std::int64_t maxIdleMs) {
    const std::int64_t now = NowMs();
    bool retired = false;
    for (auto& entry : __connections) {
        Connection& c = entry.second;
        if (c.origin != origin || c.state != State::kIdle) continue;
        // A clock that went back (a test clock turned on or off meanwhile) says nothing: unfit.
        const std::int64_t idle = now - c.idleSinceMs;
        const bool closing = PeerClosing(entry.first);
        if (idle >= 0 && idle < maxIdleMs && !closing) continue;
        AppLog("HTTP client: a kept connection to %s is not used for a request that cannot be sent again (%s)",
               origin.c_str(), closing ? "its server is closing it" : "idle too long");
        Retire(entry.first);
        c.state = State::kRetired;
        retired = true;
    }
    return retired;
}

long _KeptConnections::AnnouncedTimeout(const std::string& origin) const {
    auto it = __announcedSec.find(origin);
    return it == __announcedSec.end() ? -1 : it->second;
}

bool _KeptConnections::PeerClosing(curl_socket_t s) {
    // Nothing is due on an idle connection: any byte (a close_notify), the end, a reset or an
    // error means its server is done with it.
    pollfd p{s, POLLIN | POLLRDHUP, 0};
    return ::poll(&p, 1, 0) != 0;
}

int _KeptConnections::LocalPort(curl_socket_t s) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return -1;
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return -1;
}

void _KeptConnections::Retire(curl_socket_t s) {
    // Only the reading side: nothing is sent to the server, and libcurl's own look at the
    // connection before it takes it finds the end and closes it.
    ::shutdown(s, SHUT_RD);
    char piece[kDrainPieceBytes];
    for (int i = 0; i < kMaxDrainPieces; ++i) {
        const ssize_t n = ::recv(s, piece, sizeof piece, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        break;
    }
}

}}}  // namespace Tizen::Net::Http
