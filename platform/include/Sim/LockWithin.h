#pragma once
// Taking a file lock (flock) that another process may hold. A program never waits for such a
// lock without a limit: it tries without blocking, pausing a little between tries, until the
// lock is taken or waitMs have passed (Sim/WaitDeadline.h: on the device's test clock when it
// has one, otherwise on the machine's monotonic clock).
//
// A road of the program (a request served, a screen opened, a sign-out) may take one lock many
// times over, and other locks beside it (the account store's among them). It waits for held
// locks one bound in all, not once each time: every wait draws on the road's bound, and once
// that is spent a lock found held is only tried once, without waiting (Sim/LockWait.h, which
// keeps the road).
namespace Sim {

// How long the platform waits for a lock of the device's files (the registry's, an app's
// launch lock, the account store's) before it goes on as for a lock it cannot take.
constexpr int kLockWaitMs = 3000;

// Takes flock(fd, operation) for operation LOCK_SH or LOCK_EX. True when taken; false when
// it was still held by another when waitMs had passed or the road's bound was spent, or at once
// when nothing was left of it (errno EWOULDBLOCK), or the lock failed (errno of flock).
bool LockWithin(int fd, int operation, int waitMs);

}  // namespace Sim
