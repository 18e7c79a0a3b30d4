#include "AppEndpoint.h"

#include "PackageTable.h"
#include "Wire.h"

#include <Sim/AtomicFile.h>
#include <Sim/Descriptor.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/PeerProcess.h>
#include <Sim/UnixSocket.h>
#include <Tizen/Base/Log.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace Sim {

namespace {

// The app id the peer may speak for: the claimed one when the peer process is that app's
// installed program (PeerProcess::IsProgram), otherwise none.
std::string VerifiedCaller(const PeerProcess& peer, const PackageTable& table, const std::string& claimed) {
    if (claimed.empty()) return std::string();
    const PackageEntry* entry = table.FindApp(claimed);
    if (entry == nullptr || !peer.IsProgram(entry->executable.c_str(), claimed)) return std::string();
    return claimed;
}

// Whether a connection waits in the listening socket's queue to be accepted.
bool ConnectionWaits(int listenFd) {
    if (listenFd < 0) return false;
    pollfd p{listenFd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

std::string Text(const nlohmann::json& frame, const char* key) { return Wire::Text(frame, key); }

}  // namespace

AppEndpoint& AppEndpoint::Instance() {
    static AppEndpoint* instance = new AppEndpoint();  // outlives static destruction
    return *instance;
}

bool AppEndpoint::Start(const std::string& appId, int launchFd) {
    Descriptor launch(launchFd);  // handed to the helper thread once listening
    std::lock_guard<std::mutex> lock(__mutex);
    if (__listenFd >= 0) return appId == __appId;
    const std::string root = Device::Root();
    if (root.empty() || !Wire::IsSafeName(appId)) return false;
    ::mkdir(Wire::RunDir(root).c_str(), 0700);
    const std::string path = Wire::SocketPath(root, appId);
    // Another live instance keeps its socket: this one does not take it over. Any other process
    // listening there (run/ is open to every application) does not keep the app out: the name
    // is taken back, and callers, who send only to the app's program, find this instance.
    bool listening = false;
    if (IsInstance(root, appId, listening)) return false;
    if (listening)
        AppLogException(
            "AppEndpoint: the name of %s.sock was held by a process that is not the app's program: taken back",
            appId.c_str());
    std::string providerFrame;
    if (!Wire::EncodeFrame(Wire::ProviderFrame(appId), providerFrame)) return false;
    struct stat bound {};
    const int fd = Wire::Listen(path, &bound);
    if (fd < 0) {
        AppLogException("AppEndpoint: cannot listen at %s.sock (%s)", appId.c_str(), std::strerror(errno));
        return false;
    }
    __boundDevice = bound.st_dev;
    __boundInode = bound.st_ino;
    __listenFd = fd;
    __root = root;
    __appId = appId;
    __providerFrame = providerFrame;
    __ports.clear();
    ::unlink(Wire::PortsPath(root, appId).c_str());
    __launchUnread = launch.Get() >= 0;
    __acceptThread = std::thread(&AppEndpoint::AcceptLoop, this, fd, root, appId, launch.Get());
    launch.Release();
    return true;
}

void AppEndpoint::SetNameGoneHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(__mutex);
    __onNameGone = std::move(handler);
}

int AppEndpoint::UndeliveredRequestCount() const {
    std::lock_guard<std::mutex> lock(__mutex);
    return static_cast<int>(__requests.size()) + __taking + (__launchUnread ? 1 : 0);
}

int AppEndpoint::OpenRequestCount() const {
    std::lock_guard<std::mutex> lock(__mutex);
    return static_cast<int>(__openRequests.size()) + __taking + (__launchUnread ? 1 : 0);
}

void AppEndpoint::NoticeNameGone() {
    std::string appId;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        if (__listenFd < 0 || __socketRemoved || __boundInode == 0) return;
        // Gone: nothing at the name, or another socket (or file) there. A look that fails
        // otherwise tells nothing.
        struct stat now {};
        if (::lstat(Wire::SocketPath(__root, __appId).c_str(), &now) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) return;
        } else if (now.st_dev == __boundDevice && now.st_ino == __boundInode) {
            return;
        }
        __socketRemoved = true;
        __nameGone = true;
        appId = __appId;
    }
    AppLogException(
        "AppEndpoint: run/%s.sock no longer names this instance's socket: it takes nothing more and ends once it has "
        "answered what it took",
        appId.c_str());
    PostNameGone();
}

