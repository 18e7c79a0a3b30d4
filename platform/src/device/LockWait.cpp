#include <Sim/LockWait.h>

#include <Sim/TestClock.h>

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

namespace Sim {

namespace {

std::int64_t MachineMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool LockWithin(int fd, int operation, int waitMs) {
    constexpr std::int64_t kClockGone = std::numeric_limits<std::int64_t>::max();
    bool testClock = false;
    std::int64_t deadline = -1;  // set at the first refusal: an uncontended lock reads no clock
    int pauseUs = 200;
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        if (deadline < 0) testClock = TestClock::IsOn();
        // A test clock turned off meanwhile (its test has ended) lets the wait go.
        const std::int64_t at = !testClock ? MachineMs() : TestClock::IsOn() ? TestClock::NowMs() : kClockGone;
        if (deadline < 0 && at != kClockGone) deadline = at + std::max(0, waitMs);
        if (deadline < 0 || at >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
        pauseUs = std::min(pauseUs * 2, 10000);
    }
}

}  // namespace Sim
