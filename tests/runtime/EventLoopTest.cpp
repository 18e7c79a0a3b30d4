// The main loop: posted-event order, timers, descriptor watches, callbacks
// that change the loop while it dispatches, and the bounded test runs.
#include <Sim/EventLoop.h>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

using Sim::EventLoop;

namespace {

class EventLoopTest : public ::testing::Test {
protected:
    EventLoop& loop = EventLoop::Main();
    void SetUp() override { loop.Reset(); }
    void TearDown() override {
        EventLoop::SetManualClock(false);
        loop.Reset();
    }
};

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(0, ::pipe(fds)); }
    ~Pipe() {
        for (int fd : fds) {
            if (fd >= 0) ::close(fd);
        }
    }
    void Write(char c) { ASSERT_EQ(1, ::write(fds[1], &c, 1)); }
    char Read() {
        char c = 0;
        EXPECT_EQ(1, ::read(fds[0], &c, 1));
        return c;
    }
};

}  // namespace

TEST_F(EventLoopTest, PostedEventsRunInOrderAfterTheHandlerThatPostedThem) {
    std::string trace;
    loop.Post([&] {
        trace += "a<";
        loop.Post([&] { trace += "c"; });  // queued behind b, not run here
        trace += ">";
    });
    loop.Post([&] { trace += "b"; });
    EXPECT_EQ("", trace);  // Post never runs anything by itself
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ("a<>bc", trace);
}

TEST_F(EventLoopTest, PostsFromOtherThreadsWakeABlockedLoopAndKeepEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                loop.Post([&, t, i] {
                    seen[t].push_back(i);  // loop thread only
                    ++total;
                });
            }
        });
    }
    // Run blocks in poll with nothing due; only the posts can wake it.
    loop.Post([] {});
    std::thread quitter([&] {
        for (auto& th : threads) th.join();
        loop.Post([&] { loop.Quit(); });
    });
    loop.Run();
    quitter.join();
    EXPECT_EQ(kThreads * kEach, total.load());
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(static_cast<size_t>(kEach), seen[t].size());
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(i, seen[t][i]);
    }
    EXPECT_FALSE(loop.IsRunning());
}

TEST_F(EventLoopTest, QuitEndsRunAfterTheCurrentHandler) {
    std::string trace;
    loop.Post([&] {
        loop.Quit();
        trace += "q";  // the handler finishes
    });
    loop.Post([&] { trace += "later"; });
    loop.Run();
    EXPECT_EQ("q", trace);
    EXPECT_TRUE(loop.RunUntilIdle());  // the rest stays queued for the next run
    EXPECT_EQ("qlater", trace);
}

// Time-outs on a time-out clock fall due when that clock passes them, whatever the loop clock
// does; without one they are ordinary timers.
TEST_F(EventLoopTest, TimeoutsFollowTheTimeoutClock) {
    std::atomic<std::int64_t> clock{1000};
    loop.SetTimeoutClock([&clock] { return clock.load(); });
    std::string trace;
    loop.AddTimeout(30000, [&] { trace += "b"; });
    loop.AddTimeout(10000, [&] { trace += "a"; });
    const int cancelled = loop.AddTimeout(20000, [&] { trace += "x"; });
    loop.CancelTimer(cancelled);
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ("", trace);

    clock = 11000;  // moved from another thread, as another program moves the device's clock
    std::thread mover([&] { loop.TimeoutClockMoved(); });
    EXPECT_TRUE(loop.RunUntil([&] { return trace == "a"; }, 2000));
    mover.join();
    clock = 40999;
    loop.TimeoutClockMoved();
    EXPECT_TRUE(loop.RunUntil([&] { return trace == "ab"; }, 2000));

    // A reset forgets pending time-outs; without a time-out clock they run on the loop clock.
    loop.AddTimeout(1, [&] { trace += "y"; });
    loop.Reset();
    clock = 50000;
    loop.TimeoutClockMoved();
    EXPECT_TRUE(loop.RunUntilIdle());
    loop.SetTimeoutClock(nullptr);
    loop.AddTimeout(0, [&] { trace += "c"; });
    EXPECT_TRUE(loop.RunUntil([&] { return trace == "abc"; }, 2000));
}

