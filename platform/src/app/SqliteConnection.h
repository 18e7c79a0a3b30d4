#pragma once
// One use of a device table file (the account store, the notifications). Each process
// keeps one SQLite connection per file open between uses, in WAL mode with
// synchronous=NORMAL: a commit writes the log without waiting for the disk, and the file
// stays consistent after a crash (the last commits before a power loss may be lost). A
// use holds the process's table lock for its lifetime, so one thread at a time uses the
// kept connections. A kept connection is opened again when the file at the path is no
// longer the one it opened (another device root, a file replaced), and a process made by
// fork opens its own: the one it inherited is closed without touching the file. Writers
// serialize across processes with BEGIN IMMEDIATE; a transaction left open is rolled back when
// the use ends. A lock of the file that another connection holds (a writer's, the whole file
// held in exclusive locking mode, or the read marks of its shared memory, SqliteBoundedVfs) is
// waited for as any lock of the device's files: for Sim::kLockWaitMs at most, and no longer than
// the road that meets it has left of its one bound for every lock it waits for (Sim/LockWait.h);
// the statement then fails.
#include <cstdint>
#include <mutex>
#include <string>

struct sqlite3;

namespace Sim {

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (creating its folder and the file, readable by the owner only, and running schema,
    // a script of CREATE ... IF NOT EXISTS statements) or takes the process's kept connection
    // to path. False when any step fails.
    bool Open(const std::string& path, const char* schema);
    // Runs statements without parameters.
    bool Exec(const char* sql);
    // BEGIN IMMEDIATE: takes the write lock now, waiting for it as for any held lock.
    bool BeginWrite();
    bool Commit();
    // The rowid of the last INSERT on this connection.
    std::int64_t LastInsertId() const;

    sqlite3* Handle() const { return __pDb; }

private:
    std::unique_lock<std::recursive_mutex> __lock;  // the process's table lock, while in use
    sqlite3* __pDb = nullptr;
};

}  // namespace Sim
