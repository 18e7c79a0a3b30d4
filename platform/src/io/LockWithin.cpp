#include <Sim/LockWithin.h>

#include <Sim/PlainFile.h>
#include <Sim/TestClock.h>
#include <Sim/WaitDeadline.h>

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace Sim {

namespace {

// The locks this process gave up on lately, by file, each until its wait would pass again.
struct GivenUp {
    dev_t device;
    ino_t inode;
    WaitDeadline until;
};

class GivenUpLocks {
public:
    bool Empty() {
        std::lock_guard<std::mutex> lock(__mutex);
        return __locks.empty();
    }
    // Whether the lock of the file st names was given up on lately.
    bool Holds(const struct stat& st) {
        std::lock_guard<std::mutex> lock(__mutex);
        const auto it = Find(st);
        if (it == __locks.end()) return false;
        if (!it->until.Passed()) return true;
        __locks.erase(it);
        return false;
    }
    // Found held, waitMs from now.
    void Note(const struct stat& st, int waitMs) {
        std::lock_guard<std::mutex> lock(__mutex);
        const auto it = Find(st);
        if (it != __locks.end()) __locks.erase(it);
        // A program takes a few locks: the oldest notes go first past a handful.
        if (__locks.size() >= kMostLocks) __locks.pop_front();
        __locks.push_back(GivenUp{st.st_dev, st.st_ino, WaitDeadline(waitMs)});
    }
    void Forget(const struct stat& st) {
        std::lock_guard<std::mutex> lock(__mutex);
        const auto it = Find(st);
        if (it != __locks.end()) __locks.erase(it);
    }

private:
    static constexpr std::size_t kMostLocks = 16;
    std::list<GivenUp>::iterator Find(const struct stat& st) {
        return std::find_if(__locks.begin(), __locks.end(),
                            [&st](const GivenUp& g) { return g.device == st.st_dev && g.inode == st.st_ino; });
    }
    std::mutex __mutex;
    std::list<GivenUp> __locks;
};

GivenUpLocks& GivenUpOn() {
    static GivenUpLocks* locks = new GivenUpLocks();  // outlives static destruction
    return *locks;
}

}  // namespace

bool LockWithin(int fd, int operation, int waitMs) {
    struct stat st {};
    // An uncontended lock reads no clock.
    if (PlainFile::TryLock(fd, operation)) {
        if (!GivenUpOn().Empty() && ::fstat(fd, &st) == 0) GivenUpOn().Forget(st);
        return true;
    }
    if (errno != EWOULDBLOCK) return false;
    const bool known = ::fstat(fd, &st) == 0;
    bool taken = false;
    if (!known || !GivenUpOn().Holds(st)) {
        const WaitDeadline deadline(waitMs);
        int pauseUs = 200;
        for (;;) {
            // A test that moves the clock for waits sees this one (Sim/TestClock.h).
            if (deadline.OnTestClock()) TestClock::NoteWaiting();
            if (deadline.Passed()) break;
            std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
            pauseUs = std::min(pauseUs * 2, 10000);
            if (PlainFile::TryLock(fd, operation)) {
                taken = true;
                break;
            }
            if (errno != EWOULDBLOCK) return false;
        }
    }
    if (taken) {
        if (known) GivenUpOn().Forget(st);
        return true;
    }
    if (known) GivenUpOn().Note(st, waitMs);
    errno = EWOULDBLOCK;
    return false;
}

}  // namespace Sim
