// Worker threads, Sleep and the Mutex.
#include <Tizen/Base/Runtime.h>
#include <Sim/EventLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Tizen::Base;
using namespace Tizen::Base::Runtime;

namespace {

// Each Run bumps runs once, then adds 10000 to *pShared one step at a time under pLock. pLock and
// pShared must point at live objects before any thread runs it, because Run uses them without a
// check.
class Counter : public IRunnable {
public:
    Mutex* pLock = nullptr;
    int* pShared = nullptr;
    // This is atomic because both worker threads run the same Counter object at the same time and
    // both increment it.
    std::atomic<int> runs{0};
    Object* Run() override {
        ++runs;
        for (int i = 0; i < 10000; ++i) {
            pLock->Acquire();
            // The owner takes the lock twice and gives it back twice on every step. The pairs
            // balance, so the lock is free between steps and the other worker can get in.
            pLock->Acquire();  // the owner may take it again
            ++*pShared;
            pLock->Release();
            pLock->Release();
        }
        return nullptr;
    }
};

class OwnWork : public Thread {
public:
    bool ran = false;
    Object* Run() override {
        ran = true;
        return nullptr;
    }
};

}  // namespace

TEST(ThreadTest, WorkersRunTheirTargetAndAMutexKeepsTheirUpdatesWhole) {
    Mutex lock;
    ASSERT_EQ(E_SUCCESS, lock.Create());
    int shared = 0;
    Counter counter;
    counter.pLock = &lock;
    counter.pShared = &shared;

    // Both threads run one shared Counter. So runs reaches 2, and the total reaches 2 × 10000 =
    // 20000 only if neither worker loses an increment to the other.
    Thread a, b;
    ASSERT_EQ(E_SUCCESS, a.Construct(counter));
    ASSERT_EQ(E_SUCCESS, b.Construct(counter));
    ASSERT_EQ(E_SUCCESS, a.Start());
    ASSERT_EQ(E_SUCCESS, b.Start());
    EXPECT_EQ(E_INVALID_STATE, a.Start());  // one start per construction
    EXPECT_EQ(E_SUCCESS, a.Join());
    EXPECT_EQ(E_SUCCESS, b.Join());
    // A thread that has already been joined refuses a second Join in the same way as a second
    // Start.
    EXPECT_EQ(E_INVALID_STATE, a.Join());
    EXPECT_EQ(2, counter.runs.load());
    EXPECT_EQ(20000, shared);
}

TEST(ThreadTest, ASubclassRunsItsOwnRunAndUnstartedThreadsRefuse) {
    OwnWork work;
    EXPECT_EQ(E_INVALID_STATE, work.Start());  // not constructed
    EXPECT_EQ(E_INVALID_STATE, work.Join());   // not started
    ASSERT_EQ(E_SUCCESS, work.Construct());
    ASSERT_EQ(E_SUCCESS, work.Start());
    ASSERT_EQ(E_SUCCESS, work.Join());
    EXPECT_TRUE(work.ran);

    Thread neverStarted;  // declared and constructed but never started: harmless
    Counter idle;
    EXPECT_EQ(E_SUCCESS, neverStarted.Construct(idle));
    EXPECT_EQ(0, idle.runs.load());
}

TEST(ThreadTest, MutexMisuseIsRefusedNotUndefined) {
    Mutex m;
    EXPECT_EQ(E_INVALID_STATE, m.Acquire());  // before Create
    EXPECT_EQ(E_INVALID_STATE, m.Release());
    ASSERT_EQ(E_SUCCESS, m.Create());
    EXPECT_EQ(E_INVALID_STATE, m.Create());
    EXPECT_EQ(E_INVALID_STATE, m.Release());  // not held
    ASSERT_EQ(E_SUCCESS, m.Acquire());
    result fromOther = E_SUCCESS;
    // The lambda runs on a plain std::thread, not a Tizen one. It tries to release a mutex that
    // the main test thread acquired just before.
    std::thread other([&] { fromOther = m.Release(); });  // not the owner
    other.join();
    EXPECT_EQ(E_INVALID_STATE, fromOther);
    EXPECT_EQ(E_SUCCESS, m.Release());
}

// The timer at 0 ms sleeps 50 ms inside the loop. The timer at 10 ms falls due meanwhile, but it
// can only run after Sleep returns. So sleeping is false again when it looks, and at least 50 ms
// have passed.
TEST(ThreadTest, SleepBlocksTheCallingThreadIncludingTheMainLoop) {
    Sim::EventLoop& loop = Sim::EventLoop::Main();
    // Reset drops timers left by earlier tests, and the closing Reset keeps this test's timers
    // from reaching later ones.
    loop.Reset();
    std::int64_t start = Sim::EventLoop::NowMs();
    bool timerRan = false, timerRanDuringSleep = false, sleeping = false;
    loop.AddTimer(0, [&] {
        sleeping = true;
        EXPECT_EQ(E_SUCCESS, Thread::Sleep(50));  // the machine's time: what Sleep is about
        sleeping = false;
    });
    loop.AddTimer(10, [&] {
        timerRan = true;
        timerRanDuringSleep = sleeping;
    });
    EXPECT_TRUE(loop.RunUntil([&] { return timerRan; }, 5000));
    EXPECT_GE(Sim::EventLoop::NowMs() - start, 50);
    EXPECT_FALSE(timerRanDuringSleep);
    // A negative duration is refused with E_INVALID_ARG rather than treated as zero.
    EXPECT_EQ(E_INVALID_ARG, Thread::Sleep(-1));
    loop.Reset();
}
