#pragma once
// Taking a file lock (flock) that another process may hold. A program never waits for such a
// lock without a limit: it tries without blocking, pausing a little between tries, until the
// lock is taken or waitMs have passed (Sim/WaitDeadline.h: on the device's test clock when it
// has one, otherwise on the machine's monotonic clock).
//
// A road of the program (a request served, a screen opened, a sign-out) may take one lock many
// times over. It waits for a held lock one bound in all, not once each time: a lock this process
// has given up on is only tried again, without waiting, for as long as it is found held no more
// than waitMs after the last time it was (the file's device and inode name the lock); once it is
// taken, or waitMs passed without a try that found it held, it is waited for again.
namespace Sim {

// How long the platform waits for a lock of the device's files (the registry's, an app's
// launch lock) before it goes on as for a lock it cannot take.
constexpr int kLockWaitMs = 3000;

// Takes flock(fd, operation) for operation LOCK_SH or LOCK_EX. True when taken; false when
// it was still held by another when waitMs had passed, or at once for a lock given up on
// lately (errno EWOULDBLOCK), or the lock failed (errno of flock).
bool LockWithin(int fd, int operation, int waitMs);

}  // namespace Sim
