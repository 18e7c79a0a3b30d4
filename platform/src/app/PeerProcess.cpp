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

// The number after key at line (a line of status), or -1 when the line is not key's.
long ValueAfter(const char* line, const char* key, std::size_t keyLength) {
    return std::strncmp(line, key, keyLength) == 0 ? std::strtol(line + keyLength, nullptr, 10) : -1L;
}

// The run state of the process whose status file is name in the directory dirFd (or the path
// name); false when it cannot be read. Each line is told by its first letter before a key is
// compared: status is read at every look at a peer.
bool ReadRunState(int dirFd, const char* name, RunState& state) {
    std::string status;
    if (!ReadProcFile(dirFd, name, 64 * 1024, status)) return false;
    static constexpr char kTracer[] = "TracerPid:", kSeccomp[] = "Seccomp:", kFilters[] = "Seccomp_filters:",
                          kNoNewPrivs[] = "NoNewPrivs:";
    bool tracerRead = false;
    for (std::size_t at = 0; at < status.size();) {
        const char* line = status.c_str() + at;
        long value;
        switch (line[0]) {
            case 'T':
                if ((value = ValueAfter(line, kTracer, sizeof kTracer - 1)) >= 0) {
                    state.traced = value != 0;
                    tracerRead = true;
                }
                break;
            case 'S':
                if ((value = ValueAfter(line, kSeccomp, sizeof kSeccomp - 1)) >= 0)
                    state.seccomp = value;
                else if ((value = ValueAfter(line, kFilters, sizeof kFilters - 1)) >= 0)
                    state.filters = value;
                break;
            case 'N':
                if ((value = ValueAfter(line, kNoNewPrivs, sizeof kNoNewPrivs - 1)) >= 0) state.noNewPrivs = value != 0;
                break;
            default: break;
        }
        const void* end = std::memchr(line, '\n', status.size() - at);
        at = end == nullptr ? status.size()
                            : static_cast<std::size_t>(static_cast<const char*>(end) - status.c_str()) + 1;
    }
    return tracerRead;
}

bool ReadRunState(int dirFd, RunState& state) { return ReadRunState(dirFd, "status", state); }

// How the device's first process (pid 1) runs, read once: what every program the device starts
// has of seccomp and no_new_privs (a container may give all of them a filter). Nothing when it
// cannot be read.
const RunState& DeviceRunState() {
    static const RunState device = [] {
        RunState state;
        if (!ReadRunState(AT_FDCWD, "/proc/1/status", state)) state = RunState();
        return state;
    }();
    return device;
}

// Whether state has no seccomp filter or no_new_privs beyond the device's. A process with none at
// all has none beyond it, whatever the device's are: the device's are read (once) only for one
// that has some.
bool AsTheDeviceRuns(const RunState& state) {
    if (state.seccomp <= 0 && state.filters <= 0 && !state.noNewPrivs) return true;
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

// Whether appId is an app of the package (its id begins with the package's id and a '.').
bool OfThePackage(const std::string& appId) {
    const std::size_t length = std::strlen(kPackageId);
    return appId.size() > length && appId.compare(0, length, kPackageId) == 0 && appId[length] == '.';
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
    const char* field = stat.c_str() + close + 1;
    for (int n = 3; n <= 22; ++n) {
        while (*field == ' ') ++field;
        if (*field == '\0') break;
        if (n == 22) {
            peer.__startTime = std::strtoull(field, nullptr, 10);
            break;
        }
        while (*field != ' ' && *field != '\0') ++field;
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
    __namesPackageApp = false;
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
        __namesPackageApp = OfThePackage(facts.namedAppId);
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
    // A launch names its device by the folder's one spelling (Device::Root, resolved), and so does
    // this process's root, whatever path either was asked for by: one string to compare.
    if (__environment == Environment::kLaunch) return __launchAppId == appId && __launchDevice == Device::Root();
    // The device tool passes as the program of an app installed with its executable (a person's
    // stand-in caller). A process whose environment names one of the package's apps runs as that
    // program (the package's programs take their app from it): it is never a device tool,
    // whatever the UI driver's clients list; the package's programs pass only as a launch
    // starts them.
    return __environment == Environment::kOther && !__namesPackageApp && IsDeviceTool();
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
    return ReadRunState(AT_FDCWD, "/proc/self/status", state) && AsTheDeviceRuns(state) &&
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
    static constexpr char kPrefix[] = "LD_", kGconv[] = "GCONV_PATH";
    return (name.size() >= sizeof kPrefix - 1 && std::memcmp(name.data(), kPrefix, sizeof kPrefix - 1) == 0) ||
           (name.size() == sizeof kGconv - 1 && std::memcmp(name.data(), kGconv, sizeof kGconv - 1) == 0);
}

}  // namespace Sim
