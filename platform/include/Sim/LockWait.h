#pragma once
// One bounded wait for a lock that another process may hold, for a caller that makes the tries
// itself: Sim::LockWithin (a file's flock) and the busy handler of the device's table files
// (SQLite's locks of the account store). After each try that found the lock held the caller asks
// Again: a short pause and another try, until the wait is over (Sim/WaitDeadline.h: on the
// device's test clock when it has one, otherwise on the machine's monotonic clock).
//
// A road of the program (a request served, a screen opened, a sign-out) may take several locks,
// and each many times over, one after another. All its waits draw on one bound (kLockWaitMs),
// taken when the road begins: each look at a held lock spends the time since the wait's previous
// look, and a wait is over (the lock given up) once its own waitMs have passed or the road has
// nothing left. With nothing left, a lock found held is tried once, without waiting. Only waiting
// spends the road's bound: what the road does between its waits (a request to the servers, a
// pause) does not.
//
// Where roads begin: a program's start is one; a program a launch started goes on, from its start
// to the first request it is handed (the launch's), with what its launcher's road has left
// (kLaunchVariable, FromLaunch). Each later request the platform hands an app begins one
// (RequestHanded), and so does each act of the user that the UI driver passes on. A process that
// is no app (a tool, a test) begins one with each request it sends (BeginsRoadsAtEvents). A road
// may pause between two of its steps while others begin (Pause).
#include <Sim/LockWithin.h>
#include <Sim/WaitDeadline.h>

#include <cstdint>
#include <string>

namespace Sim {

class LockWait {
public:
    // The variable of a launched program's environment that carries what its launcher's road has
    // left to wait for locks: milliseconds, decimal, 0 to kLockWaitMs (RoadLeftMs, LaunchEnvironment).
    static constexpr const char* kLaunchVariable = "VARNEK_LOCK_WAIT_LEFT_MS";

    // The wait that begins now that a try found a lock held: at most waitMs, and no longer than
    // the road has left.
    explicit LockWait(int waitMs);

    // After a try that found the lock still held: true, after a short pause, while another try
    // is worth making; false once the wait is over.
    bool Again();

    // A road of this process begins: its lock waits draw on leftMs in all (kLockWaitMs at most).
    static void BeginRoad(std::int64_t leftMs = kLockWaitMs);
    // What the current road has left to wait for locks, in milliseconds.
    static std::int64_t RoadLeftMs();

    // This program was started by a launch: text is kLaunchVariable's value (null when there is
    // none). Its road, up to the first request it is handed, goes on with what the launch left;
    // a value that is not a number of milliseconds up to kLockWaitMs is taken as a whole bound.
    static void FromLaunch(const char* text);
    // Whether text is such a value: a plain decimal number of milliseconds, 0 to kLockWaitMs
    // (five digits at most); ms receives it.
    static bool ParseLeftMs(const char* text, std::int64_t& ms);
    // The platform hands this app a request: a road begins, but for the first request of a
    // program a launch started, which goes on with the launch's road.
    static void RequestHanded();

    // This process is an app: its roads begin with what it is handed (its requests, the user's
    // acts). In a process that is not (none called this), each request it sends begins a road.
    static void BeginRoadsAtEvents();
    static bool BeginsRoadsAtEvents();

    // A pause of a road between two of its steps, for as long as the object lives: once it goes,
    // the road goes on with what it had left when the pause began, whatever roads began and
    // waited meanwhile. A pause inside another ends first (the inner road comes back, then the
    // outer).
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        std::int64_t __leftMs;
    };

private:
    LockWait(int waitMs, std::int64_t roadLeftMs);
    // The time since the wait last looked at its clock is spent of the road's bound.
    void SpendSinceLastLook();

    bool __over;              // given up, or a single try
    WaitDeadline __deadline;  // the wait's own end
    WaitDeadline __lastLook;  // up to when this wait has spent of the road's bound
    int __pauseUs = 200;
};

}  // namespace Sim
