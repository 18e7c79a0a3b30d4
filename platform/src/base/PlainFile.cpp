// A file opened for writing without following what may be planted at its name (see
// Sim/PlainFile.h).
#include <Sim/PlainFile.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Sim {

int PlainFile::Open(const std::string& path, int flags, mode_t mode) { return OpenAt(AT_FDCWD, path, flags, mode); }

int PlainFile::OpenAt(int folder, const std::string& path, int flags, mode_t mode) {
    const bool truncate = (flags & O_TRUNC) != 0;
    // No O_TRUNC yet: a file refused below keeps its bytes. O_NONBLOCK: opening a FIFO does
    // not wait for a peer.
    const int fd = ::openat(folder, path.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        // A FIFO without a reader, a socket or a device without its driver at the name.
        if (errno == ENXIO) errno = EPERM;
        return -1;
    }
    struct stat st {};
    int refusal = 0;
    if (::fstat(fd, &st) != 0) {
        refusal = errno;
    } else if (S_ISDIR(st.st_mode)) {
        refusal = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        refusal = EPERM;
    } else if (st.st_nlink != 1) {
        refusal = EMLINK;
    }
    if (refusal == 0) {
        const int fileFlags = ::fcntl(fd, F_GETFL);
        if (fileFlags < 0 || ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) != 0) refusal = errno;
    }
    if (refusal == 0 && truncate && st.st_size != 0) {
        while (::ftruncate(fd, 0) != 0) {
            if (errno == EINTR) continue;
            refusal = errno;
            break;
        }
    }
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    return fd;
}

bool PlainFile::Read(int fd, std::size_t limit, std::string& bytes) {
    bytes.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            bytes.clear();
            errno = EFBIG;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool PlainFile::TryLock(int fd, int operation) {
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace Sim
