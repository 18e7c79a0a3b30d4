// A listener that runs the installed program and does not write its provider frame within the
// bound (Wire::kProviderFrameMs: a stopped instance, say) keeps no caller out: it is passed by as
// a stranger is, and the installed program started for the request takes the name. The stopped
// instance, going on, finds its name gone and ends.
#include "AppProcessFixture.h"
#include "ClockMover.h"
#include "Wire.h"
#include "StoppedProcess.h"

#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>

#include <string>

namespace AppTest { namespace {

using namespace Tizen::App;

using SilentListenerTest = AppProcessTest;

// A running service is stopped (SIGSTOP) with nothing in hand. A caller's request is served
// by a new instance once the stopped one has said nothing for the bound (on the device's test
// clock, moved here for the caller's wait): it used to fail with E_SYSTEM after 10 s. Later
// callers reach the new instance, and the stopped one, going on, ends.
TEST_F(SilentListenerTest, AStoppedInstanceIsPassedByAndEndsOnceItGoesOn) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "1"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    const int stopped = std::stoi(recorder.responses[0].map.at("pid"));
    VarnekTest::StoppedProcess held(stopped);
    ASSERT_TRUE(held.Held());

    {
        VarnekTest::ClockMover mover(-1, Sim::TestClock::Wait::kPeer);
        ASSERT_TRUE(mover.Moving());
        ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "2"}}, &recorder));
        EXPECT_GE(Sim::TestClock::NowMs(), Sim::Wire::kProviderFrameMs) << "the caller did not wait for the bound";
    }
    ASSERT_TRUE(WaitResponses(2));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[1].code);
    EXPECT_EQ("2", recorder.responses[1].map.at("n"));
    const std::string started = recorder.responses[1].map.at("pid");
    EXPECT_NE(std::to_string(stopped), started);
    EXPECT_TRUE(ProcessRuns(std::stoi(started), TestApp()));

    ASSERT_TRUE(held.Resume());
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !ProcessRuns(stopped, TestApp()); }, 20000))
        << "the instance that was stopped runs on";
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "3"}}, &recorder));
    ASSERT_TRUE(WaitResponses(3));
    EXPECT_EQ(started, recorder.responses[2].map.at("pid")) << "a later caller did not reach the new instance";
}

}}  // namespace AppTest
