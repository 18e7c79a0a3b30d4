#include "SqliteConnection.h"

#include "SqliteBoundedVfs.h"

#include <Sim/LockWait.h>
#include <Sim/LockWithin.h>
#include <Sim/PlainFile.h>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Sim {

// A connection's wait for a lock of its file that another connection holds: SQLite calls
// WaitWhileBusy after each try that found the file locked, and tries again while it answers 1.
struct SqliteLockWait {
    std::optional<LockWait> wait;
};

namespace {

// tries counts the calls before this one for the same lock of one statement (0 for the first).
int WaitWhileBusy(void* pArg, int tries) {
    SqliteLockWait& busy = *static_cast<SqliteLockWait*>(pArg);
    try {
        if (tries == 0 || !busy.wait) busy.wait.emplace(kLockWaitMs);
        if (busy.wait->Again()) return 1;
    } catch (...) {  // nothing escapes into SQLite: the statement fails as for a lock given up
    }
    busy.wait.reset();
    return 0;
}

// A connection kept open between uses: the file it opened and the process that opened it.
struct KeptConnection {
    std::string path;
    pid_t pid = 0;
    dev_t device = 0;
    ino_t inode = 0;
    sqlite3* pDb = nullptr;
    std::uint64_t lastUse = 0;
    int users = 0;  // uses not ended yet (a use nested in another on the same thread)
    std::unique_ptr<SqliteLockWait> wait;  // outlives pDb, which calls it
};

// At most this many files stay open per process (a test process moves through many devices).
constexpr std::size_t kMaxKept = 4;

std::recursive_mutex& TableLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Closes a connection inherited through fork without a checkpoint: the parent still uses the
// file, and the child holds none of its locks.
void CloseInherited(sqlite3* pDb) {
    sqlite3_db_config(pDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_close_v2(pDb);
}

// The kept connections of this process, closed when it ends (with the checkpoint that folds
// the log into the file).
class KeptConnections {
public:
    ~KeptConnections() {
        for (const KeptConnection& kept : __connections) {
            if (kept.pid == ::getpid()) {
                sqlite3_close_v2(kept.pDb);
            } else {
                CloseInherited(kept.pDb);
            }
        }
    }
    std::vector<KeptConnection>& List() { return __connections; }

private:
    std::vector<KeptConnection> __connections;
};

KeptConnections& Kept() {
    static KeptConnections kept;
    return kept;
}

bool SameFile(const KeptConnection& kept, const struct stat& st) {
    return kept.device == st.st_dev && kept.inode == st.st_ino;
}

// Makes the file SQLite opened at path readable by the owner only (the log and index files that
// SQLite adds take its mode), and learns what it is: the file at the name itself, never through a
// link there. False when that is not a regular file.
bool OwnerOnly(const std::string& path, struct stat& file) {
    const int fd = PlainFile::OpenToRead(path);
    if (fd < 0) return false;
    const bool done = ::fchmod(fd, 0600) == 0 && ::fstat(fd, &file) == 0;
    ::close(fd);
    return done;
}

// A new connection to path in WAL mode, waiting for held locks with wait; file is what it opened.
// Null when any step fails, and when a link stands at the file's name (it is never followed).
sqlite3* OpenNew(const std::string& path, const char* schema, SqliteLockWait& wait, struct stat& file) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) return nullptr;
    // SQLite refuses a link anywhere on the path it is given (SQLITE_OPEN_NOFOLLOW): it gets the
    // folder as it really is, so that only a link at the file's own name is refused.
    const std::filesystem::path real = std::filesystem::canonical(folder, ec);
    if (ec) return nullptr;
    const std::string opened = (real / std::filesystem::path(path).filename()).string();
    sqlite3* pDb = nullptr;
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    // Through the layer that sends the WAL's shared-memory locks to the busy handler too.
    const int rc = sqlite3_open_v2(opened.c_str(), &pDb, kFlags, SqliteBoundedVfs::Name());
    if (rc != SQLITE_OK || !OwnerOnly(opened, file)) {
        sqlite3_close_v2(pDb);  // closed even when opening failed
        return nullptr;
    }
    sqlite3_busy_handler(pDb, WaitWhileBusy, &wait);
    // The journal mode is kept in the file; a file still in another mode (made by an earlier
    // version) is switched on its first use.
    if (sqlite3_exec(pDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(pDb, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(pDb, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(pDb);
        return nullptr;
    }
    return pDb;
}

}  // namespace

SqliteConnection::~SqliteConnection() {
    if (!__pDb) return;
    if (!sqlite3_get_autocommit(__pDb)) sqlite3_exec(__pDb, "ROLLBACK", nullptr, nullptr, nullptr);
    for (KeptConnection& kept : Kept().List())
        if (kept.pDb == __pDb) --kept.users;
}

bool SqliteConnection::Open(const std::string& path, const char* schema) {
    if (__pDb || path.empty()) return false;
    __lock = std::unique_lock<std::recursive_mutex>(TableLock());
    static std::uint64_t uses = 0;
    ++uses;
    std::vector<KeptConnection>& kept = Kept().List();
    const pid_t pid = ::getpid();
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;  // a link there is another file
    // Connections of the parent process, and ones whose file is gone or replaced, are closed.
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->pid != pid) {
            CloseInherited(it->pDb);
            it = kept.erase(it);
        } else if (it->path == path && it->users == 0 && (!exists || !SameFile(*it, st))) {
            sqlite3_close_v2(it->pDb);
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
    for (KeptConnection& connection : kept) {
        if (connection.path == path) {
            connection.lastUse = uses;
            ++connection.users;
            __pDb = connection.pDb;
            return true;
        }
    }
    auto wait = std::make_unique<SqliteLockWait>();
    sqlite3* pDb = OpenNew(path, schema, *wait, st);
    if (pDb == nullptr) return false;
    if (kept.size() >= kMaxKept) {
        // The least recently used one that is not in use goes (only this thread, which holds
        // the table lock, can be using any).
        auto oldest = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->users == 0 && (oldest == kept.end() || it->lastUse < oldest->lastUse)) oldest = it;
        if (oldest != kept.end()) {
            sqlite3_close_v2(oldest->pDb);
            kept.erase(oldest);
        }
    }
    kept.push_back(KeptConnection{path, pid, st.st_dev, st.st_ino, pDb, uses, 1, std::move(wait)});
    __pDb = pDb;
    return true;
}

bool SqliteConnection::Exec(const char* sql) {
    return __pDb && sqlite3_exec(__pDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteConnection::BeginWrite() { return Exec("BEGIN IMMEDIATE"); }

bool SqliteConnection::Commit() { return Exec("COMMIT"); }

std::int64_t SqliteConnection::LastInsertId() const { return __pDb ? sqlite3_last_insert_rowid(__pDb) : 0; }

}  // namespace Sim
