#pragma once
// Showing that nothing more happens, without waiting on the wall clock.
//
// A test that checks that a request brought exactly one answer, or that no request went out
// at all, runs the loop until the HTTP client has nothing in flight and the loop nothing left
// to do (RunUntilNetworkIdle), and then moves the clocks past every time-out
// (RunPastTimeouts): an event that has not come by then does not come later.
//
// Header only: the test programs that use it link the platform's HTTP client.
#include <Sim/EventLoop.h>
#include <Sim/HttpActivity.h>
#include <Sim/TestClock.h>

#include <cstdint>

namespace VarnekTest {

// Longer than any time-out or timer a program sets.
constexpr std::int64_t kPastEveryTimeoutMs = 10LL * 60 * 1000;

// Runs the main loop until no HTTP transaction of this process is in flight and the loop is
// idle. False when that did not come within timeoutMs of machine time.
inline bool RunUntilNetworkIdle(int timeoutMs = 15000) {
    Sim::EventLoop& loop = Sim::EventLoop::Main();
    return loop.RunUntil([] { return Sim::HttpTransactionsInFlight() == 0; }, timeoutMs) && loop.RunUntilIdle();
}

// Runs the loop until idle, moves the device's test clock (network time-outs) and the loop's
// manual clock (when it is on) past every time-out and timer, and runs it until idle again.
inline bool RunPastTimeouts() {
    Sim::EventLoop& loop = Sim::EventLoop::Main();
    bool idle = loop.RunUntilIdle();
    if (Sim::TestClock::IsOn()) Sim::TestClock::Advance(kPastEveryTimeoutMs);
    Sim::EventLoop::AdvanceClock(kPastEveryTimeoutMs);
    return loop.RunUntilIdle() && idle;
}

}  // namespace VarnekTest
