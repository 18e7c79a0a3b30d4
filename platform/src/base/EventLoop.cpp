// The process's main loop: a queue of posted events, one-shot timers on the
// monotonic clock and file-descriptor watches, all dispatched on the thread
// that runs the loop.
//
// One pass of the loop (Iterate):
//   1. the events that were queued when the pass began, in FIFO order (an event
//      posted by a handler waits for the next pass, so it never runs inside the
//      handler that posted it);
//   2. the timers that are due, by due time and then by creation order; then the
//      time-outs on a time-out clock (a test clock) that it has passed; then the
//      timers on the machine's clock that are due;
//   3. poll() over the watched descriptors and the wake-up eventfd, waiting no
//      longer than the next timer, the caller's limit, or not at all when events
//      are queued; then the ready watches.
// Every callback is looked up again by id just before it runs and is held by a
// shared_ptr while it runs, so a callback may add, cancel or remove anything,
// itself included. The state is guarded by one mutex that is never held while a
// callback runs.
#include <Sim/EventLoop.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Sim {

namespace {

using Task = std::function<void()>;
using FdCallback = std::function<void(short)>;

// The clock a timer is due on.
enum class TimerClock { Loop, Timeout, Machine };

struct Timer {
    std::int64_t due;
    std::shared_ptr<Task> fn;
    TimerClock clock = TimerClock::Loop;
};

using DueMap = std::map<std::pair<std::int64_t, int>, int>;  // (due, id) -> id

struct Watch {
    int fd;
    short events;
    std::shared_ptr<FdCallback> fn;
};

}  // namespace

struct EventLoop::Impl {
    std::mutex mutex;
    std::deque<Task> queue;
    std::map<int, Timer> timers;                                  // by id
    DueMap byDue;                                                 // on the loop clock
    DueMap timeoutsByDue;                                         // on the time-out clock
    DueMap machineByDue;                                          // on the machine's clock
    std::shared_ptr<std::function<std::int64_t()>> timeoutClock;  // null: the loop clock
    std::map<int, Watch> watches;                                 // by id
    int nextId = 1;
    int wakeFd = -1;
    std::atomic<bool> quit{false};
    std::atomic<int> depth{0};
    // Set (under the mutex, with the wait computed from the state it guards) while the loop
    // is about to wait or waiting in poll. A change made under the mutex needs a wake-up only
    // then: otherwise the loop sees it before it waits.
    std::atomic<bool> waiting{false};

    Impl() { wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

    // After a change to the guarded state: wakes the loop if it waits.
    void Wake() {
        if (waiting.load()) {
            ForceWake();
        }
    }

    // After a change the loop cannot see under its mutex (quit, the manual and the time-out
    // clocks).
    void ForceWake() {
        if (wakeFd < 0) {
            return;
        }
        std::uint64_t one = 1;
        ssize_t n;
        do {
            n = ::write(wakeFd, &one, sizeof one);
        } while (n < 0 && errno == EINTR);
        // EAGAIN means the counter is saturated: the loop will wake anyway.
    }

    void DrainWake() {
        std::uint64_t value;
        while (::read(wakeFd, &value, sizeof value) > 0) {}
    }

    int NewId() {
        int id = nextId++;
        if (nextId <= 0) {  // wrapped: ids stay > 0
            nextId = 1;
        }
        return id;
    }

    DueMap& DueOf(TimerClock clock) {
        return clock == TimerClock::Timeout ? timeoutsByDue : clock == TimerClock::Machine ? machineByDue : byDue;
    }

    int Add(TimerClock clock, std::int64_t due, std::function<void()> fn) {
        int id;
        {
            std::lock_guard<std::mutex> lock(mutex);
            id = NewId();
            timers[id] = Timer{due, std::make_shared<Task>(std::move(fn)), clock};
            DueOf(clock)[{due, id}] = id;
        }
        Wake();  // a loop blocked on a later timer recomputes its wait
        return id;
    }

    // Runs one pass (see the top of this file). waitMs < 0 waits without limit
    // for a timer, a watch or a wake-up. stop is checked after every callback;
    // when it holds the pass ends at once. Returns whether any callback ran.
    bool Iterate(int waitMs, const std::function<bool()>& stop);
};

bool EventLoop::Impl::Iterate(int waitMs, const std::function<bool()>& stop) {
    bool dispatched = false;
    auto stopNow = [&]() { return stop && stop(); };

    // 1. Posted events queued before this pass.
    std::size_t count;
    {
        std::lock_guard<std::mutex> lock(mutex);
        count = queue.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (queue.empty()) {  // Reset() from a handler
                break;
            }
            task = std::move(queue.front());
            queue.pop_front();
        }
        dispatched = true;
        if (task) {
            task();
        }
        if (stopNow()) {
            return true;
        }
    }

