// The one writer of whole files (see Sim/AtomicFile.h).
#include <Sim/AtomicFile.h>

#include <Sim/Faults.h>
#include <Tizen/Base/Log.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace Sim {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// How many names a writer tries for its temporary file when another writer's cleaning takes
// the ones it made before it could lock them.
constexpr int kTemporaryNameTries = 8;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether fd, the temporary file just made at name, is now this writer's: locked by it, and
// still the file at name (another writer's cleaning may have taken it before the lock).
bool HoldAsWritten(int fd, const std::string& name) {
    struct stat held {}, named{};
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
           ::lstat(name.c_str(), &named) == 0 && SameFile(held, named);
}

enum class CopyName { kNone, kTemporary, kOlder };

// Whether name is a temporary copy of the file base: "<base>.tmpXXXXXX" as the writer makes it,
// or "<base>.XXXXXX" as earlier versions of the registry made it.
CopyName CopyNameOf(const std::string& name, const std::string& base) {
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return CopyName::kNone;
    std::size_t start = base.size() + 1;
    const bool temporary = name.compare(start, 3, "tmp") == 0 && name.size() == start + 9;
    if (temporary) start += 3;
    if (name.size() != start + 6) return CopyName::kNone;
    for (std::size_t i = start; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return CopyName::kNone;
    return temporary ? CopyName::kTemporary : CopyName::kOlder;
}

// Removes the temporary copy at name in the folder dirFd when no writer holds it any more: its
// lock is free (the writer ended before putting it in place). Anything but a regular file at
// such a name is no writer's copy: it goes as itself (a link is not followed).
void RemoveIfLeftBehind(int dirFd, const char* name) {
    struct stat named {};
    if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISREG(named.st_mode)) {
        ::unlinkat(dirFd, name, 0);
        return;
    }
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {};
    // Removed while its lock is held here, so that no writer can have made it its own meanwhile.
    if (::fstat(fd, &held) == 0 && SameFile(held, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(dirFd, name, 0);
    ::close(fd);
}

}  // namespace

void AtomicFile::RemoveStaleCopies(const std::string& path, bool withOlderNames) {
    const std::size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return;
    DIR* pDir = ::opendir(FolderOf(path).c_str());
    if (pDir == nullptr) return;
    while (const dirent* pEntry = ::readdir(pDir)) {
        switch (CopyNameOf(pEntry->d_name, base)) {
            case CopyName::kTemporary: RemoveIfLeftBehind(::dirfd(pDir), pEntry->d_name); break;
            case CopyName::kOlder:
                if (withOlderNames) ::unlinkat(::dirfd(pDir), pEntry->d_name, 0);
                break;
            case CopyName::kNone: break;
        }
    }
    ::closedir(pDir);
}

result AtomicFile::ResultFromErrno(int err) {
    switch (err) {
        case 0: return E_SUCCESS;
        case ENOENT:
        case ENOTDIR: return E_FILE_NOT_FOUND;
        case EEXIST: return E_FILE_ALREADY_EXIST;
        case EACCES:
        case EPERM:
        case EROFS: return E_ILLEGAL_ACCESS;
        case EISDIR:
        case EINVAL:
        case ENAMETOOLONG: return E_INVALID_ARG;
        case ENOSPC:
        case EDQUOT: return E_STORAGE_FULL;
        case ENOMEM: return E_OUT_OF_MEMORY;
        default: return E_IO;
    }
}

result AtomicFile::Write(const std::string& path, const std::string& data, mode_t mode, std::string* pError) {
    AtomicFile file(path, mode);
    result r = file.Open();
    if (r == E_SUCCESS) r = file.Append(data.data(), data.size());
    if (r == E_SUCCESS) r = file.Commit();
    if (r != E_SUCCESS && pError != nullptr) *pError = file.Error();
    return r;
}

AtomicFile::AtomicFile(std::string path, mode_t mode)
    : __path(std::move(path)), __mode(mode), __fd(-1), __committed(false) {}

AtomicFile::~AtomicFile() {
    if (!__committed) Discard();
}

result AtomicFile::Fail(const std::string& step, int err) {
    __error = step + ": " + std::strerror(err);
    Discard();
    return ResultFromErrno(err);
}

void AtomicFile::Discard() {
    // Removed before its lock goes with the descriptor.
    if (!__tempPath.empty()) {
        ::unlink(__tempPath.c_str());
        __tempPath.clear();
    }
    if (__fd >= 0) {
        ::close(__fd);
        __fd = -1;
    }
}

result AtomicFile::Open() {
    Discard();
    __committed = false;
    __error.clear();
    if (__path.empty() || __path.back() == '/') {
        __error = "no file name in \"" + __path + "\"";
        return E_INVALID_ARG;
    }
    if (result r = TakeInjectedFailure("AtomicFile::Open")) {
        __error = "open " + __path + ": injected failure";
        return r;
    }
    // What writers of the file that ended before putting their copy in place left beside it.
    RemoveStaleCopies(__path);
    const std::string name = __path + ".tmpXXXXXX";
    for (int tries = 1;; ++tries) {
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        __fd = ::mkostemp(buffer.data(), O_CLOEXEC);  // created 0600
        if (__fd < 0) return Fail("create a temporary file beside " + __path, errno);
        if (HoldAsWritten(__fd, buffer.data())) {
            __tempPath.assign(buffer.data());
            break;
        }
        // Another writer's cleaning took it before it was locked here: it removes it.
        ::close(__fd);
        __fd = -1;
        if (tries == kTemporaryNameTries) return Fail("lock a temporary file beside " + __path, EAGAIN);
    }
    if (::fchmod(__fd, __mode) != 0) return Fail("set the mode of " + __tempPath, errno);
    return E_SUCCESS;
}

result AtomicFile::Append(const void* pData, std::size_t length) {
    if (__fd < 0) {
        __error = "write " + __path + ": not open";
        return E_INVALID_STATE;
    }
    const char* p = static_cast<const char*>(pData);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t w = ::write(__fd, p + done, length - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return Fail("write " + __tempPath, errno);
        }
        done += static_cast<std::size_t>(w);
    }
    return E_SUCCESS;
}

