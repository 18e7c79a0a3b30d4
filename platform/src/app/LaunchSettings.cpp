#include "LaunchSettings.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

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
    TakeOomScore();
}

void LaunchSettings::Take() {
    ::umask(kUmask);
    if (TakeLimits()) SizeThreadStacks();
    TakeScheduling();
}

}  // namespace Sim