    // 2. Due timers, earliest first. The set is fixed at the start of this step
    //    so a timer that re-arms itself with 0 ms waits for the next pass.
    std::vector<int> due;
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::int64_t now = EventLoop::NowMs();
        for (auto it = byDue.begin(); it != byDue.end() && it->first.first <= now; ++it) {
            due.push_back(it->second);
        }
    }
    // The time-out clock is read outside the lock (it may read a file).
    std::shared_ptr<std::function<std::int64_t()>> clock;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!timeoutsByDue.empty()) clock = timeoutClock;
    }
    if (clock) {
        const std::int64_t clockNow = (*clock)();
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = timeoutsByDue.begin(); it != timeoutsByDue.end() && it->first.first <= clockNow; ++it) {
            due.push_back(it->second);
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        const std::int64_t machineNow = MachineMs();
        for (auto it = machineByDue.begin(); it != machineByDue.end() && it->first.first <= machineNow; ++it) {
            due.push_back(it->second);
        }
    }
    for (int id : due) {
        std::shared_ptr<Task> fn;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = timers.find(id);
            if (it == timers.end()) {  // cancelled by an earlier callback
                continue;
            }
            fn = it->second.fn;
            DueOf(it->second.clock).erase({it->second.due, id});
            timers.erase(it);
        }
        dispatched = true;
        if (*fn) {
            (*fn)();
        }
        if (stopNow()) {
            return true;
        }
    }

    // 3. Wait for descriptors, the next timer or a wake-up.
    std::vector<pollfd> fds;
    std::vector<int> ids;
    int timeout = waitMs;
    {
        std::lock_guard<std::mutex> lock(mutex);
        fds.push_back({wakeFd, POLLIN, 0});
        ids.push_back(0);
        for (const auto& entry : watches) {
            fds.push_back({entry.second.fd, entry.second.events, 0});
            ids.push_back(entry.first);
        }
        auto waitFor = [&timeout](std::int64_t untilNext) {
            if (untilNext < 0) {
                untilNext = 0;
            }
            if (timeout < 0 || untilNext < timeout) {
                timeout = static_cast<int>(untilNext);
            }
        };
        if (!queue.empty()) {
            timeout = 0;
        } else {
            // On the manual clock a loop timer that is not yet due falls due only through
            // AdvanceClock, which wakes the loop; one already due (a 0 ms timer added by a
            // handler of this pass) runs on the next pass without waiting.
            if (!byDue.empty()) {
                const std::int64_t untilNext = byDue.begin()->first.first - EventLoop::NowMs();
                if (!EventLoop::IsManualClock() || untilNext <= 0) waitFor(untilNext);
            }
            if (!machineByDue.empty()) waitFor(machineByDue.begin()->first.first - MachineMs());
        }
        waiting.store(timeout != 0);
    }
    int ready = ::poll(fds.data(), fds.size(), timeout);
    waiting.store(false);
    if (ready <= 0) {  // time-out, or EINTR: the caller goes round again
        return dispatched;
    }
    if (fds[0].revents != 0) {
        DrainWake();
    }
    for (std::size_t i = 1; i < fds.size(); ++i) {
        short revents = fds[i].revents;
        if (revents == 0) {
            continue;
        }
        std::shared_ptr<FdCallback> fn;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = watches.find(ids[i]);
            if (it == watches.end() || it->second.fd != fds[i].fd) {
                continue;  // removed by an earlier callback
            }
            fn = it->second.fn;
        }
        dispatched = true;
        if (*fn) {
            (*fn)(revents);
        }
        if (revents & POLLNVAL) {
            // The descriptor was closed without removing its watch; polling it
            // again would only spin.
            std::lock_guard<std::mutex> lock(mutex);
            auto it = watches.find(ids[i]);
            if (it != watches.end() && it->second.fn == fn) {
                watches.erase(it);
            }
        }
        if (stopNow()) {
            return true;
        }
    }
    return dispatched;
}

