#pragma once
// Taking a file lock (flock) that another process may hold. A program never waits for such a
// lock without a limit: it tries without blocking, pausing a little between tries, until the
// lock is taken or waitMs of the time-out clock have passed -- the device's test clock when it
// has one (Sim/TestClock.h: the wait then ends only when a test moves that clock past it),
// otherwise the machine's monotonic clock.
namespace Sim {

// How long the platform waits for a lock of the device's files (the registry's, an app's
// launch lock) before it goes on as for a lock it cannot take.
constexpr int kLockWaitMs = 3000;

// Takes flock(fd, operation) for operation LOCK_SH or LOCK_EX. True when taken; false when
// it was still held by another when waitMs had passed (errno EWOULDBLOCK) or the lock
// failed (errno of flock).
bool LockWithin(int fd, int operation, int waitMs);

}  // namespace Sim
