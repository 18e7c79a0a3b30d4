#include <Sim/LockWithin.h>

#include <Sim/LockWait.h>
#include <Sim/PlainFile.h>

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace Sim {

bool LockWithin(int fd, int operation, int waitMs) {
    struct stat st {};
    // An uncontended lock reads no clock.
    if (PlainFile::TryLock(fd, operation)) {
        if (::fstat(fd, &st) == 0) LockWait::Taken(st);
        return true;
    }
    if (errno != EWOULDBLOCK) return false;
    LockWait wait(::fstat(fd, &st) == 0 ? &st : nullptr, waitMs);
    while (wait.Again()) {
        if (PlainFile::TryLock(fd, operation)) {
            LockWait::Taken(st);
            return true;
        }
        if (errno != EWOULDBLOCK) return false;
    }
    errno = EWOULDBLOCK;
    return false;
}

}  // namespace Sim
