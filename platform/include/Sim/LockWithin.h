#pragma once
// Taking a file lock (flock) that another process may hold. A program never waits for such a
// lock without a limit: it tries without blocking, pausing a little between tries, until the
// lock is taken or waitMs have passed (Sim/WaitDeadline.h: on the device's test clock when it
// has one, otherwise on the machine's monotonic clock).
//
// A road of the program (a request served, a screen opened, a sign-out) may take one lock many
// times over, and other locks beside it (the account store's among them). It waits for held
// locks one bound in all, not once each time: while this process has given up on a lock lately,
// a lock found held is only tried once, without waiting (Sim/LockWait.h, which keeps the notes).
namespace Sim {

// How long the platform waits for a lock of the device's files (the registry's, an app's
// launch lock, the account store's) before it goes on as for a lock it cannot take.
constexpr int kLockWaitMs = 3000;

// Takes flock(fd, operation) for operation LOCK_SH or LOCK_EX. True when taken; false when
// it was still held by another when waitMs had passed, or at once while a lock was given up
// on lately (errno EWOULDBLOCK), or the lock failed (errno of flock).
bool LockWithin(int fd, int operation, int waitMs);

}  // namespace Sim
