#include "AppEndpoint.h"

#include "PackageTable.h"
#include "Wire.h"

#include <Sim/AtomicFile.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/PeerProcess.h>
#include <Tizen/Base/Log.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace Sim {

namespace {

constexpr int kFirstFrameTimeoutMs = 3000;

// The app id the peer may speak for: the claimed one when the peer process runs that
// app's installed executable, otherwise none.
std::string VerifiedCaller(const PeerProcess& peer, const std::string& root, const std::string& claimed) {
    if (claimed.empty()) return std::string();
    PackageTable table;
    if (!table.Load(root)) return std::string();
    const PackageEntry* entry = table.FindApp(claimed);
    if (entry == nullptr || !peer.Runs(entry->executable.c_str())) return std::string();
    return claimed;
}

std::string Text(const nlohmann::json& frame, const char* key) { return Wire::Text(frame, key); }

}  // namespace

AppEndpoint& AppEndpoint::Instance() {
    static AppEndpoint* instance = new AppEndpoint();  // outlives static destruction
    return *instance;
}

bool AppEndpoint::Start(const std::string& appId) {
    std::lock_guard<std::mutex> lock(__mutex);
    if (__listenFd >= 0) return appId == __appId;
    const std::string root = Device::Root();
    if (root.empty() || !Wire::IsSafeName(appId)) return false;
    ::mkdir(Wire::RunDir(root).c_str(), 0700);
    // Another live instance keeps its socket: this one does not take it over.
    const int other = Wire::Connect(Wire::SocketPath(root, appId));
    if (other >= 0) {
        ::close(other);
        return false;
    }
    const int fd = Wire::Listen(Wire::SocketPath(root, appId));
    if (fd < 0) return false;
    __listenFd = fd;
    __root = root;
    __appId = appId;
    __ports.clear();
    ::unlink(Wire::PortsPath(root, appId).c_str());
    __acceptThread = std::thread(&AppEndpoint::AcceptLoop, this, fd, root, appId);
    return true;
}

void AppEndpoint::Stop() {
    int fd;
    std::map<int, int> open;
    std::string root, appId;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        fd = __listenFd;
        if (fd < 0) return;
        __listenFd = -1;
        open.swap(__openRequests);
        __requests.clear();
        __messages.clear();
        __ports.clear();
        __hold = false;
        root = __root;
        appId = __appId;
    }
    ::shutdown(fd, SHUT_RDWR);  // wakes the accept
    if (__acceptThread.joinable()) __acceptThread.join();
    ::close(fd);
    ::unlink(Wire::SocketPath(root, appId).c_str());
    ::unlink(Wire::PortsPath(root, appId).c_str());
    for (const auto& request : open)
        if (request.second >= 0) ::close(request.second);
    std::lock_guard<std::mutex> lock(__mutex);
    __appId.clear();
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
    __clients[request.requestId] = std::string();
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
    {
        std::lock_guard<std::mutex> lock(__mutex);
        auto it = __openRequests.find(requestId);
        if (it == __openRequests.end()) return E_OBJ_NOT_FOUND;
        fd = it->second;
        __openRequests.erase(it);
    }
    if (fd >= 0) {
        Wire::WriteFrame(fd, {{"kind", "result"}, {"result", appCtrlResult}, {"extra", extra}});
        ::close(fd);
    }
    return E_SUCCESS;
}

int AppEndpoint::WaitingCallerCount() const {
    std::lock_guard<std::mutex> lock(__mutex);
    int count = 0;
    for (const auto& entry : __openRequests) count += entry.second >= 0 ? 1 : 0;
    return count;
}

void AppEndpoint::DropRequest(int requestId) {
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        auto it = __openRequests.find(requestId);
        if (it == __openRequests.end()) return;
        fd = it->second;
        __openRequests.erase(it);
    }
    if (fd >= 0) ::close(fd);
}

