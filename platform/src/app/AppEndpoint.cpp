#include "AppEndpoint.h"

#include "FirstFrameReader.h"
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
    // is taken back, and callers, who send only to the app's program, find this instance. A
    // program a launch started takes the name whatever holds it: its launcher found no instance
    // there that proved itself (under the app's launch lock).
    bool listening = false;
    if (launch.Get() < 0 && IsInstance(root, appId, listening)) return false;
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
    __name.Start(path, bound);
    __listenFd = fd;
    __root = root;
    __appId = appId;
    __providerFrame = providerFrame;
    __ports.clear();
    ::unlink(Wire::PortsPath(root, appId).c_str());
    __launchUnread = launch.Get() >= 0;
    const int launched = launch.Get();
    __acceptThread = std::thread([this, fd, root, appId, providerFrame, launched] {
        FirstFrameReader(*this, fd, __name, root, appId, providerFrame).Run(launched);
    });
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

bool AppEndpoint::NoticeNameGone() {
    std::string appId;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        if (__nameGone) return true;
        // Gone: nothing at the name, or another socket (or file) there. A look that fails
        // otherwise tells nothing.
        if (__listenFd < 0 || __socketRemoved || !__name.Gone()) return false;
        __socketRemoved = true;
        __nameGone = true;
        appId = __appId;
    }
    AppLogException(
        "AppEndpoint: run/%s.sock no longer names this instance's socket: it takes nothing more and ends once it has "
        "answered what it took",
        appId.c_str());
    PostNameGone();
    return true;
}

bool AppEndpoint::TakesNewCallers() {
    NoticeNameGone();
    std::lock_guard<std::mutex> lock(__mutex);
    return __listenFd >= 0 && !__socketRemoved;
}

void AppEndpoint::NameGoneAgain() {
    if (NoticeNameGone()) PostNameGone();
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
    if (!removed && __name.NamesOwnSocket()) {
        ::unlink(Wire::SocketPath(root, appId).c_str());
        ::unlink(Wire::PortsPath(root, appId).c_str());
    }
    __name.Stop();
    for (const auto& request : open)
        if (request.second >= 0) ::close(request.second);
    std::lock_guard<std::mutex> lock(__mutex);
    __appId.clear();
    __socketRemoved = false;
    __nameGone = false;
    __launchUnread = false;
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
    const int fd = Wire::ConnectProvider(Wire::SocketPath(root, appId), appId, programs, Wire::kProviderFrameMs,
                                         provider, listening, silent);
    // A listener running the program that does not prove itself in that time (a stopped
    // instance, say) is passed by as a stranger is: its name is taken; woken, it finds its name
    // gone and ends.
    if (fd < 0) return false;
    ::close(fd);
    for (const std::string& program : programs)
        if (PeerProcess::IsProgram(provider, program.c_str(), appId)) return true;
    return false;
}

void AppEndpoint::WaitConnectionsServed(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(__mutex);
    // A connection in the listening queue is accepted at once by the helper thread, which
    // then counts it as served; the short waits look at the queue again.
    // (Once the name has gone the socket takes no new connection: what waited was accepted.)
    while ((__serving > 0 || (!__nameGone && FirstFrameReader::ConnectionWaits(__listenFd))) &&
           std::chrono::steady_clock::now() < deadline)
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
            if (__name.NamesOwnSocket()) {
                ::unlink(Wire::SocketPath(__root, __appId).c_str());
                ::unlink(Wire::PortsPath(__root, __appId).c_str());
            }
            __socketRemoved = true;
        }
    }
    if (!queued) {
        // A silent connection holds the end for its deadline at most.
        WaitConnectionsServed(FirstFrameReader::kFirstFrameTimeoutMs + 1000);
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

int AppEndpoint::AcceptCounted(int listenFd) {
    std::lock_guard<std::mutex> lock(__mutex);
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) ++__serving;
    return fd;
}

void AppEndpoint::CountServing() {
    std::lock_guard<std::mutex> lock(__mutex);
    ++__serving;
}