void AppEndpoint::LaunchRead() {
    bool nameGone;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        __launchUnread = false;
        nameGone = __nameGone;
    }
    if (nameGone) PostNameGone();
}

void AppEndpoint::PostNameGone() {
    EventLoop::Main().Post([this] {
        std::function<void()> handler;
        {
            std::lock_guard<std::mutex> lock(__mutex);
            if (__nameGone) handler = __onNameGone;
        }
        if (handler) handler();
    });
}

void AppEndpoint::Stop() {
    int fd;
    std::map<int, int> open;
    std::string root, appId;
    bool removed;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        fd = __listenFd;
        if (fd < 0) return;
        __listenFd = -1;
        root = __root;
        appId = __appId;
        removed = __socketRemoved;
    }
    ::shutdown(fd, SHUT_RDWR);  // wakes the helper thread
    // It ends the connections it still reads before it leaves.
    if (__acceptThread.joinable()) __acceptThread.join();
    {
        std::lock_guard<std::mutex> lock(__mutex);
        open.swap(__openRequests);
        __clients.clear();
        __requests.clear();
        __messages.clear();
        __ports.clear();
        __hold = false;
    }
    ::close(fd);
    // Once CloseWhenIdle has taken the names away, or another instance has bound its own
    // socket there, they belong to that instance.
    if (!removed && NamesOwnSocket(root, appId)) {
        ::unlink(Wire::SocketPath(root, appId).c_str());
        ::unlink(Wire::PortsPath(root, appId).c_str());
    }
    for (const auto& request : open)
        if (request.second >= 0) ::close(request.second);
    std::lock_guard<std::mutex> lock(__mutex);
    __appId.clear();
    __socketRemoved = false;
    __nameGone = false;
    __launchUnread = false;
    __boundDevice = __boundInode = 0;
}

bool AppEndpoint::IsInstance(const std::string& root, const std::string& appId, bool& listening) {
    PackageTable table;
    table.Load(root);
    const PackageEntry* entry = table.FindApp(appId);
    // The app's installed program, or (an app id that is not installed) this program, proven by
    // its provider frame as a caller reads it.
    std::vector<std::string> programs = {"/proc/self/exe"};
    if (entry != nullptr) programs.push_back(entry->executable);
    pid_t provider = 0;
    bool silent = false;
    const int fd = Wire::ConnectProvider(Wire::SocketPath(root, appId), appId, programs, kFirstFrameTimeoutMs + 1000,
                                         provider, listening, silent);
    // A listener running the program that does not prove itself in that time is kept: an
    // instance whose accept waits may be busy, and two instances never serve beside each other.
    if (fd < 0) return silent;
    ::close(fd);
    for (const std::string& program : programs)
        if (PeerProcess::IsProgram(provider, program.c_str(), appId)) return true;
    return false;
}

bool AppEndpoint::NamesOwnSocket(const std::string& root, const std::string& appId) const {
    struct stat now {};
    return __boundInode != 0 && ::lstat(Wire::SocketPath(root, appId).c_str(), &now) == 0 &&
           now.st_dev == __boundDevice && now.st_ino == __boundInode;
}

void AppEndpoint::WaitConnectionsServed(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(__mutex);
    // A connection in the listening queue is accepted at once by the helper thread, which
    // then counts it as served; the short waits look at the queue again.
    while ((__serving > 0 || ConnectionWaits(__listenFd)) && std::chrono::steady_clock::now() < deadline)
        __served.wait_for(lock, std::chrono::milliseconds(2));
}

bool AppEndpoint::CloseWhenIdle() {
    bool queued;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        if (__listenFd < 0) return true;
        queued = !__requests.empty() || __taking > 0;
        if (!queued && !__socketRemoved) {
            // No new caller finds this instance from now on (one that comes starts a new
            // instance); every connection made before is still read to its end below, and
            // a request among them is left untaken (ServeFrame). Names that another instance
            // has bound since are its own.
            if (NamesOwnSocket(__root, __appId)) {
                ::unlink(Wire::SocketPath(__root, __appId).c_str());
                ::unlink(Wire::PortsPath(__root, __appId).c_str());
            }
            __socketRemoved = true;
        }
    }
    if (!queued) {
        // A silent connection holds the end for its deadline at most.
        WaitConnectionsServed(kFirstFrameTimeoutMs + 1000);
        std::lock_guard<std::mutex> lock(__mutex);
        queued = !__requests.empty();
    }
    if (queued) {
        HoldRequests(false);  // delivered on the main loop
        return false;
    }
    Stop();
    return true;
}

