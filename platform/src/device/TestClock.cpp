// The device's test clock (see Sim/TestClock.h): a file of the device that tests move, and
// in every program that schedules a time-out, an inotify watch on the device's run folder
// that wakes the loop when the file changes. A test hook: only a build that builds the tests
// (VARNEK_TEST_HOOKS) has it; any other build never reads the file and its time-outs run on the
// loop clock, whatever another application writes into run/.
#include <Sim/TestClock.h>

#include <Sim/AtomicFile.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/PlainFile.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

namespace Sim { namespace TestClock {

#ifdef VARNEK_TEST_HOOKS

namespace {

constexpr const char* kFileName = "test-clock";
constexpr const char* kWaitingName = "test-clock.waiting";
constexpr const char* kPeerWaitingName = "test-clock.peer-waiting";

std::string ClockPath(const std::string& root) { return root + "/run/" + kFileName; }

// The clock file holds one number; anything larger was not written by a test.
constexpr std::size_t kMaxClockBytes = 64;

// The clock of the device at root; false when it has none (or the file is unreadable: a link,
// a FIFO, never waited on, or anything but a regular file of at most kMaxClockBytes).
bool ReadClock(const std::string& root, std::int64_t& out) {
    if (root.empty()) return false;
    std::string text;
    if (!PlainFile::ReadFile(ClockPath(root), kMaxClockBytes, text)) return false;
    long long value = 0;
    const bool ok = std::sscanf(text.c_str(), "%lld", &value) == 1 && value >= 0;
    if (ok) out = value;
    return ok;
}

bool WriteClock(const std::string& root, std::int64_t value) {
    return AtomicFile::Write(ClockPath(root), std::to_string(value) + "\n", 0644) == E_SUCCESS;
}

// This process's watch on the run folder of the device whose clock its loop follows.
struct Watcher {
    std::mutex mutex;
    int fd = -1;            // inotify
    int folderWatch = -1;   // inotify watch of <root>/run
    int loopWatch = 0;      // EventLoop fd watch id
    std::string root;       // the device followed
    std::int64_t last = 0;  // the clock as last read (kept when the file goes away)
};

Watcher& TheWatcher() {
    static Watcher* watcher = new Watcher();  // outlives static destruction
    return *watcher;
}

// Whether the device at root has a test clock, as this process last saw it: a program asks
// at every time-out it schedules, and reads the device only when its root changed (Start and
// Stop in this process keep the answer current).
std::mutex gKnownMutex;
std::string gKnownRoot;
bool gKnownOn = false;
bool gKnown = false;

bool HasClock(const std::string& root) {
    std::lock_guard<std::mutex> lock(gKnownMutex);
    if (!gKnown || gKnownRoot != root) {
        std::int64_t value = 0;
        gKnownOn = ReadClock(root, value);
        gKnownRoot = root;
        gKnown = true;
    }
    return gKnownOn;
}

void Know(const std::string& root, bool on) {
    std::lock_guard<std::mutex> lock(gKnownMutex);
    gKnownRoot = root;
    gKnownOn = on;
    gKnown = true;
}

// Points the loop's time-out clock at the device at root, watching its run folder. The
// loop watch is added again each time: EventLoop::Reset (between tests) drops watches.
void Follow(const std::string& root) {
    Watcher& w = TheWatcher();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.fd < 0) w.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (w.fd < 0) return;
    if (w.root != root) {
        if (w.folderWatch >= 0) ::inotify_rm_watch(w.fd, w.folderWatch);
        w.folderWatch = ::inotify_add_watch(w.fd, (root + "/run").c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
        w.root = root;
        w.last = 0;
        ReadClock(root, w.last);
    }
    EventLoop& loop = EventLoop::Main();
    loop.SetTimeoutClock([] {
        Watcher& watcher = TheWatcher();
        std::lock_guard<std::mutex> guard(watcher.mutex);
        ReadClock(watcher.root, watcher.last);
        return watcher.last;
    });
    if (w.loopWatch != 0) loop.RemoveFd(w.loopWatch);
    const int fd = w.fd;
    w.loopWatch = loop.AddFd(fd, POLLIN, [fd](short) {
        char buffer[4096];
        while (::read(fd, buffer, sizeof buffer) > 0) {}
        EventLoop::Main().TimeoutClockMoved();
    });
}

}  // namespace

bool Start() {
    const std::string root = Device::Root();
    if (root.empty() || !WriteClock(root, 0)) return false;
    Know(root, true);
    return true;
}

void Stop() {
    const std::string root = Device::Root();
    if (!root.empty()) ::unlink(ClockPath(root).c_str());
    Know(root, false);
    EventLoop::Main().SetTimeoutClock(nullptr);
}

bool IsOn() {
    std::int64_t value = 0;
    return ReadClock(Device::Root(), value);
}

std::int64_t NowMs() {
    std::int64_t value = 0;
    return ReadClock(Device::Root(), value) ? value : 0;
}

bool Advance(std::int64_t ms) {
    const std::string root = Device::Root();
    std::int64_t value = 0;
    if (ms < 0 || !ReadClock(root, value) || !WriteClock(root, value + ms)) return false;
    EventLoop::Main().TimeoutClockMoved();
    return true;
}

void NoteWaiting(Wait what) {
    const std::string path = WaitingPath(what);
    if (!path.empty()) ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

std::string WaitingPath(Wait what) {
    const std::string root = Device::Root();
    return root.empty() ? std::string() : root + "/run/" + (what == Wait::kPeer ? kPeerWaitingName : kWaitingName);
}

int AddTimeout(int ms, std::function<void()> fn) {
    const std::string root = Device::Root();
    if (HasClock(root)) {
        Follow(root);
    } else {
        EventLoop::Main().SetTimeoutClock(nullptr);
    }
    return EventLoop::Main().AddTimeout(ms, std::move(fn));
}

#else  // no test hooks: the clock is always off

bool Start() { return false; }

void Stop() {}

bool IsOn() { return false; }

std::int64_t NowMs() { return 0; }

bool Advance(std::int64_t) { return false; }

void NoteWaiting(Wait) {}

std::string WaitingPath(Wait) { return std::string(); }

int AddTimeout(int ms, std::function<void()> fn) { return EventLoop::Main().AddTimeout(ms, std::move(fn)); }

#endif

}}  // namespace Sim::TestClock
