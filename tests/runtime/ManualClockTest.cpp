// The manual loop clock and the platform's one-shot Timer: a timer falls due only
// when the test moves the clock, at the exact time, once; cancelling and
// restarting; the run limits stay on the machine's clock.
#include <Sim/EventLoop.h>
#include <Tizen/Base/Runtime/Timer.h>

#include <gtest/gtest.h>

#include <chrono>

#include <vector>

using Sim::EventLoop;
using namespace Tizen::Base::Runtime;

namespace {

class Expiries : public ITimerEventListener {
public:
    void OnTimerExpired(Timer& timer) override { fired.push_back(&timer); }
    std::vector<Timer*> fired;
};

class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventLoop::Main().Reset();
        EventLoop::SetManualClock(true);
    }
    void TearDown() override {
        EventLoop::SetManualClock(false);
        EventLoop::Main().Reset();
    }
    Expiries listener;
};

TEST_F(ManualClockTest, TimerFallsDueOnlyWhenTheClockReachesIt) {
    Timer timer;
    ASSERT_EQ(E_SUCCESS, timer.Construct(listener));
    ASSERT_EQ(E_SUCCESS, timer.Start(3000));
    const std::int64_t start = EventLoop::NowMs();

    // The machine's time passes; the loop's does not.
    EXPECT_TRUE(EventLoop::Main().RunUntilIdle(200));
    EventLoop::Main().RunFor(30);
    EXPECT_TRUE(listener.fired.empty());
    EXPECT_EQ(start, EventLoop::NowMs());

    EventLoop::AdvanceClock(2999);
    EXPECT_TRUE(EventLoop::Main().RunUntilIdle(200));
    EXPECT_TRUE(listener.fired.empty());

    EventLoop::AdvanceClock(1);
    EXPECT_TRUE(EventLoop::Main().RunUntil([this] { return !listener.fired.empty(); }, 2000));
    ASSERT_EQ(1u, listener.fired.size());
    EXPECT_EQ(&timer, listener.fired[0]);

    // One shot.
    EventLoop::AdvanceClock(10000);
    EventLoop::Main().RunUntilIdle(200);
    EXPECT_EQ(1u, listener.fired.size());
}

TEST_F(ManualClockTest, CancelRestartAndDeleteDisarm) {
    Timer cancelled, restarted;
    auto* pDeleted = new Timer();
    ASSERT_EQ(E_SUCCESS, cancelled.Construct(listener));
    ASSERT_EQ(E_SUCCESS, restarted.Construct(listener));
    ASSERT_EQ(E_SUCCESS, pDeleted->Construct(listener));
    cancelled.Start(100);
    restarted.Start(100);
    pDeleted->Start(100);
    cancelled.Cancel();
    delete pDeleted;
    EventLoop::AdvanceClock(50);
    restarted.Start(100);  // now due at 150
    EventLoop::AdvanceClock(60);
    EventLoop::Main().RunUntilIdle(200);
    EXPECT_TRUE(listener.fired.empty());
    EventLoop::AdvanceClock(40);
    EventLoop::Main().RunUntilIdle(200);
    ASSERT_EQ(1u, listener.fired.size());
    EXPECT_EQ(&restarted, listener.fired[0]);
}

TEST_F(ManualClockTest, TimerRefusesUseBeforeConstructAndNegativeTimes) {
    Timer timer;
    EXPECT_EQ(E_INVALID_STATE, timer.Start(10));
    EXPECT_EQ(E_INVALID_STATE, timer.Cancel());
    ASSERT_EQ(E_SUCCESS, timer.Construct(listener));
    EXPECT_EQ(E_INVALID_STATE, timer.Construct(listener));
    EXPECT_EQ(E_INVALID_ARG, timer.Start(-1));
}

// A timer a handler adds with 0 ms is due at once: the loop runs it on its next pass
// rather than waiting for the clock to move (a transfer whose next step is such a timer
// would otherwise stand still).
TEST_F(ManualClockTest, ATimerAlreadyDueDoesNotWaitForTheClock) {
    EXPECT_TRUE(EventLoop::Main().RunUntilIdle(200));  // nothing left to wake the loop
    bool fired = false;
    EventLoop::Main().AddTimer(0, [&fired] { EventLoop::Main().AddTimer(0, [&fired] { fired = true; }); });
    const std::int64_t start = EventLoop::NowMs();
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_TRUE(EventLoop::Main().RunUntil([&fired] { return fired; }, 120000));
    EXPECT_EQ(start, EventLoop::NowMs());
    // It returned at once, not at the end of its limit (a busy machine may still take seconds).
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(60));
}

// A library that keeps its own time (libcurl) gets timers on the machine's clock: they fall
// due while the manual clock stands still.
TEST_F(ManualClockTest, MachineTimersRunOnTheMachinesClock) {
    bool fired = false;
    int cancelled = EventLoop::Main().AddMachineTimer(1, [] { ADD_FAILURE() << "cancelled timer ran"; });
    EventLoop::Main().AddMachineTimer(2, [&fired] { fired = true; });
    EventLoop::Main().CancelTimer(cancelled);
    const std::int64_t start = EventLoop::NowMs();
    EXPECT_TRUE(EventLoop::Main().RunUntil([&fired] { return fired; }, 10000));
    EXPECT_EQ(start, EventLoop::NowMs());
}

TEST(MachineClockTest, AdvanceDoesNothingOnTheMachineClock) {
    EventLoop::SetManualClock(false);
    EXPECT_FALSE(EventLoop::IsManualClock());
    const std::int64_t before = EventLoop::NowMs();
    EventLoop::AdvanceClock(100000);
    EXPECT_LT(EventLoop::NowMs() - before, 100000);
}

}  // namespace
