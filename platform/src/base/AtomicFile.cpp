// The one writer of whole files (see Sim/AtomicFile.h).
#include <Sim/AtomicFile.h>

#include <Sim/Faults.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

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
    if (__fd >= 0) {
        ::close(__fd);
        __fd = -1;
    }
    if (!__tempPath.empty()) {
        ::unlink(__tempPath.c_str());
        __tempPath.clear();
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
    std::string name = __path + ".tmpXXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    __fd = ::mkostemp(buffer.data(), O_CLOEXEC);  // created 0600
    if (__fd < 0) return Fail("create a temporary file beside " + __path, errno);
    __tempPath.assign(buffer.data());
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
    const int fd = __fd;
    __fd = -1;
    if (::close(fd) != 0) return Fail("close " + __tempPath, errno);
    if (replaceExisting) {
        if (::rename(__tempPath.c_str(), __path.c_str()) != 0)
            return Fail("rename " + __tempPath + " to " + __path, errno);
    } else {
        // link() refuses an existing destination, so a file that appeared meanwhile stays.
        if (::link(__tempPath.c_str(), __path.c_str()) != 0) return Fail("link " + __tempPath + " to " + __path, errno);
        ::unlink(__tempPath.c_str());
    }
    __tempPath.clear();
    __committed = true;
    // The rename is an entry of the folder: flushing the folder makes it durable.
    const std::string folder = FolderOf(__path);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int err = errno;
        __error = "open the folder " + folder + ": " + std::strerror(err);
        return ResultFromErrno(err);
    }
    int err = 0;
    if (::fsync(dirFd) != 0) err = errno;
    ::close(dirFd);
    if (err != 0) {
        __error = "fsync the folder " + folder + ": " + std::strerror(err);
        return ResultFromErrno(err);
    }
    return E_SUCCESS;
}

}  // namespace Sim
