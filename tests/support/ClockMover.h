#pragma once
// Moves the device's test clock for the programs that wait on it, for as long as the object
// lives: a helper thread moves the clock forward by a step each time a program that waits looks
// at the clock after the clock's last move (a waiting program touches run/test-clock.waiting, or
// for a wait for another program's answer run/test-clock.peer-waiting, before each look,
// Sim/TestClock.h; inotify reports the touches and the clock's moves in
// order), so a waiter's bound passes without the test waiting on the wall clock, and the clock
// stands still otherwise: a single look sees nothing move. A wait of one bound sees the clock
// moved the bound and one step more (its last look, the one that finds the bound passed).
// Given a budget, the helper moves the clock that far in all and no further: a road that waits
// longer than that is left waiting (or the budget is raised: MoveFurther, for a wait that comes
// only later, as when another process takes locks in turn).
//
// Header only: it stands on the platform's device (Sim/TestClock.h).
#include <Sim/TestClock.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

namespace VarnekTest {

class ClockMover {
public:
    static constexpr std::int64_t kStepMs = 500;

    // budgetMs < 0: no limit. what: the waits it moves the clock for (a held lock's, or a wait
    // for another program's answer).
    explicit ClockMover(std::int64_t budgetMs = -1, Sim::TestClock::Wait what = Sim::TestClock::Wait::kLock)
        : __budgetMs(budgetMs), __what(what) {
        if (!WatchWaits()) Stop();
    }
    ~ClockMover() { Stop(); }
    ClockMover(const ClockMover&) = delete;
    ClockMover& operator=(const ClockMover&) = delete;

    // Whether it moves the clock for waiters.
    bool Moving() const { return __mover.joinable(); }
    // How often the clock was moved for a waiter.
    int WaitsSeen() const { return __waitsSeen; }
    // Whether a program has looked at the clock since its last move (one that waits sees every
    // move, and has counted the time it has waited up to there).
    bool LookedSinceLastMove() const { return __lookedSinceMove; }
    // Lets the helper move the clock ms further than its budget so far (a budget of no limit
    // stays so), for the looks at the clock that waiting programs make from now on.
    void MoveFurther(std::int64_t ms) {
        __furtherMs += ms;
        if (__further >= 0) ::eventfd_write(__further, 1);
    }
    void Stop() {
        if (__stop >= 0) ::eventfd_write(__stop, 1);
        if (__mover.joinable()) __mover.join();
        for (int* fd : {&__watch, &__stop, &__further})
            if (*fd >= 0) ::close(*fd);
        __watch = __stop = __further = -1;
    }

private:
    // Makes the file that waiting programs touch and watches it and the clock's moves.
    bool WatchWaits() {
        const std::string waiting = Sim::TestClock::WaitingPath(__what);
        const int made = waiting.empty() ? -1 : ::open(waiting.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (made < 0) return false;
        ::close(made);
        __watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        __stop = ::eventfd(0, EFD_CLOEXEC);
        __further = ::eventfd(0, EFD_CLOEXEC);
        if (__watch < 0 || __stop < 0 || __further < 0) return false;
        const std::string run = waiting.substr(0, waiting.rfind('/'));
        __clockWatch = ::inotify_add_watch(__watch, run.c_str(), IN_MOVED_TO);
        __waitingWatch = ::inotify_add_watch(__watch, waiting.c_str(), IN_ATTRIB);
        if (__clockWatch < 0 || __waitingWatch < 0) return false;
        __mover = std::thread([this] { Move(); });
        return true;
    }
    // Reads the events waiting on the watch: whether a waiter looked at the clock after its last
    // move, given whether one had before them.
    bool ReadLooks(bool looked) {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(__watch, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->wd == __clockWatch && event->len > 0 && std::strcmp(event->name, "test-clock") == 0)
                    looked = false;  // looks before this move are not waits that saw it
                else if ((event->wd == __waitingWatch && (event->mask & IN_ATTRIB) != 0) ||
                         (event->mask & IN_Q_OVERFLOW) != 0)
                    looked = true;  // (events lost: taken for a look)
                at += sizeof(inotify_event) + event->len;
            }
        }
        return looked;
    }
    void Move() {
        bool looked = false;  // a waiter looked at the clock after its last move
        for (;;) {
            pollfd p[3] = {{__watch, POLLIN, 0}, {__stop, POLLIN, 0}, {__further, POLLIN, 0}};
            if (::poll(p, 3, -1) < 0 && errno != EINTR) return;
            if ((p[1].revents & POLLIN) != 0) return;
            if ((p[2].revents & POLLIN) != 0) {
                eventfd_t count = 0;
                ::eventfd_read(__further, &count);
                // Looks made before the budget was raised were at another wait, or at this one
                // before the road came to it: they move nothing.
                ReadLooks(false);
                looked = __lookedSinceMove = false;
                if (__budgetMs >= 0) __budgetMs += __furtherMs.exchange(0);
                continue;
            }
            looked = ReadLooks(looked);
            if (looked && (__budgetMs < 0 || __movedMs + kStepMs <= __budgetMs)) {
                __lookedSinceMove = false;
                __movedMs += kStepMs;
                Sim::TestClock::Advance(kStepMs);
                ++__waitsSeen;
                looked = false;
            }
            __lookedSinceMove = looked;
        }
    }

    std::int64_t __budgetMs;  // the helper thread's once it runs
    std::atomic<std::int64_t> __furtherMs{0};
    const Sim::TestClock::Wait __what;
    std::int64_t __movedMs = 0;
    int __watch = -1;
    int __stop = -1;
    int __further = -1;  // MoveFurther's word to the helper
    int __clockWatch = -1;
    int __waitingWatch = -1;
    std::atomic<int> __waitsSeen{0};
    std::atomic<bool> __lookedSinceMove{false};
    std::thread __mover;
};

}  // namespace VarnekTest
