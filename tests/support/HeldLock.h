#pragma once
// A lock of a device file held by the test as another process would hold it, for as long as the
// object lives: a flock of the file (exclusive: the registry's lock file, an app's launch lock),
// a SQLite database's lock (a connection in exclusive locking mode inside BEGIN EXCLUSIVE, as
// another program using the account store could hold it), or the read-mark locks of a SQLite
// database's shared memory in WAL mode (an fcntl write lock of bytes 123-127 of its "-shm" file,
// taken by a child process: such locks belong to a process, and this one's own connections to
// the database would share them, or let them go when they close the file). The programs wait
// for such a lock a bounded time on the device's test clock. While the lock is held, the clock
// is moved for the programs that wait (ClockMover.h: a step each time one looks at the clock
// after its last move), so a waiter's bound passes without the test waiting on the wall clock,
// and the clock stands still otherwise: a single try looks at nothing. Given a budget, the
// clock is moved that far in all and no further: a road that waits for the lock longer than
// that is left waiting until the lock is released (or the budget is raised: MoveFurther, for a
// lock held only until the road comes to it, as when another process takes locks in turn).
//
// Header only: it stands on the platform's device (Sim/TestClock.h) and SQLite.
#include "ClockMover.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>

namespace VarnekTest {

class HeldLock {
public:
    static constexpr std::int64_t kStepMs = ClockMover::kStepMs;

    enum class Kind {
        kFileLock,      // flock of the file
        kDatabase,      // the SQLite database's exclusive lock
        kWalReadMarks,  // the read-mark locks of the database's shared memory (path: its "-shm" file)
    };

    // budgetMs < 0: no limit.
    explicit HeldLock(const std::string& path, std::int64_t budgetMs = -1, Kind kind = Kind::kFileLock) {
        switch (kind) {
            case Kind::kFileLock: __held = HoldFile(path); break;
            case Kind::kDatabase: __held = HoldDatabase(path); break;
            case Kind::kWalReadMarks: __held = HoldReadMarks(path); break;
        }
        if (__held) __mover.reset(new ClockMover(budgetMs));
        if (__held && !__mover->Moving()) Release();
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return __held; }
    // Lets the helper move the clock ms further than its budget so far (a budget of no limit
    // stays so), for the looks at the clock that waiting programs make from now on.
    void MoveFurther(std::int64_t ms) {
        if (__mover) __mover->MoveFurther(ms);
    }
    // How often the clock was moved for a waiter.
    int WaitsSeen() const { return __mover ? __mover->WaitsSeen() : 0; }
    // Whether a program has looked at the clock since its last move (one that waits sees every
    // move, and has counted the time it has waited up to there).
    bool LookedSinceLastMove() const { return __mover && __mover->LookedSinceLastMove(); }
    void Release() {
        if (__mover) __mover->Stop();
        if (__fd >= 0) ::close(__fd);
        __fd = -1;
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
    // does only what a child of a threaded process may (open, fcntl, fstat, stat, read, write,
    // _exit). The last program to close the database removes the shared-memory file once it has
    // the database's exclusive lock, and the next one to open it makes a new one: the child first
    // takes a shared lock of the database (as a reader does: no program removes the file while it
    // is held), then locks the file at the name, and takes the locks again while the file it
    // locked is no longer the one there (removed as it was opened).
    bool HoldReadMarks(const std::string& shmPath) {
        const std::size_t suffix = shmPath.rfind("-shm");
        const bool named = suffix != std::string::npos && suffix > 0 && suffix + 4 == shmPath.size();
        const std::string dbPath = named ? shmPath.substr(0, suffix) : std::string();  // "": no database lock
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
            const char held = TakeReadMarks(shmPath, dbPath) ? 1 : 0;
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
    // In the holding child (system calls only): the database's shared lock (a read lock of
    // SQLite's shared byte range), where the database exists, and the read-mark locks of the
    // shared-memory file that stands at its name once they are held. A program that has just
    // ended may still be closing the database (its checkpoint holds the exclusive lock): the locks
    // are tried until they are taken, the limit only bounds a failure.
    static bool TakeReadMarks(const std::string& shmPath, const std::string& dbPath) {
        constexpr off_t kSharedFirst = 0x40000000 + 2;  // SQLite's pending byte + 2
        constexpr off_t kSharedSize = 510;
        const int db = dbPath.empty() ? -1 : ::open(dbPath.c_str(), O_RDWR | O_CLOEXEC);
        for (int tries = 0; tries < 2000; ++tries) {
            if (tries > 0) ::usleep(10000);
            if (db >= 0) {
                struct flock shared {};
                shared.l_type = F_RDLCK;
                shared.l_whence = SEEK_SET;
                shared.l_start = kSharedFirst;
                shared.l_len = kSharedSize;
                if (::fcntl(db, F_SETLK, &shared) != 0) continue;
            }
            const int fd = ::open(shmPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) continue;
            struct flock marks {};
            marks.l_type = F_WRLCK;
            marks.l_whence = SEEK_SET;
            marks.l_start = 123;
            marks.l_len = 5;
            struct stat locked {};
            struct stat named {};
            if (::fcntl(fd, F_SETLK, &marks) == 0 && ::fstat(fd, &locked) == 0 &&
                ::stat(shmPath.c_str(), &named) == 0 && locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
                return true;  // the descriptor stays open: closing it would let the locks go
            ::close(fd);
        }
        return false;
    }
    // Closes every descriptor of the process from 3 on but a and b (a and b are 3 or above).
    static void KeepOnlyDescriptors(int a, int b) {
        const unsigned low = static_cast<unsigned>(std::min(a, b)), high = static_cast<unsigned>(std::max(a, b));
        if (low > 3) ::close_range(3, low - 1, 0);
        if (high > low + 1) ::close_range(low + 1, high - 1, 0);
        ::close_range(high + 1, ~0U, 0);
    }
    int __fd = -1;
    sqlite3* __pDb = nullptr;
    pid_t __holder = -1;  // the child process holding the read-mark locks
    int __letGo = -1;     // its pipe: closed, the child lets the locks go
    bool __held = false;
    std::unique_ptr<ClockMover> __mover;
};

}  // namespace VarnekTest