bool AppEndpoint::GetClientAppId(int requestId, std::string& out) const {
    std::lock_guard<std::mutex> lock(__mutex);
    auto it = __clients.find(requestId);
    if (it == __clients.end()) return false;
    out = it->second;
    return true;
}

void AppEndpoint::AcceptLoop(int listenFd, std::string root, std::string /*appId*/) {
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // shut down
        }
        // Who connected, seen as early as possible; the frame is checked against it.
        PeerProcess peer;
        const bool known = PeerProcess::OfSocket(fd, peer);
        Serve(fd, root, known ? &peer : nullptr);
    }
}

void AppEndpoint::Serve(int fd, const std::string& root, const PeerProcess* pAtAccept) {
    nlohmann::json hello;
    bool tooDeep = false;
    if (!Wire::ReadFrame(fd, hello, kFirstFrameTimeoutMs, &tooDeep) || !hello.is_object()) {
        if (tooDeep) {  // said clearly: a caller learns why nothing reached the program
            AppLogException("AppEndpoint: frame refused: nesting deeper than %d levels", Wire::kMaxDepth);
            Wire::WriteFrame(fd, {{"kind", "refused"}});
        }
        ::close(fd);  // a liveness probe, or a peer that said nothing useful
        return;
    }
    // The sender of the frame is the process that connected, unchanged: the same image
    // as at the accept, and not driven by a tracer (which could make an installed app's
    // image send what it likes).
    PeerProcess atFrame;
    const char* refusal = nullptr;
    if (pAtAccept == nullptr || !PeerProcess::OfSocket(fd, atFrame))
        refusal = "unknown peer";
    else if (pAtAccept->IsTraced() || atFrame.IsTraced())
        refusal = "traced peer";
    else if (!pAtAccept->SameImage(atFrame))
        refusal = "peer executable changed";
    // Text with NUL would be cut where the program reads it as a string.
    else if (Wire::HoldsNul(hello))
        refusal = "text holding NUL";
    if (refusal != nullptr) {
        AppLogException("AppEndpoint: frame of pid %d refused: %s", static_cast<int>(atFrame.Pid()), refusal);
        Wire::WriteFrame(fd, {{"kind", "refused"}});
        ::close(fd);
        return;
    }
    const std::string kind = Text(hello, "kind");
    const std::string caller = VerifiedCaller(atFrame, root, Text(hello, "caller"));
    if (kind == "request") {
        IncomingRequest request;
        const bool waits = RequestFromFrame(hello, request);
        request.clientAppId = caller;
        {
            std::lock_guard<std::mutex> lock(__mutex);
            request.requestId = __nextRequestId++;
            __clients[request.requestId] = caller;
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
            __requests.push_back(std::move(request));
        }
        __arrived.notify_all();
        PostDrain();
    } else if (kind == "message") {
        IncomingMessage message;
        MessageFromFrame(hello, message);
        message.senderAppId = caller;
        bool known;
        {
            std::lock_guard<std::mutex> lock(__mutex);
            known = __ports.count(message.port) > 0;
            if (known) __messages.push_back(std::move(message));
        }
        Wire::WriteFrame(fd, {{"kind", known ? "ack" : "refused"}});
        ::close(fd);
        if (known) PostDrain();
    } else {
        ::close(fd);
    }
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
    std::deque<IncomingRequest> requests;
    std::deque<IncomingMessage> messages;
    std::function<void(const IncomingRequest&)> onRequest;
    std::function<void(const IncomingMessage&)> onMessage;
    {
        std::lock_guard<std::mutex> lock(__mutex);
        messages.swap(__messages);
        if (!__hold) requests.swap(__requests);
        onRequest = __onRequest;
        onMessage = __onMessage;
    }
    for (const IncomingMessage& message : messages)
        if (onMessage) onMessage(message);
    for (const IncomingRequest& request : requests) {
        if (onRequest)
            onRequest(request);
        else
            DropRequest(request.requestId);  // nobody provides: the caller hears TERMINATED
    }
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
