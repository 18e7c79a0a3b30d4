// A file opened for writing or reading without following what may be planted at its name (see
// Sim/PlainFile.h).
#include <Sim/PlainFile.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Sim {

namespace {

// Why fd, just opened at a name another process may have planted something at, is not read or
// written as a plain file (0 when it is; st then holds its status): EISDIR for a folder, EPERM
// for anything but a regular file (a FIFO, a socket, a device), or fstat's error.
int NotARegularFile(int fd, struct stat& st) {
    if (::fstat(fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EPERM;
    return 0;
}

// OpenToRead, with the file's status.
int OpenRegularToRead(const std::string& path, struct stat& st) {
    // O_NONBLOCK: opening a FIFO does not wait for a writer. It stays set: on a regular file it
    // changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int refusal = NotARegularFile(fd, st);
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    return fd;
}

}  // namespace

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
    int refusal = NotARegularFile(fd, st);
    if (refusal == 0 && st.st_nlink != 1) refusal = EMLINK;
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

int PlainFile::OpenToRead(const std::string& path) {
    struct stat st {};
    return OpenRegularToRead(path, st);
}

bool PlainFile::ReadFile(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    struct stat st {};
    const int fd = OpenRegularToRead(path, st);
    if (fd < 0) return false;
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        errno = EFBIG;
        return false;
    }
    // Straight into bytes, one byte more than the size it had: a file that grew since is seen.
    std::size_t have = 0;
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    int err = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit) {
                err = EFBIG;
                break;
            }
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd, &bytes[have], bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (err == 0 && have > limit) err = EFBIG;
    if (err != 0) {
        bytes.clear();
        errno = err;
        return false;
    }
    bytes.resize(have);
    return true;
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