void AtomicFile::FlushFolder(const std::string& folder) {
    std::string failure;
    if (IsFailed(TakeInjectedFailure("AtomicFile::FlushFolder"))) {
        failure = "injected failure";
    } else {
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) {
            failure = std::string("open: ") + std::strerror(errno);
        } else {
            if (::fsync(dirFd) != 0) failure = std::string("fsync: ") + std::strerror(errno);
            ::close(dirFd);
        }
    }
    if (!failure.empty())
        AppLog("AtomicFile: the folder %s was not flushed after a rename (%s)", folder.c_str(), failure.c_str());
}

result AtomicFile::Commit(bool replaceExisting) {
    if (__fd < 0) {
        __error = "commit " + __path + ": not open";
        return E_INVALID_STATE;
    }
    if (result r = TakeInjectedFailure("AtomicFile::Commit")) {
        __error = "commit " + __path + ": injected failure";
        Discard();
        return r;
    }
    if (::fsync(__fd) != 0) return Fail("fsync " + __tempPath, errno);
    // The copy stays locked until it is in place: nobody's cleaning takes it before.
    if (replaceExisting) {
        if (::rename(__tempPath.c_str(), __path.c_str()) != 0)
            return Fail("rename " + __tempPath + " to " + __path, errno);
    } else {
        // link() refuses an existing destination, so a file that appeared meanwhile stays.
        if (::link(__tempPath.c_str(), __path.c_str()) != 0) return Fail("link " + __tempPath + " to " + __path, errno);
        ::unlink(__tempPath.c_str());
    }
    __tempPath.clear();
    ::close(__fd);  // its bytes are on the disk already
    __fd = -1;
    __committed = true;
    // The new content is in place and every reader sees it: the write is done. Flushing the
    // folder makes the rename outlive a crash as well; when that fails the caller is told of the
    // write as it is on the disk, and the failure is logged.
    FlushFolder(FolderOf(__path));
    return E_SUCCESS;
}

}  // namespace Sim
