// The manual loop clock and the platform's one-shot Timer: a timer falls due only
// when the test moves the clock, at the exact time, once; cancelling and
// restarting; the run limits stay on the machine's clock.
#include <Sim/EventLoop.h>
#include <Tizen/Base/Runtime/Timer.h>

#include <gtest/gtest.h>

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
    restarted.Start(100);   // now due at 150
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

TEST(MachineClockTest, AdvanceDoesNothingOnTheMachineClock) {
    EventLoop::SetManualClock(false);
    EXPECT_FALSE(EventLoop::IsManualClock());
    const std::int64_t before = EventLoop::NowMs();
    EventLoop::AdvanceClock(100000);
    EXPECT_LT(EventLoop::NowMs() - before, 100000);
}

}  // namespace