bool AppEndpoint::IsStarted() const {
    std::lock_guard<std::mutex> lock(__mutex);
    return __listenFd >= 0;
}

std::string AppEndpoint::AppId() const {
    std::lock_guard<std::mutex> lock(__mutex);
    return __appId;
}

result AppEndpoint::AddPort(const std::string& name, std::string* pError) {
    if (name.empty() || name.find_first_of("\r\n") != std::string::npos) return E_INVALID_ARG;
    std::lock_guard<std::mutex> lock(__mutex);
    if (__listenFd < 0) return E_INVALID_STATE;
    if (!__ports.insert(name).second) return E_SUCCESS;
    result r = WritePorts(pError);
    if (r != E_SUCCESS) __ports.erase(name);  // not listed, so not reachable
    return r;
}

result AppEndpoint::WritePorts(std::string* pError) {
    std::string text;
    for (const std::string& port : __ports) text.append(port).append("\n");
    return AtomicFile::Write(Wire::PortsPath(__root, __appId), text, 0644, pError);
}

void AppEndpoint::HoldRequests(bool hold) {
    {
        std::lock_guard<std::mutex> lock(__mutex);
        __hold = hold;
    }
    if (!hold) PostDrain();
}

bool AppEndpoint::TakeRequest(IncomingRequest& out, int timeoutMs) {
    std::unique_lock<std::mutex> lock(__mutex);
    if (!__arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !__requests.empty(); }))
        return false;
    out = std::move(__requests.front());
    __requests.pop_front();
    return true;
}

IncomingRequest AppEndpoint::MakeLocalRequest(const std::string& operation) {
    std::lock_guard<std::mutex> lock(__mutex);
    IncomingRequest request;
    request.requestId = __nextRequestId++;
    request.operation = operation;
    request.extra = nullptr;
    __openRequests[request.requestId] = -1;
    __clients[request.requestId] = Client();
    return request;
}

void AppEndpoint::SetRequestHandler(std::function<void(const IncomingRequest&)> handler) {
    std::lock_guard<std::mutex> lock(__mutex);
    __onRequest = std::move(handler);
}

void AppEndpoint::SetMessageHandler(std::function<void(const IncomingMessage&)> handler) {
    std::lock_guard<std::mutex> lock(__mutex);
    __onMessage = std::move(handler);
}

result AppEndpoint::SendResult(int requestId, int appCtrlResult, const nlohmann::json& extra) {
    int fd;
    bool nameGone;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        auto it = __openRequests.find(requestId);
        if (it == __openRequests.end()) return E_OBJ_NOT_FOUND;
        fd = it->second;
        __openRequests.erase(it);
        __clients.erase(requestId);
        nameGone = __nameGone;
    }
    if (fd >= 0) {
        Wire::WriteFrame(fd, {{"kind", "result"}, {"result", appCtrlResult}, {"extra", extra}});
        ::close(fd);
    }
    if (nameGone) PostNameGone();
    return E_SUCCESS;
}

int AppEndpoint::WaitingCallerCount() const {
    std::lock_guard<std::mutex> lock(__mutex);
    int count = 0;
    for (const auto& entry : __openRequests) count += entry.second >= 0 ? 1 : 0;
    return count;
}

