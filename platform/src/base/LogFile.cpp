// A program's log file: opened without following a link, kept under its size limit (see
// Sim/LogFile.h).
#include <Sim/Descriptor.h>
#include <Sim/LogFile.h>
#include <Sim/PlainFile.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Sim {

namespace {

void Split(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The log's folder: no link, owned by this user or root, changed by nobody else (group and
// others may write only into a sticky folder, where they cannot rename or remove this user's files).
int OpenFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() < 0) return -1;
    struct stat st{};
    if (::fstat(dir.Get(), &st) != 0) return -1;
    const bool ownerTrusted = st.st_uid == ::geteuid() || st.st_uid == 0;
    const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (!ownerTrusted || (othersWrite && (st.st_mode & S_ISVTX) == 0)) {
        errno = EPERM;
        return -1;
    }
    return dir.Release();
}

// The log file name in dir: no link at the name (ELOOP), a plain file of this user with one name
// (EPERM otherwise); never blocks on a FIFO.
int OpenIn(int dir, const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        errno = EINVAL;
        return -1;
    }
    Descriptor fd(::openat(dir, name.c_str(),
                           O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (fd.Get() < 0) return -1;
    struct stat st{};
    if (::fstat(fd.Get(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid()) {
        errno = EPERM;
        return -1;
    }
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return -1;
    return fd.Release();
}

}  // namespace

int LogFile::Open(const std::string& path) {
    std::string folder;
    std::string name;
    Split(path, folder, name);
    Descriptor dir(OpenFolder(folder));
    if (dir.Get() < 0) return -1;
    return OpenIn(dir.Get(), name);
}

bool LogFile::MakeRoom(int fd, const std::string& path, std::size_t incoming) {
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
    // An empty file takes even a record bigger than the limit: rolling it would only lose the older one.
    if (st.st_size == 0 || st.st_size + static_cast<long long>(incoming) <= kSizeLimit) return true;

    std::string folder;
    std::string name;
    Split(path, folder, name);
    Descriptor dir(OpenFolder(folder));
    if (dir.Get() < 0) return false;
    // Another process may hold the file's lock as long as it likes: a program that logs never
    // waits for it.
    const bool locked = PlainFile::TryLock(fd, LOCK_EX);
    // Only the file that the name still holds is rolled: another process may have rolled it
    // since this one last wrote, and then fd only moves to the new file.
    struct stat named{};
    const bool stillNamed = ::fstatat(dir.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                            named.st_dev == st.st_dev && named.st_ino == st.st_ino;
    // The lock held elsewhere and the file not rolled: the record goes to the full file as it
    // is, and a later record rolls it once the lock is free.
    if (!locked && stillNamed) return true;
    if (locked && stillNamed && ::renameat(dir.Get(), name.c_str(), dir.Get(), (name + ".1").c_str()) != 0) {
        PlainFile::TryLock(fd, LOCK_UN);
        return false;
    }
    Descriptor fresh(OpenIn(dir.Get(), name));
    if (locked) PlainFile::TryLock(fd, LOCK_UN);
    if (fresh.Get() < 0) return !locked;  // unlocked: fd still takes the record
    const int fdFlags = ::fcntl(fd, F_GETFD);
    if (fdFlags < 0 || ::dup2(fresh.Get(), fd) < 0) return false;
    ::fcntl(fd, F_SETFD, fdFlags);
    return true;
}

}  // namespace Sim