TEST_F(EventLoopTest, TimersFireInDueOrderAndCancelledOnesNever) {
    EventLoop::SetManualClock(true);
    std::string trace;
    auto addTimers = [&] {
        loop.AddTimer(60, [&] { trace += "3"; });
        int cancelled = loop.AddTimer(30, [&] { trace += "x"; });
        loop.AddTimer(20, [&] { trace += "1"; });
        loop.AddTimer(40, [&] { trace += "2"; });
        loop.CancelTimer(cancelled);
        loop.CancelTimer(cancelled);  // twice is harmless
        loop.CancelTimer(12345);      // unknown id too
    };

    // Step by step: each one at its time, never a millisecond early.
    addTimers();
    const struct {
        int advance;
        const char* trace;
    } steps[] = {{0, ""}, {19, ""}, {1, "1"}, {19, "1"}, {1, "12"}, {19, "12"}, {1, "123"}, {100000, "123"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.advance);
        EventLoop::AdvanceClock(step.advance);
        EXPECT_TRUE(loop.RunUntilIdle());
        EXPECT_EQ(step.trace, trace);  // and each one once
    }

    // All due at once: still in due order.
    trace.clear();
    addTimers();
    EventLoop::AdvanceClock(60);
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ("123", trace);
}

TEST_F(EventLoopTest, TimersWithTheSameDelayFireInCreationOrder) {
    std::string trace;
    for (char c : std::string("abcdef")) {
        loop.AddTimer(0, [&trace, c] { trace += c; });
    }
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ("abcdef", trace);
}

TEST_F(EventLoopTest, CallbacksMayCancelOrRemoveThemselvesAndOthers) {
    int first = 0, second = 0, watchCalls = 0;
    int idSecond = 0;
    loop.AddTimer(0, [&] {
        ++first;
        loop.CancelTimer(idSecond);  // due in the same pass: must not run
    });
    idSecond = loop.AddTimer(0, [&] { ++second; });

    Pipe p;
    int watchId = 0;
    watchId = loop.AddFd(p.fds[0], POLLIN, [&](short revents) {
        EXPECT_TRUE(revents & POLLIN);
        ++watchCalls;
        loop.RemoveFd(watchId);  // destroys this very callback's slot
        loop.AddTimer(0, [&] { ++watchCalls; });
    });
    p.Write('x');
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ(1, first);
    EXPECT_EQ(0, second);
    EXPECT_EQ(2, watchCalls);  // the watch once (the byte is still unread), then its timer
}

TEST_F(EventLoopTest, FdWatchReportsReadinessUntilRemoved) {
    Pipe p;
    std::string got;
    int id = loop.AddFd(p.fds[0], POLLIN, [&](short revents) {
        if (revents & POLLIN) got += p.Read();
    });
    EXPECT_TRUE(loop.RunUntilIdle());  // nothing to read yet
    EXPECT_EQ("", got);

    std::thread writer([&] {
        // Gives the loop time to block in its wait first (the case under test); on a busy
        // machine it may not have, and the test then shows less but still passes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        p.Write('a');
        p.Write('b');
    });
    EXPECT_TRUE(loop.RunUntil([&] { return got.size() == 2; }, 2000));
    writer.join();
    EXPECT_EQ("ab", got);

    loop.RemoveFd(id);
    p.Write('c');
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ("ab", got);
}

TEST_F(EventLoopTest, AWatchsEventsChangeInPlaceAndABlockedLoopNoticesTheChange) {
    int pair[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
    std::vector<short> seen;
    const int id = loop.AddFd(pair[0], POLLIN, [&](short revents) {
        seen.push_back(revents);
        loop.Quit();
    });
    EXPECT_TRUE(loop.RunUntilIdle());  // nothing to read: no call
    EXPECT_TRUE(seen.empty());

    // Changed from another thread while the loop waits (a long timer keeps it waiting).
    loop.AddTimer(120000, [] {});
    std::thread other([&] {
        // As above: lets the loop block first; nothing the loop does can show that it has.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(loop.ModifyFd(id, POLLOUT));  // the socket can be written at once
    });
    const std::int64_t start = EventLoop::NowMs();
    loop.Run();
    other.join();
    EXPECT_LT(EventLoop::NowMs() - start, 60000);  // woken by the change, not by the long timer
    ASSERT_EQ(1u, seen.size());
    EXPECT_TRUE(seen[0] & POLLOUT);

    loop.RemoveFd(id);
    EXPECT_FALSE(loop.ModifyFd(id, POLLIN)) << "a removed watch cannot be changed";
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST_F(EventLoopTest, ABlockedRunNoticesATimerAddedFromAnotherThread) {
    bool fired = false;
    loop.AddTimer(120000, [] {});  // the loop would otherwise sleep this long
    std::thread other([&] {
        // As above: lets the loop block first; nothing the loop does can show that it has.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.AddTimer(0, [&] {
            fired = true;
            loop.Quit();
        });
    });
    std::int64_t start = EventLoop::NowMs();
    loop.Run();
    other.join();
    EXPECT_TRUE(fired);
    EXPECT_LT(EventLoop::NowMs() - start, 60000);  // woken by the change, not by the long timer
}

