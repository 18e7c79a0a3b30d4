#pragma once
// A lock of a device file held by the test as another process would hold it, for as long as the
// object lives: a flock of the file (exclusive: the registry's lock file, an app's launch lock),
// a SQLite database's lock (a connection in exclusive locking mode inside BEGIN EXCLUSIVE, as
// another program using the account store could hold it), or the read-mark locks of a SQLite
// database's shared memory in WAL mode (an fcntl write lock of bytes 123-127 of its "-shm" file,
// taken by a child process: such locks belong to a process, and this one's own connections to
// the database would share them, or let them go when they close the file). The programs wait
// for such a lock a bounded time on the device's test clock. While the lock is held, a helper
// thread moves that clock forward by a step each time a program that waits looks at the clock
// after the clock's last move (a waiting program touches run/test-clock.waiting before each
// look, Sim/TestClock.h; inotify reports the touches and the clock's moves in order), so a
// waiter's bound passes without the test waiting on the wall clock, and the clock stands still
// otherwise: a single try looks at nothing. A wait of one bound sees the clock moved the bound
// and one step more (its last look, the one that finds the bound passed). Given a budget, the
// helper moves the clock that far in all and no further: a road that waits for the lock longer
// than that is left waiting until the lock is released (or the budget is raised: MoveFurther,
// for a lock held only until the road comes to it, as when another process takes locks in turn).
//
// Header only: it stands on the platform's device (Sim/TestClock.h) and SQLite.
#include <Sim/TestClock.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

namespace VarnekTest {

class HeldLock {
public:
    static constexpr std::int64_t kStepMs = 500;

    enum class Kind {
        kFileLock,      // flock of the file
        kDatabase,      // the SQLite database's exclusive lock
        kWalReadMarks,  // the read-mark locks of the database's shared memory (path: its "-shm" file)
    };

