#pragma once
// The device's test clock: the clock that network time-outs run on in tests.
//
// A test turns it on for its device (Start). From then on the time-outs of every program of
// that device -- the test process itself and the programs it starts -- fall due only when the
// test moves the clock forward (Advance): a 30-second time-out takes no time at all, and no
// test waits on the wall clock for one. Without a test clock (a person's device, the demo,
// the benchmarks) time-outs run on the loop's own monotonic clock.
//
// The clock is a file of the device, run/test-clock (milliseconds, decimal); a program sees
// that file when it schedules a time-out and watches it for moves.
//
// A test hook: only builds that build the tests have it. In any other build the clock is
// always off (Start and Advance return false) and no program reads the file.
#include <cstdint>
#include <functional>
#include <string>

namespace Sim { namespace TestClock {

// Turns the test clock of the current device on, at 0. False without a device.
bool Start();
// Turns it off (removes the file); later time-outs run on the loop clock again.
void Stop();
bool IsOn();
// The clock's time in milliseconds; 0 when it is off.
std::int64_t NowMs();
// Moves the clock forward by ms for every program of the device. False when it is off.
bool Advance(std::int64_t ms);

// A wait of this process that ends only when the clock passes its deadline (the bounded wait for
// a lock another process holds) calls NoteWaiting each time before it reads the clock to decide
// whether it waits on: it touches run/test-clock.waiting (its times only, never through a link;
// nothing when the file is missing). A test that moves the clock for such waits creates that
// file and watches it (tests/support/ClockMover.h): a touch that comes after the clock's last
// move is a wait that will see that move, so a wait is told from a single try by what the
// waiting program did, never by a timed look. A wait for another program to answer (a provider's
// frame, a UI driver's greeting) touches run/test-clock.peer-waiting instead, so that a test
// moves the clock for the waits it means to (a held lock, a stopped program) and no others.
enum class Wait { kLock, kPeer };
void NoteWaiting(Wait what = Wait::kLock);
// <root>/run/test-clock.waiting (kPeer: test-clock.peer-waiting) of the current device; empty
// without a device.
std::string WaitingPath(Wait what = Wait::kLock);

// A program time-out after ms milliseconds, on the test clock when the device has one and
// on the loop clock otherwise. Returns an id for Sim::EventLoop::CancelTimer.
int AddTimeout(int ms, std::function<void()> fn);

}}  // namespace Sim::TestClock
