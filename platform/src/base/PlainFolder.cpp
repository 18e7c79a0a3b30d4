// A folder worked in through one handle that never follows what is planted at its name (see
// Sim/PlainFolder.h).
#include <Sim/PlainFolder.h>

#include <Sim/Descriptor.h>
#include <Sim/PlainFile.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Sim {

namespace {

// True only for a single path component that is neither "." nor "..". Because of this, every name
// passed to the *at calls below stays inside this folder's handle; an empty name, "a/b" and ".."
// all fail the check.
bool IsSingleName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// O_DIRECTORY makes opening anything but a folder fail, O_NOFOLLOW makes the open fail when the
// final name is a symbolic link, and O_CLOEXEC keeps the handle out of programs started later.
const int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

}  // namespace

PlainFolder::~PlainFolder() {
    if (__fd >= 0) ::close(__fd);
}

bool PlainFolder::Open(const std::string& path, bool create, mode_t mode) {
    // Any earlier handle is closed first, so every failure below leaves the object with no handle
    // (__fd is -1).
    if (__fd >= 0) {
        ::close(__fd);
        __fd = -1;
    }
    // A trailing '/' would have a link at the name followed: the name goes without it.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    // mkdir(2) makes nothing at a link's target: a name that exists (a link included) stays as it is.
    if (create && ::mkdir(name.c_str(), mode) != 0 && errno != EEXIST) return false;
    const int fd = ::open(name.c_str(), kFolderFlags);
    if (fd < 0) return false;
    __fd = fd;
    return true;
}

bool PlainFolder::OpenIn(const PlainFolder& parent, const std::string& name, bool createNew, mode_t mode) {
    if (__fd >= 0) {
        ::close(__fd);
        __fd = -1;
    }
    if (parent.__fd < 0) {
        errno = EBADF;
        return false;
    }
    if (!IsSingleName(name)) {
        errno = EINVAL;
        return false;
    }
    // With createNew the name must not exist yet: mkdirat fails with EEXIST on an existing entry
    // and the call fails. Open, by contrast, accepts a folder that is already there.
    if (createNew && ::mkdirat(parent.__fd, name.c_str(), mode) != 0) return false;
    const int fd = ::openat(parent.__fd, name.c_str(), kFolderFlags);
    if (fd < 0) return false;
    __fd = fd;
    return true;
}

bool PlainFolder::TryLock(int operation) const {
    if (__fd < 0) {
        errno = EBADF;
        return false;
    }
    return PlainFile::TryLock(__fd, operation);
}

bool PlainFolder::IsRemoved() const {
    struct stat st {};
    // Counts as removed when there is no handle, when fstat fails, or when the folder's link count
    // has dropped to zero while this handle still holds it.
    return __fd < 0 || ::fstat(__fd, &st) != 0 || st.st_nlink == 0;
}

bool PlainFolder::SetMode(mode_t mode) const {
    if (__fd < 0) {
        errno = EBADF;
        return false;
    }
    return ::fchmod(__fd, mode) == 0;
}

bool PlainFolder::List(std::vector<Entry>& entries) const {
    entries.clear();
    if (__fd < 0) {
        errno = EBADF;
        return false;
    }
    // A handle of its own for the listing (closedir closes it); it reads this same folder.
    const int fd = ::openat(__fd, ".", kFolderFlags);
    if (fd < 0) return false;
    DIR* pDir = ::fdopendir(fd);
    if (pDir == nullptr) {
        // errno is saved around close so the caller sees why fdopendir failed rather than any
        // error from close.
        const int err = errno;
        ::close(fd);
        errno = err;
        return false;
    }
    while (const struct dirent* pEntry = ::readdir(pDir)) {
        const std::string name(pEntry->d_name);
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(__fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        // Each entry keeps its own modification time; it is read without following a link at that
        // name.
        entries.push_back(Entry{name, st.st_mtim});
    }
    ::closedir(pDir);
    return true;
}

int PlainFolder::OpenFile(const std::string& name, int flags, mode_t mode) const {
    if (__fd < 0) {
        errno = EBADF;
        return -1;
    }
    if (!IsSingleName(name)) {
        errno = EINVAL;
        return -1;
    }
    return PlainFile::OpenAt(__fd, name, flags, mode);
}

bool PlainFolder::WriteNewFile(const std::string& name, const std::string& bytes, mode_t mode) const {
    // O_EXCL makes the open fail when the name already exists, so this never overwrites an
    // existing file.
    Descriptor file(OpenFile(name, O_WRONLY | O_CREAT | O_EXCL, mode));
    if (file.Get() < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write that moves zero bytes is reported as EIO. On any failure the partly written file
        // is unlinked, so no truncated file stays behind.
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::unlinkat(__fd, name.c_str(), 0);
            errno = err;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Release hands the descriptor over so Descriptor does not close it a second time. An EINTR
    // from close counts as success; any other close error removes the file.
    if (::close(file.Release()) != 0 && errno != EINTR) {
        const int err = errno;
        ::unlinkat(__fd, name.c_str(), 0);
        errno = err;
        return false;
    }
    return true;
}

bool PlainFolder::ReadFile(const std::string& name, std::size_t limit, std::string& bytes) const {
    // bytes is emptied before anything else, so it holds nothing when the file cannot be opened.
    bytes.clear();
    Descriptor file(OpenFile(name, O_RDONLY));
    return file.Get() >= 0 && PlainFile::Read(file.Get(), limit, bytes);
}

bool PlainFolder::Remove(const std::string& name) const {
    if (__fd < 0) {
        errno = EBADF;
        return false;
    }
    if (!IsSingleName(name)) {
        errno = EINVAL;
        return false;
    }
    // The name is first removed as a file; only when unlinkat answers EISDIR is it removed again,
    // as an empty folder, with AT_REMOVEDIR.
    if (::unlinkat(__fd, name.c_str(), 0) == 0) return true;
    if (errno != EISDIR) return false;
    return ::unlinkat(__fd, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace Sim
