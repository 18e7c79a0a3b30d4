#pragma once
// A lock of a device file held by the test as another process would hold it (flock, exclusive),
// for as long as the object lives. The programs wait for such a lock a bounded time on the
// device's test clock; while the lock is held, a helper thread moves that clock forward
// whenever a process has the lock file open besides this holder (one that waits for the lock:
// inotify reports each open and close of the file), so a waiter's bound passes without the test
// waiting on the wall clock, and the clock stands still otherwise. Given a budget, the helper
// moves the clock that far in all and no further: a road that waits for the lock longer than
// that is left waiting until the lock is released.
//
// Header only: it stands on the platform's device (Sim/TestClock.h).
#include <Sim/TestClock.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace VarnekTest {

class HeldLock {
public:
    static constexpr std::int64_t kStepMs = 500;

    // budgetMs < 0: no limit.
    explicit HeldLock(const std::string& path, std::int64_t budgetMs = -1) : __budgetMs(budgetMs) {
        __fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        __held = __fd >= 0 && ::flock(__fd, LOCK_EX) == 0;
        __watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (__held && __watch >= 0 && ::inotify_add_watch(__watch, path.c_str(), IN_OPEN | IN_CLOSE) >= 0)
            __mover = std::thread([this] { Move(); });
        else
            __held = false;
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return __held; }
    // How often the clock was moved for a waiter.
    int WaitsSeen() const { return __waitsSeen; }
    void Release() {
        __stop = true;
        if (__mover.joinable()) __mover.join();
        if (__watch >= 0) ::close(__watch);
        if (__fd >= 0) ::close(__fd);
        __watch = __fd = -1;
        __held = false;
    }

private:
    void Move() {
        int open = 0;           // descriptors of the lock file others hold now
        bool keptOpen = false;  // open at the last look
        while (!__stop) {
            pollfd p{__watch, POLLIN, 0};
            ::poll(&p, 1, 20);
            alignas(inotify_event) char buffer[4096];
            ssize_t n;
            bool closed = false;
            while ((n = ::read(__watch, buffer, sizeof buffer)) > 0) {
                for (char* at = buffer; at < buffer + n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    if ((event->mask & IN_OPEN) != 0) ++open;
                    if ((event->mask & IN_CLOSE) != 0) {
                        closed = true;
                        if (open > 0) --open;
                    }
                    at += sizeof(inotify_event) + event->len;
                }
            }
            // A waiter keeps the file open from one look to the next; a try that gives up at
            // once opens and closes it in between, and moves nothing.
            const bool waiting = keptOpen && open > 0 && !closed;
            keptOpen = open > 0;
            if (waiting && (__budgetMs < 0 || __movedMs + kStepMs <= __budgetMs)) {
                ++__waitsSeen;
                __movedMs += kStepMs;
                Sim::TestClock::Advance(kStepMs);
            }
        }
    }

    const std::int64_t __budgetMs;
    std::int64_t __movedMs = 0;
    int __fd = -1;
    int __watch = -1;
    bool __held = false;
    std::atomic<bool> __stop{false};
    std::atomic<int> __waitsSeen{0};
    std::thread __mover;
};

}  // namespace VarnekTest
