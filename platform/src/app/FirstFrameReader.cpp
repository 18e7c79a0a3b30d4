#include "FirstFrameReader.h"

#include "AppEndpoint.h"
#include "Wire.h"

#include <Sim/Faults.h>
#include <Sim/PeerProcess.h>
#include <Sim/SocketNameWatch.h>
#include <Sim/UnixSocket.h>
#include <Tizen/Base/Log.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <thread>
#include <tuple>
#include <utility>

namespace Sim {

struct FirstFrameReader::Reading {
    int fd = -1;
    std::unique_ptr<PeerProcess> atAccept;  // the peer as read at the accept; null when unknown
    std::string peer;                       // its pid and start time; empty when unknown
    bool retry = false;                     // the peer had a connection give way just before
    std::chrono::steady_clock::time_point acceptedAt;
    std::chrono::steady_clock::time_point deadline;
    std::string data;       // what has arrived: the frame's 4-byte head, then its body as it comes
    std::size_t held = 0;   // what it counts in __heldLarge: its announced length when over kSmallFrame
    bool givesWay = false;  // its large frame gave way to another peer's: it is closed unread
    bool launch = false;    // the connection the launcher started this program with
};

FirstFrameReader::FirstFrameReader(AppEndpoint& endpoint, int listenFd, SocketNameWatch& name, const std::string& root,
                                   const std::string& appId, const std::string& providerFrame)
    : __endpoint(endpoint),
      __listenFd(listenFd),
      __name(name),
      __root(root),
      __appId(appId),
      __providerFrame(providerFrame) {}

FirstFrameReader::~FirstFrameReader() = default;

bool FirstFrameReader::ConnectionWaits(int listenFd) {
    if (listenFd < 0) return false;
    pollfd p{listenFd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

void FirstFrameReader::Run(int launchFd) {
    // Accepting never blocks: the loop takes what poll reports waiting, and learns of the
    // socket's shutdown (Stop) from poll too.
    const int flags = ::fcntl(__listenFd, F_GETFL);
    if (flags >= 0) ::fcntl(__listenFd, F_SETFL, flags | O_NONBLOCK);
    if (launchFd >= 0) AdmitLaunch(launchFd);
    std::vector<pollfd> polled;
    // The name is looked at once now (it may have changed before it was watched), then as the
    // watch tells (or every SocketNameWatch::kLookEveryMs without one).
    std::chrono::steady_clock::time_point nameLookAt = std::chrono::steady_clock::now();
    for (bool listening = true; listening;) {
        try {
            Turn(polled, nameLookAt, listening);
        } catch (const std::exception& e) {
            // Nothing a caller does ends the program from here: the loop goes on.
            AppLogException("AppEndpoint: accepting: %s", e.what());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Connections still being read end now.
    for (Reading& connection : __reading) Judge(connection, nullptr, std::string());
    __reading.clear();
}

void FirstFrameReader::AdmitLaunch(int launchFd) {
    try {
        Admit(launchFd, true);
    } catch (const std::exception& e) {
        // Out of memory, say: the launcher hears the connection end untaken.
        AppLogException("AppEndpoint: the launch's connection: %s", e.what());
        __endpoint.Served(launchFd, nullptr, std::string(), __root, __appId, nullptr, true);
    }
}

void FirstFrameReader::Turn(std::vector<pollfd>& polled, std::chrono::steady_clock::time_point& nameLookAt,
                            bool& listening) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    if (now >= nameLookAt) LookAtName(nameLookAt);
    const bool accepting = now >= __acceptPausedUntil;
    Clock::time_point wakeAt = std::min(accepting ? Clock::time_point::max() : __acceptPausedUntil, nameLookAt);
    polled.clear();
    // Once the name has gone no new caller connects (the socket refuses them): the listening
    // socket is then watched for Stop's shutdown alone.
    polled.push_back({accepting ? __listenFd : -1, static_cast<short>(__takingNew ? POLLIN : 0), 0});
    polled.push_back({__name.Fd(), POLLIN, 0});
    for (const Reading& connection : __reading) {
        polled.push_back({connection.fd, POLLIN, 0});
        wakeAt = std::min(wakeAt, connection.deadline);
    }
    int waitMs = -1;
    if (wakeAt != Clock::time_point::max()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count() + 1;
        waitMs = static_cast<int>(std::max<std::int64_t>(0, left));
    }
    if (::poll(polled.data(), polled.size(), waitMs) < 0 && errno != EINTR) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // out of memory: look again shortly
        return;
    }
    // A turn that fails halfway (out of memory, say), as a test makes one.
    if (TakeInjectedFailure("AppEndpoint::AcceptLoop") != E_SUCCESS) throw std::bad_alloc();
    if ((polled[1].revents & POLLIN) != 0 && __name.Changed()) {
        const bool wasTakingNew = __takingNew;
        LookAtName(nameLookAt);
        // The name went and the waiting connections were accepted: the ones being read are no
        // longer those polled, and the next turn polls them all.
        if (__takingNew != wasTakingNew) return;
    }
    ReadPolled(polled);
    const short listenEvents = polled[0].revents;
    if ((listenEvents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        listening = false;  // shut down
    else if ((listenEvents & POLLIN) != 0)
        listening = AcceptWaiting();
}

void FirstFrameReader::LookAtName(std::chrono::steady_clock::time_point& nextLookAt) {
    // With a watch the next look is when it tells a change.
    nextLookAt = __name.Fd() >= 0
                     ? std::chrono::steady_clock::time_point::max()
                     : std::chrono::steady_clock::now() + std::chrono::milliseconds(SocketNameWatch::kLookEveryMs);
    if (!__takingNew || !__endpoint.NoticeNameGone()) return;
    // No new caller connects from now on (whatever comes to hold the name: this socket refuses
    // them, and their launchers start another instance). The connections made before the name
    // went are read, and their requests closed untaken, so that their launchers send them
    // again; none comes after them.
    __takingNew = false;
    ::shutdown(__listenFd, SHUT_RD);
    AcceptWaiting();
}

void FirstFrameReader::ReadPolled(const std::vector<pollfd>& polled) {
    // First frames that have arrived (in part or whole), and connections past their time.
    const std::chrono::steady_clock::time_point after = std::chrono::steady_clock::now();
    std::size_t index = 2;  // after the listening socket and the name's watch
    for (auto it = __reading.begin(); it != __reading.end(); ++index) {
        nlohmann::json hello;
        std::string refusal;
        Arrival arrival = Arrival::Incomplete;
        if (polled[index].revents != 0 && !it->givesWay) arrival = ReadArrived(*it, hello, refusal);
        if (arrival != Arrival::Incomplete || after >= it->deadline) {
            Judge(*it, arrival == Arrival::Complete ? &hello : nullptr, refusal);
            it = __reading.erase(it);
        } else {
            ++it;
        }
    }
    EndGivenWay();
}

bool FirstFrameReader::AcceptWaiting() {
    for (;;) {
        if (__reading.size() >= kMaxPendingConnections) {
            // What has arrived is read first: a connection whose frame is there is served.
            ReadAllArrived();
            std::chrono::steady_clock::time_point until;
            // Way is given to a connection that waits, never ahead of one.
            if (__reading.size() >= kMaxPendingConnections && !ConnectionWaits(__listenFd)) return true;
            if (__reading.size() >= kMaxPendingConnections && !GiveWay(until)) {
                // None may give way yet: the next callers stay queued until one may.
                __acceptPausedUntil = until;
                return true;
            }
        }
        const int fd = __endpoint.AcceptCounted(__listenFd);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors or memory: the caller stays queued; try again shortly.
                __acceptPausedUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
                return true;
            }
            return false;  // shut down
        }
        Admit(fd, false);
    }
}

void FirstFrameReader::Admit(int fd, bool launch) {
    if (launch) __endpoint.CountServing();  // an accepted connection is counted as it is taken
    // Who connected, seen as soon as the connection is there; the frame is checked
    // against it. The accept never waits for a caller's frame.
    Reading connection;
    connection.fd = fd;
    connection.launch = launch;
    PeerProcess peer;
    if (PeerProcess::OfSocket(fd, peer)) connection.atAccept.reset(new PeerProcess(peer));
    // Then the provider proves itself: the caller writes nothing until it has read who wrote
    // this frame (and so learns only once it has been seen). A caller that has gone already
    // is no matter (it is read as any). The launch's connection needs none: its caller
    // started this program itself.
    if (!launch) {
        // Bytes already there were written before their writer could read who provides, and
        // perhaps before it ran the image it runs now (the peer just read): the kernel keeps who
        // wrote them, not what that process was then. Nothing a caller writes before this
        // frame is taken.
        if (UnixSocket::BytesWaiting(fd)) {
            __endpoint.Served(fd, nullptr, "written before the provider frame", __root, __appId, nullptr, false);
            return;
        }
        (void)!::send(fd, __providerFrame.data(), __providerFrame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    connection.acceptedAt = std::chrono::steady_clock::now();
    connection.deadline = connection.acceptedAt + std::chrono::milliseconds(kFirstFrameTimeoutMs);
    if (connection.atAccept) {
        connection.peer = std::to_string(peer.Pid()) + ":" + std::to_string(peer.StartTime());
        connection.retry = GaveWayLately(connection.peer);
    }
    __reading.push_back(std::move(connection));
}

void FirstFrameReader::ReadAllArrived() {
    for (auto it = __reading.begin(); it != __reading.end();) {
        nlohmann::json hello;
        std::string refusal;
        const Arrival arrival = it->givesWay ? Arrival::Incomplete : ReadArrived(*it, hello, refusal);
        if (arrival == Arrival::Incomplete) {
            ++it;
            continue;
        }
        Judge(*it, arrival == Arrival::Complete ? &hello : nullptr, refusal);
        it = __reading.erase(it);
    }
    EndGivenWay();
}

FirstFrameReader::Arrival FirstFrameReader::ReadArrived(Reading& connection, nlohmann::json& frame,
                                                        std::string& refusal) {
    std::string& data = connection.data;
    for (;;) {
        std::size_t want = 4 - std::min<std::size_t>(data.size(), 4);
        if (want == 0) {
            const std::size_t length = Wire::FrameLength(data.data());
            if (length > kMaxFirstFrame) {
                refusal = std::to_string(length) + " bytes announced";
                return Arrival::Refused;
            }
            if (length > kSmallFrame && connection.held == 0 && !RoomForLarge(connection, length)) {
                refusal = std::to_string(length) + " bytes announced while " + std::to_string(__heldLarge) +
                          " are being read";
                return Arrival::Refused;
            }
            want = 4 + length - data.size();
            if (want == 0) break;
        }
        // The body grows as it arrives: a length alone does not make the reader take memory.
        char chunk[64 * 1024];
        pid_t writer = 0;
        const ssize_t n = UnixSocket::Receive(connection.fd, chunk, std::min(sizeof chunk, want), MSG_DONTWAIT, writer);
        if (n == 0) return Arrival::Failed;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? Arrival::Incomplete : Arrival::Failed;
        }
        // Every byte of a caller's frame is its own: written by the process that connected (the
        // kernel's word on each), not by another that holds the connection.
        if (connection.atAccept && writer != connection.atAccept->Pid()) {
            refusal = "written by a process other than the one that connected";
            return Arrival::Refused;
        }
        data.append(chunk, static_cast<std::size_t>(n));
    }
    data.erase(0, 4);
    bool tooDeep = false;
    const bool parsed = Wire::ParseFrame(data, frame, &tooDeep);
    std::string().swap(data);  // the text is not held beside what was made of it
    if (tooDeep) {
        refusal = "nesting deeper than " + std::to_string(Wire::kMaxDepth) + " levels";
        return Arrival::Refused;
    }
    return parsed ? Arrival::Complete : Arrival::Failed;
}

bool FirstFrameReader::WhichLargeFramesGiveWay(const std::vector<LargeFrame>& held, const LargeFrame& incoming,
                                               std::vector<std::size_t>& out) {
    out.clear();
    std::size_t total = 0;
    std::map<std::string, std::size_t> perPeer;  // what each peer that was read holds
    for (const LargeFrame& frame : held) {
        total += frame.length;
        if (frame.known) perPeer[frame.peer] += frame.length;
    }
    if (total + incoming.length <= kMaxHeldBytes) return true;
    // A peer that cannot be read takes nobody's room: its frame would be refused anyway.
    if (!incoming.known) return false;
    const std::size_t claim = perPeer[incoming.peer] + incoming.length;
    auto rank = [&perPeer](const LargeFrame& frame) {
        return std::make_pair(frame.known ? 1 : 0, frame.known ? -static_cast<long long>(perPeer[frame.peer]) : 0);
    };
    std::vector<bool> gone(held.size(), false);
    while (total + incoming.length > kMaxHeldBytes) {
        std::size_t pick = held.size();
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (gone[i] || (held[i].known && held[i].peer == incoming.peer)) continue;
            if (pick == held.size() || rank(held[i]) < rank(held[pick])) pick = i;  // the oldest among equals
        }
        // The holder gives way only while it holds more than the new frame's peer would.
        if (pick == held.size() || (held[pick].known && perPeer[held[pick].peer] <= claim)) {
            out.clear();
            return false;
        }
        gone[pick] = true;
        out.push_back(pick);
        total -= held[pick].length;
        if (held[pick].known) perPeer[held[pick].peer] -= held[pick].length;
    }
    return true;
}

bool FirstFrameReader::RoomForLarge(Reading& connection, std::size_t length) {
    std::vector<LargeFrame> held;
    std::vector<Reading*> holders;
    for (Reading& other : __reading) {
        if (other.held == 0 || &other == &connection) continue;
        held.push_back({other.atAccept != nullptr, other.peer, other.held});
        holders.push_back(&other);
    }
    std::vector<std::size_t> out;
    if (!WhichLargeFramesGiveWay(held, {connection.atAccept != nullptr, connection.peer, length}, out)) return false;
    for (std::size_t index : out) {
        Reading& other = *holders[index];
        __heldLarge -= other.held;
        other.held = 0;
        other.givesWay = true;
        std::string().swap(other.data);  // its bytes go before the new frame's come
    }
    connection.held = length;
    __heldLarge += length;
    return true;
}

void FirstFrameReader::EndGivenWay() {
    for (auto it = __reading.begin(); it != __reading.end();) {
        if (!it->givesWay) {
            ++it;
            continue;
        }
        Judge(*it, nullptr, std::string());
        it = __reading.erase(it);
    }
}

int FirstFrameReader::WhichGivesWay(const std::vector<PendingConnection>& pending,
                                    std::chrono::steady_clock::time_point now,
                                    std::chrono::steady_clock::time_point& until) {
    // A peer that cannot be read goes first (its frame would be refused anyway), then the
    // peer with the most connections waiting, its oldest first; a connection that a peer
    // made after one of its own gave way (its retry) gives way only when all are retries. A
    // connection gives way only once it has had kGiveWayAfterMs for its frame: a caller on a busy
    // machine may take a moment between its connect and its send.
    const auto grace = std::chrono::milliseconds(kGiveWayAfterMs);
    std::map<std::string, int> perPeer;
    for (const PendingConnection& connection : pending) ++perPeer[connection.peer];
    auto rank = [&perPeer](const PendingConnection& connection) {
        return std::make_tuple(connection.known ? 1 : 0, connection.retry ? 1 : 0, -perPeer[connection.peer]);
    };
    int out = -1;
    until = std::chrono::steady_clock::time_point::max();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const PendingConnection& connection = pending[i];
        if (connection.known && now < connection.acceptedAt + grace) {
            until = std::min(until, connection.acceptedAt + grace);
            continue;
        }
        if (out < 0 || rank(connection) < rank(pending[out])) out = static_cast<int>(i);  // the oldest among equals
    }
    return out;
}

bool FirstFrameReader::GiveWay(std::chrono::steady_clock::time_point& until) {
    std::vector<PendingConnection> pending;
    for (const Reading& connection : __reading)
        pending.push_back({connection.atAccept != nullptr, connection.peer, connection.retry, connection.acceptedAt});
    const int index = WhichGivesWay(pending, std::chrono::steady_clock::now(), until);
    if (index < 0) return false;
    const auto out = std::next(__reading.begin(), index);
    if (out->atAccept) RememberGaveWay(out->peer);
    Judge(*out, nullptr, std::string());
    __reading.erase(out);
    return true;
}

bool FirstFrameReader::GaveWayLately(const std::string& peer) {
    const auto it = __gaveWay.find(peer);
    return it != __gaveWay.end() && std::chrono::steady_clock::now() < it->second;
}

void FirstFrameReader::RememberGaveWay(const std::string& peer) {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = __gaveWay.begin(); it != __gaveWay.end();)
        it = now >= it->second ? __gaveWay.erase(it) : std::next(it);
    if (__gaveWay.size() >= kMaxPendingConnections * 8) __gaveWay.erase(__gaveWay.begin());
    // A caller tries once more as soon as it sees its connection closed.
    __gaveWay[peer] = now + std::chrono::milliseconds(kFirstFrameTimeoutMs);
}

void FirstFrameReader::Judge(Reading& connection, const nlohmann::json* pHello, const std::string& refusal) {
    const int fd = connection.fd;
    connection.fd = -1;
    __heldLarge -= connection.held;
    connection.held = 0;
    __endpoint.Served(fd, pHello, refusal, __root, __appId, connection.atAccept.get(), connection.launch);
}

}  // namespace Sim
