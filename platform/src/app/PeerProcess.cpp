#include <Sim/PeerProcess.h>

#include <Sim/Descriptor.h>
#include <Sim/PlainFile.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

namespace Sim {

bool PeerProcess::OfSocket(int fd, PeerProcess& out) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.pid <= 0) return false;
    return OfPid(cred.pid, out);
}

namespace {

// The whole of a small /proc file of the directory dirFd, or false when it cannot be read
// (the process has gone, or the file is larger than limit). Plain system calls: a process
// that ends between the open and the read is a read that fails, nothing more.
bool ReadProcFile(int dirFd, const char* name, std::size_t limit, std::string& out) {
    out.clear();
    const Descriptor fd(::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    return fd.Get() >= 0 && PlainFile::Read(fd.Get(), limit, out);
}

// Whether another process traces the process of the /proc directory dirFd (its status's
// TracerPid); false when that cannot be read.
bool ReadTraced(int dirFd, bool& traced) {
    std::string status;
    if (!ReadProcFile(dirFd, "status", 64 * 1024, status)) return false;
    std::istringstream lines(status);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 10, "TracerPid:") == 0) {
            traced = std::strtol(line.c_str() + 10, nullptr, 10) != 0;
            return true;
        }
    }
    return false;
}

// Whether the NUL-separated environment entries hold a loader variable.
bool EnvironmentHoldsLoaderVariable(const std::string& environment) {
    for (std::size_t at = 0; at < environment.size();) {
        std::size_t end = environment.find('\0', at);
        if (end == std::string::npos) end = environment.size();
        const std::size_t equals = environment.find('=', at);
        const std::size_t nameEnd = equals != std::string::npos && equals < end ? equals : end;
        if (PeerProcess::IsLoaderVariable(environment.substr(at, nameEnd - at))) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

bool PeerProcess::OfPid(pid_t pid, PeerProcess& out, bool withEnvironment) {
    if (pid <= 0) return false;
    // Everything is read through the one directory: a pid that is used again meanwhile does
    // not mix another process's files in.
    const Descriptor dirFd(::open(("/proc/" + std::to_string(pid)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dirFd.Get() >= 0 && OfProcessDir(dirFd.Get(), pid, out, withEnvironment);
}

bool PeerProcess::OfProcessDir(int dirFd, pid_t pid, PeerProcess& out, bool withEnvironment) {
    if (pid <= 0 || dirFd < 0) return false;
    PeerProcess peer;
    peer.__pid = pid;
    // The start time is field 22 of stat; the command name before it (field 2) may hold
    // blanks and parentheses, so the count starts after its last ')'.
    std::string stat;
    if (!ReadProcFile(dirFd, "stat", 4096, stat)) return false;
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int n = 3; n <= 22 && (fields >> field); ++n) {
        if (n == 22) peer.__startTime = std::strtoull(field.c_str(), nullptr, 10);
    }
    if (peer.__startTime == 0) return false;

    if (!peer.ReadImage(dirFd, withEnvironment)) return false;
    out = peer;
    return true;
}

bool PeerProcess::LookAgain(int dirFd, PeerProcess& now) const {
    if (__pid <= 0 || dirFd < 0) return false;
    PeerProcess peer;
    peer.__pid = __pid;
    peer.__startTime = __startTime;
    if (!peer.ReadImage(dirFd, true)) return false;
    now = peer;
    return true;
}

bool PeerProcess::ReadImage(int dirFd, bool withEnvironment) {
    if (!ReadTraced(dirFd, __traced)) return false;
    // exe resolves to the running image itself, so a replaced or renamed file does not pass
    // for the one the process runs.
    struct stat exe {};
    if (::fstatat(dirFd, "exe", &exe, 0) != 0) return false;
    __exeDevice = exe.st_dev;
    __exeInode = exe.st_ino;
    __environment = Environment::kNotRead;
    if (withEnvironment) {
        // The environment the process was started with (what its loader read), at most
        // kMaxEnvironment of it: one that cannot be read whole is not known to be clean.
        std::string environment;
        const bool read = ReadProcFile(dirFd, "environ", kMaxEnvironment, environment);
        __environment =
            read && !EnvironmentHoldsLoaderVariable(environment) ? Environment::kClean : Environment::kLoaderVariable;
    }
    return true;
}

bool PeerProcess::SameImage(const PeerProcess& later) const {
    return __pid > 0 && __pid == later.__pid && __startTime == later.__startTime && __exeDevice == later.__exeDevice &&
           __exeInode == later.__exeInode;
}

bool PeerProcess::Runs(const char* path) const {
    struct stat file {};
    if (__pid <= 0 || path == nullptr || ::stat(path, &file) != 0) return false;
    return file.st_dev == __exeDevice && file.st_ino == __exeInode;
}

bool PeerProcess::IsProgram(pid_t pid, const char* path) {
    struct stat file {};
    if (pid <= 0 || path == nullptr || ::stat(path, &file) != 0) return false;
    const Descriptor dirFd(::open(("/proc/" + std::to_string(pid)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat exe {};
    if (dirFd.Get() < 0 || ::fstatat(dirFd.Get(), "exe", &exe, 0) != 0 || exe.st_dev != file.st_dev ||
        exe.st_ino != file.st_ino)
        return false;
    // Whether it runs the file, untraced and without a loader variable, is all this asks: its
    // start time (which only tells one process of a pid from a later one) is not read.
    PeerProcess peer;
    peer.__pid = pid;
    return peer.ReadImage(dirFd.Get(), true) && peer.__exeDevice == file.st_dev && peer.__exeInode == file.st_ino &&
           !peer.__traced && !peer.HoldsLoaderVariable();
}

bool PeerProcess::ListenerRuns(int fd, const char* path) {
    ucred cred{};
    socklen_t len = sizeof cred;
    struct stat file {};
    if (path == nullptr || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.pid <= 0 ||
        ::stat(path, &file) != 0)
        return false;
    struct stat exe {};
    return ::stat(("/proc/" + std::to_string(cred.pid) + "/exe").c_str(), &exe) == 0 && exe.st_dev == file.st_dev &&
           exe.st_ino == file.st_ino;
}

bool PeerProcess::IsLoaderVariable(const std::string& name) {
    return name.compare(0, 3, "LD_") == 0 || name == "GCONV_PATH";
}

}  // namespace Sim
