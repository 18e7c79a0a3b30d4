// A program's log file: opened without following a link, kept under its size limit (see
// Sim/LogFile.h).
#include <Sim/Descriptor.h>
#include <Sim/LogFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

bool IsSameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether name in dir is the file of st (the name itself, never a link's target).
bool IsNamed(int dir, const std::string& name, const struct stat& st) {
    struct stat named{};
    return ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(named, st);
}

// Rolls the full file of st at name in dir: a new empty file takes the name in one step (the
// name is never missing), and the full file goes to "<name>.1", replacing the older one. No lock
// is taken, so no other process can keep the log from rolling; two processes of the program that
// roll at once roll it once: the one that finds at the name a file another process has just put
// there gives that file its name back and drops its own. The new file's descriptor, or -1 when
// this process did not roll (the caller then opens the name).
int Roll(int dir, const std::string& name, const struct stat& full) {
    const std::string temp = name + ".roll-" + std::to_string(::getpid());
    ::unlinkat(dir, temp.c_str(), 0);  // left by an earlier process of the same number, ended mid-roll
    Descriptor fresh(
        ::openat(dir, temp.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fresh.Get() < 0) return -1;
    if (::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_EXCHANGE) != 0) {
        // A file system without the exchange: the full file is renamed, and the name opened anew.
        const bool noExchange = errno == EINVAL;
        ::unlinkat(dir, temp.c_str(), 0);
        if (noExchange && IsNamed(dir, name, full)) ::renameat(dir, name.c_str(), dir, (name + ".1").c_str());
        return -1;
    }
    if (IsNamed(dir, temp, full)) {
        ::renameat(dir, temp.c_str(), dir, (name + ".1").c_str());
        return fresh.Release();
    }
    // Another process rolled the file first: the new file it put at the name gets the name back.
    ::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_EXCHANGE);
    struct stat own{};
    if (::fstat(fresh.Get(), &own) == 0 && IsNamed(dir, temp, own)) ::unlinkat(dir, temp.c_str(), 0);
    return -1;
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
    // Only the file that the name still holds is rolled: another process may have rolled it
    // since this one last wrote, and then fd only moves to the new file.
    const int rolled = IsNamed(dir.Get(), name, st) ? Roll(dir.Get(), name, st) : -1;
    // A full file that could not be rolled takes no more records.
    if (rolled < 0 && IsNamed(dir.Get(), name, st)) return false;
    Descriptor fresh(rolled >= 0 ? rolled : OpenIn(dir.Get(), name));
    if (fresh.Get() < 0) return false;
    const int fdFlags = ::fcntl(fd, F_GETFD);
    if (fdFlags < 0 || ::dup2(fresh.Get(), fd) < 0) return false;
    ::fcntl(fd, F_SETFD, fdFlags);
    return true;
}

}  // namespace Sim
