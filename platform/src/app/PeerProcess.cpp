#include <Sim/PeerProcess.h>

#include "LaunchEnvironment.h"

#include <Sim/Descriptor.h>
#include <Sim/Device.h>
#include <Sim/PlainFile.h>

#include <fcntl.h>
#include <sys/personality.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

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

// What a process's status says of how it runs: whether another process traces it
// (TracerPid), and its seccomp mode, filters (where the kernel shows their count) and
// no_new_privs.
struct RunState {
    bool traced = false;
    long seccomp = 0;
    long filters = 0;
    bool noNewPrivs = false;
};

// The run state of the process of the /proc directory dirFd; false when it cannot be read.
bool ReadRunState(int dirFd, RunState& state) {
    std::string status;
    if (!ReadProcFile(dirFd, "status", 64 * 1024, status)) return false;
    bool tracerRead = false;
    for (std::size_t at = 0; at < status.size();) {
        const char* line = status.c_str() + at;
        const auto valueAfter = [line](const char* key) {
            const std::size_t n = std::strlen(key);
            return std::strncmp(line, key, n) == 0 ? std::strtol(line + n, nullptr, 10) : -1L;
        };
        long value;
        if ((value = valueAfter("TracerPid:")) >= 0) {
            state.traced = value != 0;
            tracerRead = true;
        } else if ((value = valueAfter("Seccomp:")) >= 0) {
            state.seccomp = value;
        } else if ((value = valueAfter("Seccomp_filters:")) >= 0) {
            state.filters = value;
        } else if ((value = valueAfter("NoNewPrivs:")) >= 0) {
            state.noNewPrivs = value != 0;
        }
        const std::size_t end = status.find('\n', at);
        at = end == std::string::npos ? status.size() : end + 1;
    }
    return tracerRead;
}

// How the device's first process (pid 1) runs, read once: what every program the device starts
// has of seccomp and no_new_privs (a container may give all of them a filter). Nothing when it
// cannot be read.
const RunState& DeviceRunState() {
    static const RunState device = [] {
        RunState state;
        const Descriptor dirFd(::open("/proc/1", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dirFd.Get() < 0 || !ReadRunState(dirFd.Get(), state)) state = RunState();
        return state;
    }();
    return device;
}

// Whether state has no seccomp filter or no_new_privs beyond the device's.
bool AsTheDeviceRuns(const RunState& state) {
    const RunState& device = DeviceRunState();
    return state.seccomp <= device.seccomp && state.filters <= device.filters &&
           (!state.noNewPrivs || device.noNewPrivs);
}

// The user namespace of the process of the /proc directory dirFd, as its link names it
// ("user:[inode]"); empty when it cannot be read. No other namespace can be made without a user
// namespace of one's own, short of privileges (which pass for any process anyway), so this one
// tells a process in namespaces of its own.
std::string UserNamespace(int dirFd) {
    char name[64];
    const ssize_t n = ::readlinkat(dirFd, "ns/user", name, sizeof name);
    return n > 0 && static_cast<std::size_t>(n) < sizeof name ? std::string(name, static_cast<std::size_t>(n))
                                                             : std::string();
}

// Whether the process of the /proc directory dirFd is in this process's namespaces.
bool InOwnNamespaces(int dirFd) {
    static const std::string own = [] {
        const Descriptor self(::open("/proc/self", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return self.Get() >= 0 ? UserNamespace(self.Get()) : std::string();
    }();
    return !own.empty() && UserNamespace(dirFd) == own;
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
    RunState state;
    if (!ReadRunState(dirFd, state)) return false;
    __traced = state.traced;
    // exe resolves to the running image itself, so a replaced or renamed file does not pass
    // for the one the process runs.
    struct stat exe {};
    if (::fstatat(dirFd, "exe", &exe, 0) != 0) return false;
    __exeDevice = exe.st_dev;
    __exeInode = exe.st_ino;
    __asDeviceStarts = AsTheDeviceRuns(state) && InOwnNamespaces(dirFd);
    __environment = Environment::kNotRead;
    __launchDevice.clear();
    __launchAppId.clear();
    if (withEnvironment) {
        // The environment the process was started with (what its loader read), at most
        // kMaxEnvironment of it: one that cannot be read whole is not known to be clean.
        std::string environment;
        if (!ReadProcFile(dirFd, "environ", kMaxEnvironment, environment)) {
            __environment = Environment::kLoaderVariable;
            return true;
        }
        LaunchEnvironment::Facts facts = LaunchEnvironment::Read(environment);
        __environment = facts.launch           ? Environment::kLaunch
                        : facts.loaderVariable ? Environment::kLoaderVariable
                                               : Environment::kOther;
        __launchDevice = std::move(facts.device);
        __launchAppId = std::move(facts.appId);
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

bool PeerProcess::RunsAsStarted() const { return !__traced && __asDeviceStarts; }

bool PeerProcess::IsProgram(const char* path, const std::string& appId) const {
    if (!Runs(path) || !RunsAsStarted()) return false;
    if (__environment == Environment::kLaunch) return __launchAppId == appId && __launchDevice == Device::Root();
    return __environment == Environment::kOther && IsDeviceTool();
}

bool PeerProcess::IsDeviceTool() const {
    if (!RunsAsStarted() || HoldsLoaderVariable()) return false;
    for (const std::string& program : Device::UiDriverClients())
        if (Runs(program.c_str())) return true;
    return false;
}

bool PeerProcess::IsProgram(pid_t pid, const char* path, const std::string& appId) {
    struct stat file {};
    if (pid <= 0 || path == nullptr || ::stat(path, &file) != 0) return false;
    const Descriptor dirFd(::open(("/proc/" + std::to_string(pid)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat exe {};
    if (dirFd.Get() < 0 || ::fstatat(dirFd.Get(), "exe", &exe, 0) != 0 || exe.st_dev != file.st_dev ||
        exe.st_ino != file.st_ino)
        return false;
    // Whether it is the program as the platform starts it is all this asks: its start time
    // (which only tells one process of a pid from a later one) is not read.
    PeerProcess peer;
    peer.__pid = pid;
    return peer.ReadImage(dirFd.Get(), true) && peer.IsProgram(path, appId);
}

bool PeerProcess::RunsAsTheDeviceStartsPrograms() {
    RunState state;
    const Descriptor dirFd(::open("/proc/self", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dirFd.Get() >= 0 && ReadRunState(dirFd.Get(), state) && AsTheDeviceRuns(state) &&
           ::personality(0xffffffff) == 0;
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
