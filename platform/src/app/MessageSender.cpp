#include "MessageSender.h"

#include "PackageTable.h"
#include "Wire.h"

#include <Sim/PeerProcess.h>
#include <Sim/UnixSocket.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <vector>

namespace Sim {

namespace {

// How often a message whose time runs on the test clock looks at that clock.
constexpr int kTestClockLookMs = 20;

}  // namespace

MessageSender& MessageSender::Instance() {
    static MessageSender* instance = new MessageSender();  // outlives static destruction
    return *instance;
}

bool MessageSender::Send(const std::string& root, const std::string& appId, const nlohmann::json& frame) {
    if (root.empty() || !Wire::IsSafeName(appId)) return false;
    Outgoing message;
    if (!Wire::EncodeFrame(frame, message.data)) return false;
    // A message goes only to the program installed for appId: whoever listens at the name
    // (run/ is open to every application) is read before the message is handed over.
    PackageTable table;
    table.Load(root);
    const PackageEntry* entry = table.FindApp(appId);
    if (entry == nullptr) return false;
    message.fd = UnixSocket::Connect(Wire::SocketPath(root, appId), true);
    if (message.fd < 0) return false;
    // Another program listening there is passed by at once; the receiver then proves itself by
    // its provider frame before the message is written (Advance).
    if (!PeerProcess::ListenerRuns(message.fd, entry->executable.c_str())) {
        ::close(message.fd);
        return false;
    }
    message.appId = appId;
    message.program = entry->executable;
    message.deadline = WaitDeadline(kAckTimeoutMs);
    {
        std::lock_guard<std::mutex> lock(__mutex);
        if (!__started) {
            __wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
            if (__wakeFd >= 0) {
                try {
                    __helper = std::thread(&MessageSender::Run, this);
                    __started = true;
                } catch (const std::system_error&) {
                    ::close(__wakeFd);
                    __wakeFd = -1;
                }
            }
            if (!__started) {
                ::close(message.fd);
                return false;
            }
        }
        __handedOver.push_back(std::move(message));
        ++__inFlight;
    }
    const std::uint64_t one = 1;
    (void)!::write(__wakeFd, &one, sizeof one);
    return true;
}

void MessageSender::Finish() {
    std::unique_lock<std::mutex> lock(__mutex);
    __changed.wait(lock, [this] { return __inFlight == 0; });
}

bool MessageSender::Advance(Outgoing& message, short revents) {
    if (!message.proven) {
        // The receiver's provider frame first, every byte of it from one process, which must be
        // the installed program; nothing of the message is written to another.
        if ((revents & (POLLIN | POLLERR | POLLHUP)) == 0) return false;
        for (;;) {
            const std::size_t have = message.answer.size();
            if (have >= 4 && Wire::FrameLength(message.answer.data()) > Wire::kMaxProviderFrame) return true;
            const std::size_t want = have < 4 ? 4 - have : 4 + Wire::FrameLength(message.answer.data()) - have;
            if (want == 0) break;
            char buffer[256];
            pid_t writer = 0;
            const ssize_t r =
                UnixSocket::Receive(message.fd, buffer, std::min(sizeof buffer, want), MSG_DONTWAIT, writer);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
            if (r == 0 || writer <= 0 || (message.provider > 0 && writer != message.provider)) return true;
            message.provider = writer;
            message.answer.append(buffer, static_cast<std::size_t>(r));
        }
        nlohmann::json frame;
        if (!Wire::ParseFrame(message.answer.substr(4), frame) || !Wire::IsProviderFrame(frame, message.appId) ||
            !PeerProcess::IsProgram(message.provider, message.program.c_str(), message.appId))
            return true;
        message.proven = true;
        message.answer.clear();
        return false;  // the message goes out when the socket takes it
    }
    if (message.sent < message.data.size()) {
        if ((revents & (POLLOUT | POLLERR | POLLHUP)) == 0) return false;
        for (;;) {
            const ssize_t r = ::send(message.fd, message.data.data() + message.sent, message.data.size() - message.sent,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
            message.sent += static_cast<std::size_t>(r);
            return false;  // the answer is waited for once all is written
        }
    }
    if ((revents & (POLLIN | POLLERR | POLLHUP)) == 0) return false;
    char buffer[256];
    for (;;) {
        const ssize_t r = ::recv(message.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        if (r == 0) return true;  // the receiver closed: it took the message or never will
        message.answer.append(buffer, static_cast<std::size_t>(r));
        // Any whole answer frame ("ack" or "refused") ends the wait.
        if (message.answer.size() >= 4 &&
            message.answer.size() - 4 >= std::min(Wire::FrameLength(message.answer.data()), Wire::kMaxFrame))
            return true;
        if (static_cast<std::size_t>(r) < sizeof buffer) return false;
    }
}

void MessageSender::Run() {
    std::vector<Outgoing> messages;
    std::vector<pollfd> polled;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(__mutex);
            while (!__handedOver.empty()) {
                messages.push_back(std::move(__handedOver.front()));
                __handedOver.pop_front();
            }
        }
        polled.clear();
        polled.push_back({__wakeFd, POLLIN, 0});
        int waitMs = -1;
        for (const Outgoing& message : messages) {
            const bool writing = message.proven && message.sent < message.data.size();
            polled.push_back({message.fd, static_cast<short>(writing ? POLLOUT : POLLIN), 0});
            const std::int64_t machineLeft = message.deadline.MachineMsLeft();
            const int left =
                machineLeft < 0 ? kTestClockLookMs : static_cast<int>(std::min<std::int64_t>(machineLeft, 60000));
            waitMs = waitMs < 0 ? left : std::min(waitMs, left);
        }
        if (::poll(polled.data(), polled.size(), waitMs) < 0 && errno != EINTR) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // out of memory: look again shortly
            continue;
        }
        if ((polled[0].revents & POLLIN) != 0) {
            std::uint64_t count;
            while (::read(__wakeFd, &count, sizeof count) > 0) {}
        }
        int done = 0;
        std::size_t index = 1;
        for (auto it = messages.begin(); it != messages.end(); ++index) {
            if (Advance(*it, polled[index].revents) || it->deadline.Passed()) {
                ::close(it->fd);
                it = messages.erase(it);
                ++done;
            } else {
                ++it;
            }
        }
        if (done > 0) {
            {
                std::lock_guard<std::mutex> lock(__mutex);
                __inFlight -= done;
            }
            __changed.notify_all();
        }
    }
}

}  // namespace Sim
