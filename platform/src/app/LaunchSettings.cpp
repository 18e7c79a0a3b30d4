#include "LaunchSettings.h"

#include <Sim/Descriptor.h>
#include <Sim/PlainFile.h>

#include <fcntl.h>
#include <linux/ioprio.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Sim {

namespace {

// Sets each soft limit to the device's; true when the stack's changed.
bool TakeLimits() {
    bool stackChanged = false;
    for (int resource = 0; resource < RLIMIT_NLIMITS; ++resource) {
        rlimit limit{};
        if (::getrlimit(resource, &limit) != 0) continue;
        const rlim_t soft = LaunchSettings::DeviceSoftLimit(resource, limit.rlim_max);
        if (limit.rlim_cur == soft) continue;
        limit.rlim_cur = soft;
        if (::setrlimit(resource, &limit) == 0 && resource == RLIMIT_STACK) stackChanged = true;
    }
    return stackChanged;
}

// The threads started from here on get stacks of the stack limit's size (the C library sized
// them by the limit it found at the start).
void SizeThreadStacks() {
    rlimit stack{};
    pthread_attr_t attributes;
    if (::getrlimit(RLIMIT_STACK, &stack) != 0 || ::pthread_getattr_default_np(&attributes) != 0) return;
    const std::size_t size = static_cast<std::size_t>(std::min(stack.rlim_cur, LaunchSettings::kStackBytes));
    if (::pthread_attr_setstacksize(&attributes, size) == 0) ::pthread_setattr_default_np(&attributes);
    ::pthread_attr_destroy(&attributes);
}

// The limits a program cannot do without partway through its work, by their rows in
// /proc/<pid>/limits.
struct Needed {
    int resource;
    const char* row;
};
constexpr Needed kNeeded[] = {{RLIMIT_AS, "Max address space"},
                              {RLIMIT_DATA, "Max data size"},
                              {RLIMIT_STACK, "Max stack size"},
                              {RLIMIT_FSIZE, "Max file size"},
                              {RLIMIT_CPU, "Max cpu time"}};
constexpr std::size_t kNeededCount = sizeof kNeeded / sizeof kNeeded[0];

// The hard limit of row in the text of a limits file (a row: its name, the soft limit, the hard
// limit, the unit, in columns parted by blanks); false when the row is not there or not read.
bool HardLimitIn(const std::string& text, const char* row, rlim_t& hard) {
    const std::size_t length = std::strlen(row);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end - at > length && text.compare(at, length, row) == 0 && text[at + length] == ' ') {
            const char* p = text.c_str() + at + length;
            const char* const stop = text.c_str() + end;
            for (int column = 0; column < 2; ++column) {
                while (p < stop && *p == ' ') ++p;
                if (column == 0)
                    while (p < stop && *p != ' ') ++p;
            }
            static constexpr char kUnlimited[] = "unlimited";
            if (static_cast<std::size_t>(stop - p) >= sizeof kUnlimited - 1 &&
                std::strncmp(p, kUnlimited, sizeof kUnlimited - 1) == 0) {
                hard = RLIM_INFINITY;
                return true;
            }
            if (p >= stop || *p < '0' || *p > '9') return false;
            errno = 0;
            const unsigned long long value = std::strtoull(p, nullptr, 10);
            if (errno != 0) return false;
            hard = static_cast<rlim_t>(value);
            return true;
        }
        at = end + 1;
    }
    return false;
}

// The device's soft limits of kNeeded (by index), from pid 1's hard limits; each false in
// known when it cannot be read.
struct DeviceLimits {
    rlim_t soft[kNeededCount] = {};
    bool known[kNeededCount] = {};
};

const DeviceLimits& TheDevicesLimits() {
    static const DeviceLimits device = [] {
        DeviceLimits limits;
        std::string text;
        const Descriptor fd(::open("/proc/1/limits", O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (fd.Get() < 0 || !PlainFile::Read(fd.Get(), 16 * 1024, text)) return limits;
        for (std::size_t i = 0; i < kNeededCount; ++i) {
            rlim_t hard = 0;
            limits.known[i] = HardLimitIn(text, kNeeded[i].row, hard);
            if (limits.known[i]) limits.soft[i] = LaunchSettings::DeviceSoftLimit(kNeeded[i].resource, hard);
        }
        return limits;
    }();
    return device;
}

// The device's I/O priority: its first process's (pid 1), best effort or idle as it is there;
// none set (best effort by the nice value, what a process gets by default) when that cannot be
// read or is a real-time one (which only a privileged process may take).
long DeviceIoPriority() {
    const long device = ::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, 1);
    if (device < 0) return IOPRIO_PRIO_VALUE(IOPRIO_CLASS_NONE, 0);
    const long ioClass = IOPRIO_PRIO_CLASS(device);
    return ioClass == IOPRIO_CLASS_BE || ioClass == IOPRIO_CLASS_IDLE ? device
                                                                      : IOPRIO_PRIO_VALUE(IOPRIO_CLASS_NONE, 0);
}

// Takes the device's I/O priority in place of one a caller gave (the idle class, say). A
// real-time one, which only a privileged caller gives, stays.
void TakeIoPriority() {
    const long own = ::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, 0);
    if (own < 0 || IOPRIO_PRIO_CLASS(own) == IOPRIO_CLASS_RT) return;
    const long device = DeviceIoPriority();
    if (own != device) ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0, device);
}

// Lowers this process's oom_score_adj to 0 when a caller raised it.
void TakeOomScore() {
    const int fd = ::open("/proc/self/oom_score_adj", O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    char text[16] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    if (n > 0 && std::atoi(text) > 0) (void)!::pwrite(fd, "0", 1, 0);
    ::close(fd);
}

}  // namespace

rlim_t LaunchSettings::DeviceSoftLimit(int resource, rlim_t hard) {
    rlim_t wanted = hard;
    if (resource == RLIMIT_STACK) wanted = kStackBytes;
    if (resource == RLIMIT_CORE) wanted = 0;
    return std::min(wanted, hard);  // RLIM_INFINITY is the largest value
}

void LaunchSettings::TakeScheduling() {
    ::prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
    // Every CPU: the kernel leaves those the device does not let the user have.
    cpu_set_t all;
    CPU_ZERO(&all);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &all);
    ::sched_setaffinity(0, sizeof all, &all);
    const int policy = ::sched_getscheduler(0);
    if (policy == SCHED_IDLE || policy == SCHED_BATCH) {
        const sched_param normal{};
        ::sched_setscheduler(0, SCHED_OTHER, &normal);
    }
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && nice > 0) ::setpriority(PRIO_PROCESS, 0, 0);
    TakeIoPriority();
    TakeOomScore();
}

bool LaunchSettings::HasTheDevicesLimits() {
    const DeviceLimits& device = TheDevicesLimits();
    for (std::size_t i = 0; i < kNeededCount; ++i) {
        rlimit own{};
        if (device.known[i] && ::getrlimit(kNeeded[i].resource, &own) == 0 && own.rlim_max < device.soft[i])
            return false;
    }
    return true;
}

void LaunchSettings::Take() {
    ::umask(kUmask);
    if (TakeLimits()) SizeThreadStacks();
    TakeScheduling();
}

}  // namespace Sim