TEST_F(EventLoopTest, BoundedRunsReportTheirTimeLimit) {
    int ticks = 0;
    std::function<void()> again = [&] {
        ++ticks;
        loop.Post(again);  // never idle
    };
    loop.Post(again);
    EXPECT_FALSE(loop.RunUntilIdle(30));
    EXPECT_GT(ticks, 0);
    loop.Reset();

    EXPECT_FALSE(loop.RunUntil([] { return false; }, 30));
    bool ready = false;
    loop.AddTimer(10, [&] { ready = true; });
    EXPECT_TRUE(loop.RunUntil([&] { return ready; }, 2000));
}

// A condition that turns true with nothing to wake the loop (another process ends, another
// thread sets a flag without posting) is looked at again shortly: the run ends soon after, not at
// its time limit. The flag is set only once the condition was found false, so the loop then waits
// with nothing queued, due or watched.
TEST_F(EventLoopTest, RunUntilSeesAConditionThatNothingWakesTheLoopFor) {
    std::atomic<bool> ready{false};
    std::atomic<int> looks{0};
    std::promise<void> lookedOnce;
    std::future<void> looked = lookedOnce.get_future();
    std::thread other([&] {
        looked.wait();
        ready = true;  // no post, no timer, no descriptor
    });
    const std::int64_t start = EventLoop::MachineMs();
    const bool held = loop.RunUntil(
        [&] {
            if (looks++ == 0) lookedOnce.set_value();
            return ready.load();
        },
        30000);
    const std::int64_t took = EventLoop::MachineMs() - start;
    other.join();
    EXPECT_TRUE(held);
    EXPECT_LT(took, 15000) << "the run slept out its time limit";
}

// Looking again is no spin: with nothing to run, a run looks at its condition every few
// milliseconds, not thousands of times.
TEST_F(EventLoopTest, RunUntilLooksAgainWithoutSpinning) {
    int looks = 0;
    EXPECT_FALSE(loop.RunUntil(
        [&] {
            ++looks;
            return false;
        },
        100));
    EXPECT_GE(looks, 2);
    EXPECT_LT(looks, 50) << "the loop spun";
}

TEST_F(EventLoopTest, RunUntilStopsRightAfterTheHandlerThatMadeItTrue) {
    int step = 0;
    for (int i = 0; i < 5; ++i) loop.Post([&] { ++step; });
    EXPECT_TRUE(loop.RunUntil([&] { return step == 2; }));
    EXPECT_EQ(2, step);
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ(5, step);
}

TEST_F(EventLoopTest, RunForRunsWhatBecomesDueAndIsRunningDuringHandlers) {
    bool early = false, late = false, runningInside = false;
    loop.AddTimer(10, [&] {
        early = true;
        runningInside = loop.IsRunning();
    });
    loop.AddTimer(600000, [&] { late = true; });
    loop.RunFor(60);  // RunFor itself under test: it runs for this long on the machine's clock
    EXPECT_TRUE(early);
    EXPECT_FALSE(late);
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(loop.IsRunning());
}

// A window that is over at once still has its pass: what fell due by then runs (a thread kept
// from running past its deadline does not skip it), what is due later does not.
TEST_F(EventLoopTest, RunForAZeroWindowRunsWhatIsDue) {
    EventLoop::SetManualClock(true);
    bool due = false, later = false;
    loop.AddTimer(10, [&] { due = true; });
    loop.AddTimer(11, [&] { later = true; });
    EventLoop::AdvanceClock(10);
    loop.RunFor(0);
    EXPECT_TRUE(due);
    EXPECT_FALSE(later);
}

TEST_F(EventLoopTest, ResetForgetsEventsTimersAndWatches) {
    Pipe p;
    int calls = 0;
    loop.Post([&] { ++calls; });
    loop.AddTimer(0, [&] { ++calls; });
    loop.AddFd(p.fds[0], POLLIN, [&](short) { ++calls; });
    p.Write('x');
    loop.Reset();
    EXPECT_TRUE(loop.RunUntilIdle());
    EXPECT_EQ(0, calls);
}

TEST_F(EventLoopTest, AClosedDescriptorsWatchIsDroppedInsteadOfSpinning) {
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    int calls = 0;
    short seen = 0;
    loop.AddFd(fds[0], POLLIN, [&](short revents) {
        ++calls;
        seen = revents;
    });
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_TRUE(loop.RunUntilIdle(1000));
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(seen & POLLNVAL);
}
