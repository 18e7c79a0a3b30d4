#include <Sim/LockWait.h>

#include <Sim/TestClock.h>

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

namespace Sim {

namespace {

std::int64_t MachineMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool LockWithin(int fd, int operation, int waitMs) {
    const bool testClock = TestClock::IsOn();
    auto now = [testClock] { return testClock ? TestClock::NowMs() : MachineMs(); };
    std::int64_t deadline = -1;  // set at the first refusal: an uncontended lock reads no clock
    int pauseUs = 200;
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        const std::int64_t at = now();
        if (deadline < 0) deadline = at + std::max(0, waitMs);
        if (at >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
        pauseUs = std::min(pauseUs * 2, 10000);
    }
}

}  // namespace Sim