void AppEndpoint::Served(int fd, const nlohmann::json* pHello, const std::string& refusal, const std::string& root,
                         const std::string& appId, const PeerProcess* pAtAccept, bool launch) {
    if (pHello != nullptr && pHello->is_object()) {
        int open = fd;
        try {
            ServeFrame(open, *pHello, root, appId, pAtAccept, launch);
        } catch (const std::exception& e) {
            // Out of memory, say: the caller is refused at once (it does not wait out its bound
            // for an answer that cannot come), and the helper thread goes on.
            AppLogException("AppEndpoint: a frame could not be served: %s: refused", e.what());
        }
        if (open >= 0) {
            try {
                Wire::WriteFrame(open, {{"kind", "refused"}});
            } catch (const std::exception&) {
                // Not even the refusal could be written: the closed connection tells the caller.
            }
            ::close(open);
        }
    } else {
        if (!refusal.empty()) {  // said clearly: a caller learns why nothing reached the program
            AppLogException("AppEndpoint: frame refused: %s", refusal.c_str());
            Wire::WriteFrame(fd, {{"kind", "refused"}});
        }
        ::close(fd);  // a liveness probe, a peer that said nothing useful, or one that gave way
    }
    {
        std::lock_guard<std::mutex> lock(__mutex);
        --__serving;
    }
    __served.notify_all();
    if (launch) LaunchRead();
}

void AppEndpoint::ServeFrame(int& fd, const nlohmann::json& hello, const std::string& root, const std::string& appId,
                             const PeerProcess* pAtAccept, bool launch) {
    if (TakeInjectedFailure("AppEndpoint::ServeFrame") != E_SUCCESS) throw std::bad_alloc();
    PackageTable table;
    const bool tableRead = table.Load(root);
    PeerProcess atFrame;
    const char* refusal = RefusalOf(hello, tableRead ? &table : nullptr, appId, pAtAccept, atFrame);
    if (refusal != nullptr) {
        AppLogException("AppEndpoint: frame of pid %d refused: %s", static_cast<int>(atFrame.Pid()), refusal);
        Wire::WriteFrame(fd, {{"kind", "refused"}});
        ::close(fd);
        fd = -1;
        return;
    }
    const std::string caller = tableRead ? VerifiedCaller(atFrame, table, Text(hello, "caller")) : std::string();
    const std::string kind = Text(hello, "kind");
    if (kind == "request")
        ServeRequest(fd, hello, caller, atFrame, launch);
    else if (kind == "message")
        ServeMessage(fd, hello, caller);
    else {
        ::close(fd);
        fd = -1;
    }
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

void AppEndpoint::ServeRequest(int& fd, const nlohmann::json& hello, const std::string& caller,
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
        fd = -1;
        return;
    }
    // Until the request is queued it is being taken; one that cannot be (a throw) is taken back,
    // and its connection is left to the caller of this function, which refuses it.
    struct Taking {
        AppEndpoint& endpoint;
        const int requestId;
        bool queued = false;
        ~Taking() {
            if (queued) return;
            std::lock_guard<std::mutex> lock(endpoint.__mutex);
            endpoint.__clients.erase(requestId);
            --endpoint.__taking;
        }
    } taking{*this, request.requestId};
    // The acknowledgement goes out before the request can be answered, so it is
    // always the first frame the caller reads.
    const bool acked = Wire::WriteFrame(fd, {{"kind", "ack"}, {"request_id", request.requestId}});
    int keep = fd;
    if (!waits || !acked) {
        ::close(fd);
        fd = keep = -1;
    }
    {
        std::lock_guard<std::mutex> lock(__mutex);
        __openRequests[request.requestId] = keep;
        try {
            __requests.push_back(std::move(request));
        } catch (...) {
            __openRequests.erase(taking.requestId);
            throw;
        }
        if (waits && !acked) __clients[taking.requestId].gone = true;
        --__taking;
        taking.queued = true;
        fd = -1;  // the request's now: answered or closed with it
    }
    __arrived.notify_all();
    PostDrain();
}

void AppEndpoint::ServeMessage(int& fd, const nlohmann::json& hello, const std::string& caller) {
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
    fd = -1;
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