namespace {

std::atomic<bool> gManualClock{false};
std::atomic<std::int64_t> gManualNow{0};

}  // namespace

EventLoop::EventLoop() : __pImpl(new Impl) {}

EventLoop& EventLoop::Main() {
    // Never destroyed: callbacks may still be queued while the process exits.
    static EventLoop* loop = new EventLoop();
    return *loop;
}

std::int64_t EventLoop::MachineMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t EventLoop::NowMs() { return gManualClock.load() ? gManualNow.load() : MachineMs(); }

void EventLoop::SetManualClock(bool on) {
    if (on == gManualClock.load()) return;
    if (on) gManualNow = MachineMs();
    gManualClock = on;
    Main().__pImpl->ForceWake();  // the manual clock is not under the loop's mutex
}

bool EventLoop::IsManualClock() { return gManualClock.load(); }

void EventLoop::AdvanceClock(std::int64_t ms) {
    if (!gManualClock.load() || ms <= 0) return;
    gManualNow += ms;
    Main().__pImpl->ForceWake();  // timers now due run on the next pass
}

void EventLoop::Post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(__pImpl->mutex);
        __pImpl->queue.push_back(std::move(fn));
    }
    __pImpl->Wake();
}

int EventLoop::AddTimer(int ms, std::function<void()> fn) {
    return __pImpl->Add(TimerClock::Loop, NowMs() + (ms < 0 ? 0 : ms), std::move(fn));
}

int EventLoop::AddMachineTimer(int ms, std::function<void()> fn) {
    return __pImpl->Add(TimerClock::Machine, MachineMs() + (ms < 0 ? 0 : ms), std::move(fn));
}

int EventLoop::AddTimeout(int ms, std::function<void()> fn) {
    std::shared_ptr<std::function<std::int64_t()>> clock;
    {
        std::lock_guard<std::mutex> lock(__pImpl->mutex);
        clock = __pImpl->timeoutClock;
    }
    if (!clock) {
        return AddTimer(ms, std::move(fn));
    }
    return __pImpl->Add(TimerClock::Timeout, (*clock)() + (ms < 0 ? 0 : ms), std::move(fn));
}

void EventLoop::SetTimeoutClock(std::function<std::int64_t()> now) {
    std::lock_guard<std::mutex> lock(__pImpl->mutex);
    __pImpl->timeoutClock = now ? std::make_shared<std::function<std::int64_t()>>(std::move(now)) : nullptr;
}

void EventLoop::TimeoutClockMoved() { __pImpl->ForceWake(); }

void EventLoop::CancelTimer(int id) {
    std::shared_ptr<Task> fn;  // released outside the lock
    std::lock_guard<std::mutex> lock(__pImpl->mutex);
    auto it = __pImpl->timers.find(id);
    if (it == __pImpl->timers.end()) {
        return;
    }
    fn = std::move(it->second.fn);
    __pImpl->DueOf(it->second.clock).erase({it->second.due, id});
    __pImpl->timers.erase(it);
}

