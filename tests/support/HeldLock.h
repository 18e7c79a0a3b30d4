#pragma once
// A lock of a device file held by the test as another process would hold it (flock, exclusive),
// for as long as the object lives. The programs wait for such a lock a bounded time on the
// device's test clock; while the lock is held, a helper thread moves that clock forward
// whenever a process has the lock file open besides this holder (one that waits for the lock),
// so a waiter's bound passes without the test waiting on the wall clock, and the clock stands
// still otherwise (the programs' network time-outs are not moved by it).
//
// Header only: it stands on the platform's device (Sim/TestClock.h).
#include <Sim/TestClock.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace VarnekTest {

class HeldLock {
public:
    explicit HeldLock(const std::string& path) : __path(path) {
        __fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        __held = __fd >= 0 && ::flock(__fd, LOCK_EX) == 0;
        // Descriptors name the file by its real path.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            __path = real;
            std::free(real);
        }
        if (__held) __mover = std::thread([this] { Move(); });
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return __held; }
    // How often a waiter was seen (and the clock moved for it).
    int WaitsSeen() const { return __waitsSeen; }
    void Release() {
        __stop = true;
        if (__mover.joinable()) __mover.join();
        if (__fd >= 0) ::close(__fd);
        __fd = -1;
        __held = false;
    }

private:
    // Whether a descriptor other than the holder's own refers to the lock file.
    bool SomeoneElseHasItOpen() const {
        DIR* proc = ::opendir("/proc");
        if (proc == nullptr) return false;
        bool found = false;
        const std::string self = std::to_string(::getpid());
        const std::string own = std::to_string(__fd);
        while (!found) {
            dirent* p = ::readdir(proc);
            if (p == nullptr) break;
            const std::string pid = p->d_name;
            if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
            const std::string fdDir = "/proc/" + pid + "/fd";
            DIR* fds = ::opendir(fdDir.c_str());
            if (fds == nullptr) continue;
            while (dirent* f = ::readdir(fds)) {
                if (f->d_name[0] == '.' || (pid == self && own == f->d_name)) continue;
                char target[4096];
                const ssize_t n = ::readlink((fdDir + "/" + f->d_name).c_str(), target, sizeof target - 1);
                if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == __path) {
                    found = true;
                    break;
                }
            }
            ::closedir(fds);
        }
        ::closedir(proc);
        return found;
    }
    void Move() {
        while (!__stop) {
            if (SomeoneElseHasItOpen()) {
                ++__waitsSeen;
                Sim::TestClock::Advance(500);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string __path;
    int __fd = -1;
    bool __held = false;
    std::atomic<bool> __stop{false};
    std::atomic<int> __waitsSeen{0};
    std::thread __mover;
};

}  // namespace VarnekTest
