#include "LaunchSettings.h"

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>

namespace Sim {

rlim_t LaunchSettings::DeviceSoftLimit(int resource, rlim_t hard) {
    rlim_t wanted = hard;
    if (resource == RLIMIT_STACK) wanted = kStackBytes;
    if (resource == RLIMIT_CORE) wanted = 0;
    return std::min(wanted, hard);  // RLIM_INFINITY is the largest value
}

void LaunchSettings::Take() {
    ::umask(kUmask);
    bool stackChanged = false;
    for (int resource = 0; resource < RLIMIT_NLIMITS; ++resource) {
        rlimit limit{};
        if (::getrlimit(resource, &limit) != 0) continue;
        const rlim_t soft = DeviceSoftLimit(resource, limit.rlim_max);
        if (limit.rlim_cur == soft) continue;
        limit.rlim_cur = soft;
        if (::setrlimit(resource, &limit) == 0 && resource == RLIMIT_STACK) stackChanged = true;
    }
    if (!stackChanged) return;
    rlimit stack{};
    pthread_attr_t attributes;
    if (::getrlimit(RLIMIT_STACK, &stack) != 0 || ::pthread_getattr_default_np(&attributes) != 0) return;
    const std::size_t size = static_cast<std::size_t>(std::min(stack.rlim_cur, kStackBytes));
    if (::pthread_attr_setstacksize(&attributes, size) == 0) ::pthread_setattr_default_np(&attributes);
    ::pthread_attr_destroy(&attributes);
}

}  // namespace Sim
