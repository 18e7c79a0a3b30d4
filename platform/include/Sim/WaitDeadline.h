#pragma once
// The end of a bounded wait of the platform (a lock another process holds, a receiver's
// acknowledgement): waitMs ahead on the device's test clock when it has one as the wait starts
// (Sim/TestClock.h: the wait then ends only when a test moves that clock past it), otherwise on
// the machine's monotonic clock (EventLoop::MachineMs). A test clock turned off meanwhile (its
// test has ended) lets the wait go.
#include <cstdint>

namespace Sim {

class WaitDeadline {
public:
    // How often a wait on the test clock, which no poll can wait for, looks at it.
    static constexpr int kTestClockLookMs = 20;

    // From now.
    explicit WaitDeadline(int waitMs);

    // Whether the wait runs on the test clock.
    bool OnTestClock() const { return __testClock; }
    // Whether the deadline has passed (or the test clock it runs on is off).
    bool Passed() const;
    // Milliseconds left on the machine's clock, at least 0; for a wait on the test clock, which
    // moves only when a test moves it, -1.
    std::int64_t MachineMsLeft() const;
    // Milliseconds by which the clock it runs on has passed the deadline, 0 when it has not (or
    // the test clock it runs on is off).
    std::int64_t MsPast() const;
    // The deadline ms later.
    void Postpone(std::int64_t ms) { __at += ms; }
    // For a wait that polls for what another program does (its answer): how long its next poll
    // may take, at most maxMs; -1 once the deadline has passed (the wait then looks once more
    // without waiting before it gives up). On the test clock it polls every kTestClockLookMs,
    // and from its second look on (looks counts them) tells a test that moves the clock for such
    // waits that it waits (TestClock::NoteWaiting, Wait::kPeer): a peer that answers at once is
    // no wait.
    int NextPollMs(int& looks, int maxMs = 60000) const;

private:
    bool __testClock;
    std::int64_t __at;
};

}  // namespace Sim