bool AppEndpoint::CallerGone(int requestId) const {
    std::lock_guard<std::mutex> lock(__mutex);
    const auto client = __clients.find(requestId);
    if (client != __clients.end() && client->second.gone) return true;
    const auto open = __openRequests.find(requestId);
    if (open == __openRequests.end() || open->second < 0) return false;
    // A hang-up: the caller has closed its connection (one that only ended its sending, and
    // still reads, hears its answer).
    pollfd p{open->second, 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int AppEndpoint::QueuedRequestCount() const {
    std::lock_guard<std::mutex> lock(__mutex);
    return static_cast<int>(__requests.size());
}

void AppEndpoint::DropRequest(int requestId) {
    int fd = -1;
    bool nameGone;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        auto it = __openRequests.find(requestId);
        if (it == __openRequests.end()) return;
        fd = it->second;
        __openRequests.erase(it);
        __clients.erase(requestId);
        nameGone = __nameGone;
    }
    if (fd >= 0) ::close(fd);
    if (nameGone) PostNameGone();
}

bool AppEndpoint::GetClientAppId(int requestId, std::string& out) const {
    std::lock_guard<std::mutex> lock(__mutex);
    auto it = __clients.find(requestId);
    if (it == __clients.end()) return false;
    out = it->second.appId;
    return true;
}

bool AppEndpoint::GetCallerKey(int requestId, std::string& out) const {
    std::lock_guard<std::mutex> lock(__mutex);
    auto it = __clients.find(requestId);
    if (it == __clients.end()) return false;
    out = it->second.key;
    return true;
}

std::string AppEndpoint::CallerKey(const std::string& verifiedAppId, const PeerProcess& peer) {
    if (!verifiedAppId.empty()) return "app:" + verifiedAppId;
    return "process:" + std::to_string(peer.Pid()) + ":" + std::to_string(peer.StartTime());
}

struct AppEndpoint::Reading {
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

AppEndpoint::Arrival AppEndpoint::ReadArrived(Reading& connection, std::list<Reading>& reading, nlohmann::json& frame,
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
            if (length > kSmallFrame && connection.held == 0 && !RoomForLarge(connection, length, reading)) {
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

bool AppEndpoint::WhichLargeFramesGiveWay(const std::vector<LargeFrame>& held, const LargeFrame& incoming,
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

bool AppEndpoint::RoomForLarge(Reading& connection, std::size_t length, std::list<Reading>& reading) {
    std::vector<LargeFrame> held;
    std::vector<Reading*> holders;
    for (Reading& other : reading) {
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

void AppEndpoint::EndGivenWay(std::list<Reading>& reading, const std::string& root, const std::string& appId) {
    for (auto it = reading.begin(); it != reading.end();) {
        if (!it->givesWay) {
            ++it;
            continue;
        }
        Judge(*it, nullptr, std::string(), root, appId);
        it = reading.erase(it);
    }
}

void AppEndpoint::AcceptLoop(int listenFd, std::string root, std::string appId, int launchFd) {
    using Clock = std::chrono::steady_clock;
    // Accepting never blocks: the loop takes what poll reports waiting, and learns of the
    // socket's shutdown (Stop) from poll too.
    const int flags = ::fcntl(listenFd, F_GETFL);
    if (flags >= 0) ::fcntl(listenFd, F_SETFL, flags | O_NONBLOCK);
    std::list<Reading> reading;  // oldest first
    std::vector<pollfd> polled;
    Clock::time_point acceptPausedUntil;  // out of descriptors: accepting rests until then
    const auto nameCheckEvery = std::chrono::milliseconds(kNameCheckMs);
    Clock::time_point nameCheckAt = Clock::now() + nameCheckEvery;
    if (launchFd >= 0) {
        try {
            Admit(launchFd, true, reading);
        } catch (const std::exception& e) {
            // Out of memory, say: the launcher hears the connection end untaken.
            AppLogException("AppEndpoint: the launch's connection: %s", e.what());
            ::close(launchFd);
            {
                std::lock_guard<std::mutex> lock(__mutex);
                --__serving;
            }
            __served.notify_all();
            LaunchRead();
        }
    }
    for (bool listening = true; listening;) {
        try {
            const Clock::time_point now = Clock::now();
            if (now >= nameCheckAt) {
                nameCheckAt = now + nameCheckEvery;
                NoticeNameGone();
            }
            const bool accepting = now >= acceptPausedUntil;
            Clock::time_point wakeAt = std::min(accepting ? Clock::time_point::max() : acceptPausedUntil, nameCheckAt);
            polled.clear();
            polled.push_back({accepting ? listenFd : -1, POLLIN, 0});
            for (const Reading& connection : reading) {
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
                continue;
            }
            // A turn that fails halfway (out of memory, say), as a test makes one.
            if (TakeInjectedFailure("AppEndpoint::AcceptLoop") != E_SUCCESS) throw std::bad_alloc();
            // First frames that have arrived (in part or whole), and connections past their time.
            const Clock::time_point after = Clock::now();
            std::size_t index = 1;
            for (auto it = reading.begin(); it != reading.end(); ++index) {
                nlohmann::json hello;
                std::string refusal;
                Arrival arrival = Arrival::Incomplete;
                if (polled[index].revents != 0 && !it->givesWay) arrival = ReadArrived(*it, reading, hello, refusal);
                if (arrival != Arrival::Incomplete || after >= it->deadline) {
                    Judge(*it, arrival == Arrival::Complete ? &hello : nullptr, refusal, root, appId);
                    it = reading.erase(it);
                } else {
                    ++it;
                }
            }
            EndGivenWay(reading, root, appId);
            const short listenEvents = polled[0].revents;
            if ((listenEvents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                listening = false;  // shut down
            else if ((listenEvents & POLLIN) != 0)
                listening = AcceptWaiting(listenFd, root, appId, reading, acceptPausedUntil);
        } catch (const std::exception& e) {
            // Nothing a caller does ends the program from here: the loop goes on.
            AppLogException("AppEndpoint: accepting: %s", e.what());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Connections still being read end now.
    for (Reading& connection : reading) Judge(connection, nullptr, std::string(), root, appId);
}

bool AppEndpoint::AcceptWaiting(int listenFd, const std::string& root, const std::string& appId,
                                std::list<Reading>& reading, std::chrono::steady_clock::time_point& pausedUntil) {
    for (;;) {
        if (reading.size() >= kMaxPendingConnections) {
            // What has arrived is read first: a connection whose frame is there is served.
            ReadAllArrived(reading, root, appId);
            std::chrono::steady_clock::time_point until;
            // Way is given to a connection that waits, never ahead of one.
            if (reading.size() >= kMaxPendingConnections && !ConnectionWaits(listenFd)) return true;
            if (reading.size() >= kMaxPendingConnections && !GiveWay(reading, root, appId, until)) {
                // None may give way yet: the next callers stay queued until one may.
                pausedUntil = until;
                return true;
            }
        }
        int fd;
        {
            // Taken from the queue and counted in one step: WaitConnectionsServed never sees
            // a connection in neither place.
            std::lock_guard<std::mutex> lock(__mutex);
            fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) ++__serving;
        }
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors or memory: the caller stays queued; try again shortly.
                pausedUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
                return true;
            }
            return false;  // shut down
        }
        Admit(fd, false, reading);
    }
}

void AppEndpoint::Admit(int fd, bool launch, std::list<Reading>& reading) {
    if (launch) {
        std::lock_guard<std::mutex> lock(__mutex);
        ++__serving;  // an accepted connection is counted as it is taken from the queue
    }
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
    if (!launch) (void)!::send(fd, __providerFrame.data(), __providerFrame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    connection.acceptedAt = std::chrono::steady_clock::now();
    connection.deadline = connection.acceptedAt + std::chrono::milliseconds(kFirstFrameTimeoutMs);
    if (connection.atAccept) {
        connection.peer = std::to_string(peer.Pid()) + ":" + std::to_string(peer.StartTime());
        connection.retry = GaveWayLately(connection.peer);
    }
    reading.push_back(std::move(connection));
}

void AppEndpoint::ReadAllArrived(std::list<Reading>& reading, const std::string& root, const std::string& appId) {
    for (auto it = reading.begin(); it != reading.end();) {
        nlohmann::json hello;
        std::string refusal;
        const Arrival arrival = it->givesWay ? Arrival::Incomplete : ReadArrived(*it, reading, hello, refusal);
        if (arrival == Arrival::Incomplete) {
            ++it;
            continue;
        }
        Judge(*it, arrival == Arrival::Complete ? &hello : nullptr, refusal, root, appId);
        it = reading.erase(it);
    }
    EndGivenWay(reading, root, appId);
}

int AppEndpoint::WhichGivesWay(const std::vector<PendingConnection>& pending, std::chrono::steady_clock::time_point now,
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

bool AppEndpoint::GiveWay(std::list<Reading>& reading, const std::string& root, const std::string& appId,
                          std::chrono::steady_clock::time_point& until) {
    std::vector<PendingConnection> pending;
    for (const Reading& connection : reading)
        pending.push_back({connection.atAccept != nullptr, connection.peer, connection.retry, connection.acceptedAt});
    const int index = WhichGivesWay(pending, std::chrono::steady_clock::now(), until);
    if (index < 0) return false;
    const auto out = std::next(reading.begin(), index);
    if (out->atAccept) RememberGaveWay(out->peer);
    Judge(*out, nullptr, std::string(), root, appId);
    reading.erase(out);
    return true;
}

bool AppEndpoint::GaveWayLately(const std::string& peer) {
    const auto it = __gaveWay.find(peer);
    return it != __gaveWay.end() && std::chrono::steady_clock::now() < it->second;
}

void AppEndpoint::RememberGaveWay(const std::string& peer) {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = __gaveWay.begin(); it != __gaveWay.end();)
        it = now >= it->second ? __gaveWay.erase(it) : std::next(it);
    if (__gaveWay.size() >= kMaxPendingConnections * 8) __gaveWay.erase(__gaveWay.begin());
    // A caller tries once more as soon as it sees its connection closed.
    __gaveWay[peer] = now + std::chrono::milliseconds(kFirstFrameTimeoutMs);
}

void AppEndpoint::Judge(Reading& connection, const nlohmann::json* pHello, const std::string& refusal,
                        const std::string& root, const std::string& appId) {
    if (pHello != nullptr && pHello->is_object()) {
        try {
            ServeFrame(connection.fd, *pHello, root, appId, connection.atAccept.get(), connection.launch);
        } catch (const std::exception& e) {
            // Out of memory, say: the caller is not served, and the helper thread goes on.
            AppLogException("AppEndpoint: a frame could not be served: %s", e.what());
        }
    } else {
        if (!refusal.empty()) {  // said clearly: a caller learns why nothing reached the program
            AppLogException("AppEndpoint: frame refused: %s", refusal.c_str());
            Wire::WriteFrame(connection.fd, {{"kind", "refused"}});
        }
        ::close(connection.fd);  // a liveness probe, a peer that said nothing useful, or one that gave way
    }
    connection.fd = -1;
    __heldLarge -= connection.held;
    connection.held = 0;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        --__serving;
    }
    __served.notify_all();
    if (connection.launch) LaunchRead();
}

void AppEndpoint::ServeFrame(int fd, const nlohmann::json& hello, const std::string& root, const std::string& appId,
                             const PeerProcess* pAtAccept, bool launch) {
    PackageTable table;
    const bool tableRead = table.Load(root);
    PeerProcess atFrame;
    const char* refusal = RefusalOf(hello, tableRead ? &table : nullptr, appId, pAtAccept, atFrame);
    if (refusal != nullptr) {
        AppLogException("AppEndpoint: frame of pid %d refused: %s", static_cast<int>(atFrame.Pid()), refusal);
        Wire::WriteFrame(fd, {{"kind", "refused"}});
        ::close(fd);
        return;
    }
    const std::string caller = tableRead ? VerifiedCaller(atFrame, table, Text(hello, "caller")) : std::string();
    const std::string kind = Text(hello, "kind");
    if (kind == "request")
        ServeRequest(fd, hello, caller, atFrame, launch);
    else if (kind == "message")
        ServeMessage(fd, hello, caller);
    else
        ::close(fd);
}

const char* AppEndpoint::RefusalOf(const nlohmann::json& hello, const PackageTable* pTable, const std::string& appId,
                                   const PeerProcess* pAtAccept, PeerProcess& atFrame) {
    // The writer of the frame (every byte of it the process that connected: ReadArrived) is
    // that process unchanged: the same image as at the accept, and not driven by a tracer
    // (which could make an installed app's image send what it likes). Its environment is read
    // when the frame names a caller, to tell whether it is that app's installed program.
    const bool claims = !Text(hello, "caller").empty();
    if (pAtAccept == nullptr || !PeerProcess::OfPid(pAtAccept->Pid(), atFrame, claims)) return "unknown peer";
    if (pAtAccept->IsTraced() || atFrame.IsTraced()) return "traced peer";
    if (!pAtAccept->SameImage(atFrame)) return "peer executable changed";
    // Text with NUL would be cut where the program reads it as a string.
    if (Wire::HoldsNul(hello)) return "text holding NUL";
    if (Text(hello, "kind") == "request") {
        // Only what this app declares reaches it, however the frame was made.
        const PackageEntry* self = pTable != nullptr ? pTable->FindApp(appId) : nullptr;
        if (self == nullptr || !self->Declares(Text(hello, "operation"))) return "undeclared operation";
    }
    return nullptr;
}

void AppEndpoint::ServeRequest(int fd, const nlohmann::json& hello, const std::string& caller,
                               const PeerProcess& atFrame, bool launch) {
    IncomingRequest request;
    const bool waits = RequestFromFrame(hello, request);
    request.clientAppId = caller;
    request.callerKey = CallerKey(caller, atFrame);
    bool untaken;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        // Once the socket's name is gone this instance is ending and nobody could reach a
        // screen it opened: the request is closed without its acknowledgement, and the
        // caller's launcher sends it again, to the instance that runs by then (or a new one).
        // The launch that started this instance sends its request here alone.
        untaken = __socketRemoved && !launch;
        if (!untaken) {
            request.requestId = __nextRequestId++;
            __clients[request.requestId] = Client{caller, request.callerKey};
            ++__taking;
        }
    }
    if (untaken) {
        ::close(fd);
        return;
    }
    // The acknowledgement goes out before the request can be answered, so it is
    // always the first frame the caller reads.
    const bool acked = Wire::WriteFrame(fd, {{"kind", "ack"}, {"request_id", request.requestId}});
    int keep = fd;
    if (!waits || !acked) {
        ::close(fd);
        keep = -1;
    }
    {
        std::lock_guard<std::mutex> lock(__mutex);
        __openRequests[request.requestId] = keep;
        if (waits && !acked) __clients[request.requestId].gone = true;
        __requests.push_back(std::move(request));
        --__taking;
    }
    __arrived.notify_all();
    PostDrain();
}

void AppEndpoint::ServeMessage(int fd, const nlohmann::json& hello, const std::string& caller) {
    IncomingMessage message;
    MessageFromFrame(hello, message);
    message.senderAppId = caller;
    bool taken;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        // An ending instance (its socket's name gone) would drop the message at its stop: it
        // refuses it, so that the sender knows it was not taken.
        taken = !__socketRemoved && __ports.count(message.port) > 0;
        if (taken) __messages.push_back(std::move(message));
    }
    Wire::WriteFrame(fd, {{"kind", taken ? "ack" : "refused"}});
    ::close(fd);
    if (taken) PostDrain();
}

bool AppEndpoint::RequestFromFrame(const nlohmann::json& hello, IncomingRequest& out) {
    out.operation = Text(hello, "operation");
    out.hasUri = hello.contains("uri") && hello["uri"].is_string();
    out.hasMime = hello.contains("mime") && hello["mime"].is_string();
    out.uri = Text(hello, "uri");
    out.mime = Text(hello, "mime");
    out.extra = hello.contains("extra") && hello["extra"].is_object() ? hello["extra"] : nlohmann::json();
    const auto listener = hello.find("listener");
    return listener != hello.end() && listener->is_boolean() && listener->get<bool>();
}

void AppEndpoint::MessageFromFrame(const nlohmann::json& hello, IncomingMessage& out) {
    out.senderPort = Text(hello, "from_port");
    out.port = Text(hello, "port");
    out.message =
        hello.contains("message") && hello["message"].is_object() ? hello["message"] : nlohmann::json::object();
}

void AppEndpoint::PostDrain() {
    EventLoop::Main().Post([this] { Drain(); });
}

void AppEndpoint::Drain() {
    std::deque<IncomingMessage> messages;
    IncomingRequest request;
    bool delivering = false;
    std::function<void(const IncomingRequest&)> onRequest;
    std::function<void(const IncomingMessage&)> onMessage;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        messages.swap(__messages);
        if (!__hold && !__requests.empty()) {
            request = std::move(__requests.front());
            __requests.pop_front();
            delivering = true;
        }
        onRequest = __onRequest;
        onMessage = __onMessage;
    }
    for (const IncomingMessage& message : messages)
        if (onMessage) onMessage(message);
    if (!delivering) return;
    // One request a turn: when this one makes the app ask for its end, the loop stops before
    // the next turn and the rest stay queued, to be delivered after the end check (the app
    // then decides its end again), never to a program that has already decided to end.
    if (onRequest)
        onRequest(request);
    else
        DropRequest(request.requestId);  // nobody provides: the caller hears TERMINATED
    bool more, nameGone;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        more = !__hold && !__requests.empty();
        nameGone = __nameGone;
    }
    if (more) PostDrain();
    if (nameGone) PostNameGone();
}

void AppEndpoint::Dispatch(const IncomingRequest& request) {
    std::function<void(const IncomingRequest&)> onRequest;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        onRequest = __onRequest;
    }
    if (onRequest)
        onRequest(request);
    else
        DropRequest(request.requestId);
}

}  // namespace Sim
