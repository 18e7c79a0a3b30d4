#pragma once
// The one main event loop of a program. Everything the platform calls back
// into program code is dispatched from here, on the thread that runs it.
// Other threads may only Post (thread-safe) or Wake.
#include <functional>
#include <cstdint>

namespace Sim {

class EventLoop {
public:
    static EventLoop& Main();  // the process's loop

    // Queue fn; it runs after the current handler returns, in FIFO order, never inside Post.
    void Post(std::function<void()> fn);

    // One-shot timer after ms milliseconds (of the loop clock). Returns an id > 0.
    int AddTimer(int ms, std::function<void()> fn);
    // One-shot time-out after ms milliseconds of the time-out clock (a network time-out):
    // the loop clock, unless a time-out clock is set (SetTimeoutClock), as tests do with the
    // device's test clock (Sim/TestClock.h). Returns an id > 0 for CancelTimer.
    int AddTimeout(int ms, std::function<void()> fn);
    // One-shot timer after ms milliseconds of the machine's monotonic clock, also while the
    // manual clock is on: for a library that keeps its own time (libcurl's timer), which a
    // test cannot move forward. Returns an id > 0 for CancelTimer.
    int AddMachineTimer(int ms, std::function<void()> fn);
    void CancelTimer(int id);

    // The clock time-outs run on: now() gives its milliseconds; null goes back to the loop
    // clock. Time-outs added while it is set fall due when it passes their time, which the
    // loop checks at each pass and at once after TimeoutClockMoved.
    void SetTimeoutClock(std::function<std::int64_t()> now);
    // The time-out clock has moved: wakes the loop to run the time-outs now due. Thread-safe.
    void TimeoutClockMoved();

    // Watch a file descriptor (poll events). fn gets the revents. Returns an id > 0.
    int AddFd(int fd, short events, std::function<void(short revents)> fn);
    // Changes the events a watch waits for; false when the watch is gone (Reset).
    bool ModifyFd(int id, short events);
    void RemoveFd(int id);

    void Run();   // until Quit()
    void Quit();  // Run returns after the current handler
    bool IsRunning() const;

    // Test helpers. Each returns false when it stopped on its time limit.
    bool RunUntilIdle(int timeoutMs = 5000);  // no queued event, no due timer, no ready fd
    // cond is looked at after every callback and, when none runs, at least every 10 ms of the
    // machine's clock: a condition nothing wakes the loop for (another process's state) holds
    // the run no longer than that.
    bool RunUntil(const std::function<bool()>& cond, int timeoutMs = 5000);
    void RunFor(int ms);

    // Forget all queued events, timers and watches (between tests).
    void Reset();

    // Milliseconds on the loop clock (monotonic): the machine's, or the manual
    // test clock while it is on.
    static std::int64_t NowMs();
    // Milliseconds on the machine's monotonic clock, whatever clock a test has set: the one
    // clock of the platform's bounded waits that no test moves.
    static std::int64_t MachineMs();

    // The manual test clock: while it is on, the loop clock (timers, NowMs) moves
    // only by AdvanceClock, so a test decides when a timer falls due without
    // waiting for it. Turning it on starts it at the machine's time. The time
    // limits of RunUntilIdle, RunUntil and RunFor stay on the machine's clock.
    // In a build with test hooks (the builds that build the tests), a program started with
    // VARNEK_MANUAL_CLOCK=1 in its environment runs on it from its start (the app life cycle
    // turns it on; programs it starts inherit it).
    static void SetManualClock(bool on);
    static bool IsManualClock();
    // Moves the manual clock forward by ms (nothing when it is off); thread-safe.
    static void AdvanceClock(std::int64_t ms);

private:
    EventLoop();
    struct Impl;
    Impl* __pImpl;
};

}  // namespace Sim
