#include <Sim/LockWait.h>

#include <Sim/TestClock.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace Sim {

namespace {

// The current road of this process: what it has left to wait for locks.
class Road {
public:
    std::int64_t Left() {
        std::lock_guard<std::mutex> lock(__mutex);
        return __leftMs;
    }
    void Begin(std::int64_t leftMs) {
        std::lock_guard<std::mutex> lock(__mutex);
        __leftMs = std::clamp<std::int64_t>(leftMs, 0, kLockWaitMs);
        __launchRoad = false;
    }
    void Spend(std::int64_t ms) {
        std::lock_guard<std::mutex> lock(__mutex);
        __leftMs = std::max<std::int64_t>(0, __leftMs - ms);
    }
    void FromLaunch(std::int64_t leftMs) {
        std::lock_guard<std::mutex> lock(__mutex);
        __leftMs = std::clamp<std::int64_t>(leftMs, 0, kLockWaitMs);
        __launchRoad = true;
    }
    void RequestHanded() {
        std::lock_guard<std::mutex> lock(__mutex);
        if (!__launchRoad) __leftMs = kLockWaitMs;
        __launchRoad = false;  // the launch's own request goes on with its road; later ones begin theirs
    }
    void SetAtEvents() {
        std::lock_guard<std::mutex> lock(__mutex);
        __atEvents = true;
    }
    bool AtEvents() {
        std::lock_guard<std::mutex> lock(__mutex);
        return __atEvents;
    }

private:
    std::mutex __mutex;
    std::int64_t __leftMs = kLockWaitMs;  // a program's start is a road
    bool __launchRoad = false;            // the road of the launch that started this program
    bool __atEvents = false;              // an app: roads begin with what it is handed
};

Road& CurrentRoad() {
    static Road* road = new Road();  // outlives static destruction
    return *road;
}

constexpr int kLongestPauseUs = 10000;

}  // namespace

LockWait::LockWait(int waitMs) : LockWait(waitMs, CurrentRoad().Left()) {}

LockWait::LockWait(int waitMs, std::int64_t roadLeftMs)
    : __over(roadLeftMs <= 0),
      __deadline(static_cast<int>(std::min<std::int64_t>(waitMs, roadLeftMs))),
      __lastLook(0) {}

bool LockWait::Again() {
    if (!__over) {
        // A test that moves the clock for waits sees this one (Sim/TestClock.h).
        if (__deadline.OnTestClock()) TestClock::NoteWaiting();
        const bool passed = __deadline.Passed();
        // Read after the deadline: a wait that is over has spent all of it.
        SpendSinceLastLook();
        if (!passed && CurrentRoad().Left() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(__pauseUs));
            __pauseUs = std::min(__pauseUs * 2, kLongestPauseUs);
            SpendSinceLastLook();  // the pause is waited too, also when the next try takes the lock
            return true;
        }
    }
    __over = true;
    return false;
}

void LockWait::SpendSinceLastLook() {
    const std::int64_t waited = __lastLook.MsPast();
    __lastLook.Postpone(waited);
    CurrentRoad().Spend(waited);
}

void LockWait::BeginRoad(std::int64_t leftMs) { CurrentRoad().Begin(leftMs); }

std::int64_t LockWait::RoadLeftMs() { return CurrentRoad().Left(); }

bool LockWait::ParseLeftMs(const char* text, std::int64_t& ms) {
    if (text == nullptr || *text == '\0' || std::strlen(text) > 5) return false;
    std::int64_t value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
    }
    if (value > kLockWaitMs) return false;
    ms = value;
    return true;
}

void LockWait::FromLaunch(const char* text) {
    // A value that is no such number is taken as a whole bound.
    std::int64_t leftMs = kLockWaitMs;
    static_cast<void>(ParseLeftMs(text, leftMs));
    CurrentRoad().FromLaunch(leftMs);
}

void LockWait::RequestHanded() { CurrentRoad().RequestHanded(); }

void LockWait::BeginRoadsAtEvents() { CurrentRoad().SetAtEvents(); }

bool LockWait::BeginsRoadsAtEvents() { return CurrentRoad().AtEvents(); }

LockWait::Pause::Pause() : __leftMs(CurrentRoad().Left()) {}

LockWait::Pause::~Pause() { CurrentRoad().Begin(__leftMs); }

}  // namespace Sim
