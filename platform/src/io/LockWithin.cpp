/*
 * Takes a flock on fd at once, or retries it after LockWait's pauses while another holder keeps
 * it, until waitMs passes; any other error returns at once.
 */
#include <Sim/LockWithin.h>

#include <Sim/LockWait.h>
#include <Sim/PlainFile.h>

#include <cerrno>

namespace Sim {

bool LockWithin(int fd, int operation, int waitMs) {
    // An uncontended lock reads no clock.
    if (PlainFile::TryLock(fd, operation)) return true;
    if (errno != EWOULDBLOCK) return false;
    LockWait wait(waitMs);
    while (wait.Again()) {
        if (PlainFile::TryLock(fd, operation)) return true;
        if (errno != EWOULDBLOCK) return false;
    }
    // A false return with EWOULDBLOCK tells the caller (FileLock) the lock was still held after
    // the wait, not that the lock failed otherwise.
    errno = EWOULDBLOCK;
    return false;
}

}  // namespace Sim