int EventLoop::AddFd(int fd, short events, std::function<void(short revents)> fn) {
    int id;
    {
        std::lock_guard<std::mutex> lock(__pImpl->mutex);
        id = __pImpl->NewId();
        __pImpl->watches[id] = Watch{fd, events, std::make_shared<FdCallback>(std::move(fn))};
    }
    __pImpl->Wake();
    return id;
}

bool EventLoop::ModifyFd(int id, short events) {
    {
        std::lock_guard<std::mutex> lock(__pImpl->mutex);
        auto it = __pImpl->watches.find(id);
        if (it == __pImpl->watches.end()) {
            return false;
        }
        if (it->second.events == events) {
            return true;
        }
        it->second.events = events;
    }
    __pImpl->Wake();
    return true;
}

void EventLoop::RemoveFd(int id) {
    std::shared_ptr<FdCallback> fn;
    {
        std::lock_guard<std::mutex> lock(__pImpl->mutex);
        auto it = __pImpl->watches.find(id);
        if (it == __pImpl->watches.end()) {
            return;
        }
        fn = std::move(it->second.fn);
        __pImpl->watches.erase(it);
    }
    __pImpl->Wake();
}

namespace {
// How often RunUntil looks at its condition when no callback runs, on the machine's clock.
constexpr std::int64_t kRunUntilLookAgainMs = 10;

struct DepthGuard {
    std::atomic<int>& depth;
    explicit DepthGuard(std::atomic<int>& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};
}  // namespace

void EventLoop::Run() {
    DepthGuard guard(__pImpl->depth);
    std::function<bool()> quitting = [this]() { return __pImpl->quit.load(); };
    while (!__pImpl->quit.load()) {
        __pImpl->Iterate(-1, quitting);
    }
    __pImpl->quit = false;
}

void EventLoop::Quit() {
    __pImpl->quit = true;
    __pImpl->ForceWake();
}

bool EventLoop::IsRunning() const { return __pImpl->depth.load() > 0; }

bool EventLoop::RunUntilIdle(int timeoutMs) {
    DepthGuard guard(__pImpl->depth);
    std::int64_t deadline = MachineMs() + (timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (!__pImpl->Iterate(0, nullptr)) {
            return true;
        }
        if (MachineMs() >= deadline) {
            return false;
        }
    }
}

bool EventLoop::RunUntil(const std::function<bool()>& cond, int timeoutMs) {
    DepthGuard guard(__pImpl->depth);
    std::int64_t deadline = MachineMs() + (timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (cond()) {
            return true;
        }
        std::int64_t left = deadline - MachineMs();
        if (left <= 0) {
            return false;
        }
        // The condition may turn true with nothing that wakes the loop (another process ends,
        // another thread sets a flag): each pass waits no longer than a short look-again time.
        __pImpl->Iterate(static_cast<int>(std::min<std::int64_t>(left, kRunUntilLookAgainMs)), cond);
    }
}

void EventLoop::RunFor(int ms) {
    DepthGuard guard(__pImpl->depth);
    std::int64_t deadline = MachineMs() + (ms < 0 ? 0 : ms);
    for (;;) {
        std::int64_t left = deadline - MachineMs();
        // The last pass waits for nothing but still runs what fell due by the deadline: a
        // thread kept from running past it (a busy machine) does not skip it.
        __pImpl->Iterate(left > 0 ? static_cast<int>(left) : 0, nullptr);
        if (left <= 0) {
            return;
        }
    }
}

void EventLoop::Reset() {
    // Callbacks are destroyed outside the lock: their captures may post or cancel.
    std::deque<Task> queue;
    std::map<int, Timer> timers;
    std::map<int, Watch> watches;
    {
        std::lock_guard<std::mutex> lock(__pImpl->mutex);
        queue.swap(__pImpl->queue);
        timers.swap(__pImpl->timers);
        __pImpl->byDue.clear();
        __pImpl->timeoutsByDue.clear();
        __pImpl->machineByDue.clear();
        watches.swap(__pImpl->watches);
        __pImpl->quit = false;
    }
    __pImpl->DrainWake();
}

}  // namespace Sim
