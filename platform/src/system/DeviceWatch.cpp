// Watches device.ini for changes made by any process and reports changed facts
// on the main loop. device.ini is replaced by rename, so the folder is watched
// rather than the file.
#include <Sim/DeviceWatch.h>

#include <Sim/Device.h>
#include <Sim/EventLoop.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace Sim { namespace DeviceWatch {
namespace {

const char* const kFactKeys[] = {
    "sim_present",   "mcc",         "mnc",           "phone_number",        "imei",           "meid",
    "cdma",          "model",       "platform_name", "platform_version",    "duid",           "screen_width",
    "language",      "device_name", "wifi",          "wifi_connected_ssid", "developer_mode", "back_key",
    "local_address",
};
constexpr std::uint32_t kWatchMask = IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE;
constexpr int kFactCount = static_cast<int>(sizeof kFactKeys / sizeof kFactKeys[0]);

struct State {
    std::map<int, Callback> subscribers;  // by id: ids grow, so this is subscription order
    int nextId = 1;
    int inotifyFd = -1;
    int loopId = 0;
    std::string root;
    std::vector<std::string> snapshot;

    ~State() {
        if (inotifyFd >= 0) ::close(inotifyFd);
    }
};

State& S() {
    static State state;
    return state;
}

std::vector<std::string> ReadFacts() {
    std::vector<std::string> facts;
    facts.reserve(kFactCount);
    for (const char* key : kFactKeys) facts.push_back(Device::GetFact(key));
    return facts;
}

void OnReadable(short /*revents*/) {
    State& s = S();
    if (s.inotifyFd < 0) return;
    bool deviceIniTouched = false;
    alignas(struct inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = ::read(s.inotifyFd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EAGAIN: drained
        for (ssize_t off = 0; off + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;) {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + off);
            if (ev->len > 0 && std::strcmp(ev->name, "device.ini") == 0) deviceIniTouched = true;
            if (ev->mask & IN_Q_OVERFLOW) deviceIniTouched = true;  // events lost: look anyway
            off += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
        }
    }
    if (deviceIniTouched) CheckNow();
}

}  // namespace

int Subscribe(Callback fn) {
    State& s = S();
    const int id = s.nextId++;
    s.subscribers.emplace(id, std::move(fn));
    Arm();
    return id;
}

void Unsubscribe(int id) { S().subscribers.erase(id); }

bool Arm() {
    State& s = S();
    const std::string root = Device::Root();
    if (s.inotifyFd >= 0 && root == s.root) {
        // Same device: keep the descriptor (and any change not read yet) and the snapshot;
        // only make sure the loop watches it (EventLoop::Reset forgets watches). Watching the
        // folder again is harmless when it is the same folder and needed when it was made anew.
        ::inotify_add_watch(s.inotifyFd, root.c_str(), kWatchMask);
        EventLoop::Main().RemoveFd(s.loopId);
        s.loopId = EventLoop::Main().AddFd(s.inotifyFd, POLLIN, OnReadable);
        return true;
    }
    Disarm();
    if (root.empty()) return false;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return false;
    if (::inotify_add_watch(fd, root.c_str(), kWatchMask) < 0) {
        ::close(fd);
        return false;
    }
    s.inotifyFd = fd;
    s.root = root;
    s.snapshot = ReadFacts();
    s.loopId = EventLoop::Main().AddFd(fd, POLLIN, OnReadable);
    return true;
}

void Disarm() {
    State& s = S();
    if (s.loopId > 0) EventLoop::Main().RemoveFd(s.loopId);
    s.loopId = 0;
    if (s.inotifyFd >= 0) ::close(s.inotifyFd);
    s.inotifyFd = -1;
    s.root.clear();
    s.snapshot.clear();
}

void CheckNow() {
    State& s = S();
    if (s.snapshot.size() != static_cast<std::size_t>(kFactCount)) return;  // not armed
    const std::vector<std::string> now = ReadFacts();
    for (int i = 0; i < kFactCount; ++i) {
        if (now[i] == s.snapshot[i]) continue;
        const std::string oldValue = s.snapshot[i];
        s.snapshot[i] = now[i];
        // A callback may subscribe or unsubscribe: walk a copy of the ids, skip removed ones.
        std::vector<int> ids;
        for (const auto& entry : s.subscribers) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = s.subscribers.find(id);
            if (it == s.subscribers.end()) continue;
            Callback fn = it->second;  // the subscriber may go away while it runs
            fn(kFactKeys[i], oldValue, now[i]);
        }
        if (s.snapshot.size() != static_cast<std::size_t>(kFactCount)) return;  // disarmed by a callback
    }
}

const char* const* FactKeys(int& count) {
    count = kFactCount;
    return kFactKeys;
}

}}  // namespace Sim::DeviceWatch
