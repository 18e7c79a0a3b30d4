#include "MessageSender.h"

#include "Wire.h"

#include <Sim/TestClock.h>
#include <Sim/UnixSocket.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <system_error>
#include <vector>

namespace Sim {

namespace {

std::int64_t MachineMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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
    message.fd = UnixSocket::Connect(Wire::SocketPath(root, appId), true);
    if (message.fd < 0) return false;
    message.testClock = TestClock::IsOn();
    message.deadline = (message.testClock ? TestClock::NowMs() : MachineMs()) + kAckTimeoutMs;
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
        const std::int64_t machineNow = MachineMs();
        for (const Outgoing& message : messages) {
            polled.push_back({message.fd, static_cast<short>(message.sent < message.data.size() ? POLLOUT : POLLIN), 0});
            const int left = message.testClock
                                 ? kTestClockLookMs
                                 : static_cast<int>(std::clamp<std::int64_t>(message.deadline - machineNow, 0, 60000));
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
        const std::int64_t afterMachine = MachineMs();
        std::int64_t afterTest = -1;  // read once a message on the test clock asks for it
        int done = 0;
        std::size_t index = 1;
        for (auto it = messages.begin(); it != messages.end(); ++index) {
            bool finished = Advance(*it, polled[index].revents);
            if (!finished) {
                // A test clock turned off meanwhile (its test has ended) lets every wait on it go.
                if (it->testClock && afterTest < 0)
                    afterTest = TestClock::IsOn() ? TestClock::NowMs() : std::numeric_limits<std::int64_t>::max();
                finished = (it->testClock ? afterTest : afterMachine) >= it->deadline;
            }
            if (finished) {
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