    // budgetMs < 0: no limit.
    explicit HeldLock(const std::string& path, std::int64_t budgetMs = -1, Kind kind = Kind::kFileLock)
        : __budgetMs(budgetMs) {
        switch (kind) {
            case Kind::kFileLock: __held = HoldFile(path); break;
            case Kind::kDatabase: __held = HoldDatabase(path); break;
            case Kind::kWalReadMarks: __held = HoldReadMarks(path); break;
        }
        if (__held && !WatchWaits()) Release();
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return __held; }
    // Lets the helper move the clock ms further than its budget so far (a budget of no limit
    // stays so), for the looks at the clock that waiting programs make from now on.
    void MoveFurther(std::int64_t ms) {
        __furtherMs += ms;
        if (__further >= 0) ::eventfd_write(__further, 1);
    }
    // How often the clock was moved for a waiter.
    int WaitsSeen() const { return __waitsSeen; }
    // Whether a program has looked at the clock since its last move (one that waits sees every
    // move, and has counted the time it has waited up to there).
    bool LookedSinceLastMove() const { return __lookedSinceMove; }
    void Release() {
        if (__stop >= 0) ::eventfd_write(__stop, 1);
        if (__mover.joinable()) __mover.join();
        for (int* fd : {&__watch, &__stop, &__further, &__fd})
            if (*fd >= 0) ::close(*fd);
        __watch = __stop = __further = __fd = -1;
        if (__pDb != nullptr) sqlite3_close_v2(__pDb);  // rolls back and lets the lock go
        __pDb = nullptr;
        if (__holder > 0) {
            ::close(__letGo);  // the holder's end of the pipe ends: it lets the locks go and exits
            int status = 0;
            while (::waitpid(__holder, &status, 0) < 0 && errno == EINTR) {}
        }
        __holder = -1;
        __letGo = -1;
        __held = false;
    }

private:
    bool HoldFile(const std::string& path) {
        __fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        return __fd >= 0 && ::flock(__fd, LOCK_EX) == 0;
    }
    // A program that has just ended may still be closing its connection (the checkpoint at the
    // close takes the file's locks): the lock is tried until it is taken, the limit only bounds
    // a failure.
    bool HoldDatabase(const std::string& path) {
        for (int tries = 0; tries < 2000; ++tries) {
            if (sqlite3_open_v2(path.c_str(), &__pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                    SQLITE_OK &&
                sqlite3_exec(__pDb, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) ==
                    SQLITE_OK)
                return true;
            sqlite3_close_v2(__pDb);
            __pDb = nullptr;
            ::usleep(10000);
        }
        return false;
    }
    // A child process takes the locks (bytes 123-127 of the shared-memory file: the WAL's read-mark
    // slots 0-4) and says so on a pipe; it holds them until the pipe from this process ends. It
    // does only what a child of a threaded process may (open, fcntl, read, write, _exit).
    bool HoldReadMarks(const std::string& shmPath) {
        int said[2];
        int letGo[2];
        if (::pipe2(said, O_CLOEXEC) != 0) return false;
        if (::pipe2(letGo, O_CLOEXEC) != 0) {
            ::close(said[0]);
            ::close(said[1]);
            return false;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            // Only its two pipe ends: a flock of a descriptor it shared with this process would
            // outlive its holder's release (another HeldLock's, say).
            KeepOnlyDescriptors(said[1], letGo[0]);
            const int fd = ::open(shmPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            struct flock marks {};
            marks.l_type = F_WRLCK;
            marks.l_whence = SEEK_SET;
            marks.l_start = 123;
            marks.l_len = 5;
            const char held = fd >= 0 && ::fcntl(fd, F_SETLK, &marks) == 0 ? 1 : 0;
            if (::write(said[1], &held, 1) != 1 || held == 0) ::_exit(1);
            for (char byte;;) {
                const ssize_t n = ::read(letGo[0], &byte, 1);
                if (n == 0 || (n < 0 && errno != EINTR)) break;
            }
            ::_exit(0);
        }
        ::close(said[1]);
        ::close(letGo[0]);
        char held = 0;
        bool told = false;
        if (child > 0) {
            ssize_t n;
            while ((n = ::read(said[0], &held, 1)) < 0 && errno == EINTR) {}
            told = n == 1;
            __holder = child;
        }
        ::close(said[0]);
        __letGo = letGo[1];
        if (child < 0) {
            ::close(__letGo);
            __letGo = -1;
        }
        return told && held == 1;
    }
    // Closes every descriptor of the process from 3 on but a and b (a and b are 3 or above).
    static void KeepOnlyDescriptors(int a, int b) {
        const unsigned low = static_cast<unsigned>(std::min(a, b)), high = static_cast<unsigned>(std::max(a, b));
        if (low > 3) ::close_range(3, low - 1, 0);
        if (high > low + 1) ::close_range(low + 1, high - 1, 0);
        ::close_range(high + 1, ~0U, 0);
    }
    // Makes the file that waiting programs touch and watches it and the clock's moves.
    bool WatchWaits() {
        const std::string waiting = Sim::TestClock::WaitingPath();
        const int made = waiting.empty() ? -1 : ::open(waiting.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (made < 0) return false;
        ::close(made);
        __watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        __stop = ::eventfd(0, EFD_CLOEXEC);
        __further = ::eventfd(0, EFD_CLOEXEC);
        if (__watch < 0 || __stop < 0 || __further < 0) return false;
        const std::string run = waiting.substr(0, waiting.rfind('/'));
        __clockWatch = ::inotify_add_watch(__watch, run.c_str(), IN_MOVED_TO);
        __waitingWatch = ::inotify_add_watch(__watch, waiting.c_str(), IN_ATTRIB);
        if (__clockWatch < 0 || __waitingWatch < 0) return false;
        __mover = std::thread([this] { Move(); });
        return true;
    }
    // Reads the events waiting on the watch: whether a waiter looked at the clock after its last
    // move, given whether one had before them.
    bool ReadLooks(bool looked) {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(__watch, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->wd == __clockWatch && event->len > 0 && std::strcmp(event->name, "test-clock") == 0)
                    looked = false;  // looks before this move are not waits that saw it
                else if ((event->wd == __waitingWatch && (event->mask & IN_ATTRIB) != 0) ||
                         (event->mask & IN_Q_OVERFLOW) != 0)
                    looked = true;  // (events lost: taken for a look)
                at += sizeof(inotify_event) + event->len;
            }
        }
        return looked;
    }
    void Move() {
        bool looked = false;  // a waiter looked at the clock after its last move
        for (;;) {
            pollfd p[3] = {{__watch, POLLIN, 0}, {__stop, POLLIN, 0}, {__further, POLLIN, 0}};
            if (::poll(p, 3, -1) < 0 && errno != EINTR) return;
            if ((p[1].revents & POLLIN) != 0) return;
            if ((p[2].revents & POLLIN) != 0) {
                eventfd_t count = 0;
                ::eventfd_read(__further, &count);
                // Looks made before the budget was raised were at another lock, or at this one
                // before the road came to it: they move nothing.
                ReadLooks(false);
                looked = __lookedSinceMove = false;
                if (__budgetMs >= 0) __budgetMs += __furtherMs.exchange(0);
                continue;
            }
            looked = ReadLooks(looked);
            if (looked && (__budgetMs < 0 || __movedMs + kStepMs <= __budgetMs)) {
                __lookedSinceMove = false;
                __movedMs += kStepMs;
                Sim::TestClock::Advance(kStepMs);
                ++__waitsSeen;
                looked = false;
            }
            __lookedSinceMove = looked;
        }
    }

    std::int64_t __budgetMs;  // the helper thread's once it runs
    std::atomic<std::int64_t> __furtherMs{0};
    std::int64_t __movedMs = 0;
    int __fd = -1;
    sqlite3* __pDb = nullptr;
    pid_t __holder = -1;  // the child process holding the read-mark locks
    int __letGo = -1;     // its pipe: closed, the child lets the locks go
    int __watch = -1;
    int __stop = -1;
    int __further = -1;  // MoveFurther's word to the helper
    int __clockWatch = -1;
    int __waitingWatch = -1;
    bool __held = false;
    std::atomic<int> __waitsSeen{0};
    std::atomic<bool> __lookedSinceMove{false};
    std::thread __mover;
};

}  // namespace VarnekTest
