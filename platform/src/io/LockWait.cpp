#include <Sim/LockWait.h>

#include <Sim/LockWithin.h>
#include <Sim/TestClock.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <mutex>
#include <thread>

namespace Sim {

namespace {

// A lock this process gave up on lately, until its wait would pass again.
struct GivenUp {
    dev_t device;
    ino_t inode;
    WaitDeadline until;
};

class GivenUpLocks {
public:
    // Whether any lock was given up on lately (the notes whose time has passed go).
    bool Any() {
        std::lock_guard<std::mutex> lock(__mutex);
        DropLapsed();
        return !__locks.empty();
    }
    // The notes whose time has passed go (before a pause, so that none comes back after it).
    void Lapse() {
        std::lock_guard<std::mutex> lock(__mutex);
        DropLapsed();
    }
    // Every note ms later (after a pause of that length).
    void Postpone(std::int64_t ms) {
        std::lock_guard<std::mutex> lock(__mutex);
        for (GivenUp& g : __locks) g.until.Postpone(ms);
    }
    // Found held, waitMs from now.
    void Note(dev_t device, ino_t inode, int waitMs) {
        std::lock_guard<std::mutex> lock(__mutex);
        Erase(device, inode);
        // A program takes a few locks: the oldest notes go first past a handful.
        if (__locks.size() >= kMostLocks) __locks.pop_front();
        __locks.push_back(GivenUp{device, inode, WaitDeadline(waitMs)});
    }
    void Forget(dev_t device, ino_t inode) {
        std::lock_guard<std::mutex> lock(__mutex);
        if (!__locks.empty()) Erase(device, inode);
    }

private:
    static constexpr std::size_t kMostLocks = 16;
    void DropLapsed() {
        __locks.remove_if([](const GivenUp& g) { return g.until.Passed(); });
    }
    void Erase(dev_t device, ino_t inode) {
        __locks.remove_if([&](const GivenUp& g) { return g.device == device && g.inode == inode; });
    }
    std::mutex __mutex;
    std::list<GivenUp> __locks;
};

GivenUpLocks& GivenUpOn() {
    static GivenUpLocks* locks = new GivenUpLocks();  // outlives static destruction
    return *locks;
}

constexpr int kLongestPauseUs = 10000;

}  // namespace

LockWait::LockWait(const struct stat* pFile, int waitMs)
    : __known(pFile != nullptr),
      __device(pFile != nullptr ? pFile->st_dev : 0),
      __inode(pFile != nullptr ? pFile->st_ino : 0),
      __waitMs(waitMs),
      __over(GivenUpOn().Any()),
      __deadline(__over ? 0 : waitMs) {}

bool LockWait::Again() {
    if (!__over) {
        // A test that moves the clock for waits sees this one (Sim/TestClock.h).
        if (__deadline.OnTestClock()) TestClock::NoteWaiting();
        if (!__deadline.Passed()) {
            std::this_thread::sleep_for(std::chrono::microseconds(__pauseUs));
            __pauseUs = std::min(__pauseUs * 2, kLongestPauseUs);
            return true;
        }
    }
    if (__known) GivenUpOn().Note(__device, __inode, __waitMs);
    __over = true;
    return false;
}

void LockWait::Taken(const struct stat& file) { GivenUpOn().Forget(file.st_dev, file.st_ino); }

// No file has device and inode 0: the note of a lock given up on before is never taken.
void LockWait::NoteGivenUpBefore() { GivenUpOn().Note(0, 0, kLockWaitMs); }

LockWait::Pause::Pause() : __began(0) { GivenUpOn().Lapse(); }

LockWait::Pause::~Pause() { GivenUpOn().Postpone(__began.MsPast()); }

}  // namespace Sim
