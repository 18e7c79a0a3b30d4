/*
 * Sets a deadline on one of two clocks: the device's test clock, if it was on when the deadline
 * was made, or else the machine clock. Passed, MsPast and NextPollMs always read that same clock,
 * so a test can end a wait by moving its clock.
 */
#include <Sim/WaitDeadline.h>

#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>

#include <algorithm>

namespace Sim {

WaitDeadline::WaitDeadline(int waitMs)
    : __testClock(TestClock::IsOn()),
      __at((__testClock ? TestClock::NowMs() : EventLoop::MachineMs()) + std::max(0, waitMs)) {}

bool WaitDeadline::Passed() const {
    if (!__testClock) return EventLoop::MachineMs() >= __at;
    // If the test clock has been switched off since this deadline was set on it, the deadline
    // counts as passed, so the wait ends.
    return !TestClock::IsOn() || TestClock::NowMs() >= __at;
}

std::int64_t WaitDeadline::MachineMsLeft() const {
    // -1 means no machine time is left to wait.
    if (__testClock) return -1;
    return std::max<std::int64_t>(0, __at - EventLoop::MachineMs());
}

std::int64_t WaitDeadline::MsPast() const {
    if (__testClock && !TestClock::IsOn()) return 0;
    const std::int64_t now = __testClock ? TestClock::NowMs() : EventLoop::MachineMs();
    return std::max<std::int64_t>(0, now - __at);
}

int WaitDeadline::NextPollMs(int& looks, int maxMs) const {
    // The first look notes nothing; each later look touches the peer-waiting file, so a test can
    // see that a peer is waiting.
    if (__testClock && looks++ > 0) TestClock::NoteWaiting(TestClock::Wait::kPeer);
    if (Passed()) return -1;
    const std::int64_t left = __testClock ? kTestClockLookMs : MachineMsLeft();
    return static_cast<int>(std::min<std::int64_t>(left, maxMs));
}

}  // namespace Sim
