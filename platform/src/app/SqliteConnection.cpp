#include "SqliteConnection.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace Sim {

SqliteConnection::~SqliteConnection() {
    if (!__pDb) return;
    if (!sqlite3_get_autocommit(__pDb)) sqlite3_exec(__pDb, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(__pDb);
}

bool SqliteConnection::Open(const std::string& path, const char* schema) {
    if (__pDb || path.empty()) return false;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    sqlite3* pDb = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &pDb,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    __pDb = pDb;   // closed by the destructor even when opening failed
    if (rc != SQLITE_OK) return false;
    ::chmod(path.c_str(), 0600);
    sqlite3_busy_timeout(__pDb, kBusyTimeoutMs);
    return Exec(schema);
}

bool SqliteConnection::Exec(const char* sql) {
    return __pDb && sqlite3_exec(__pDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteConnection::BeginWrite() { return Exec("BEGIN IMMEDIATE"); }

bool SqliteConnection::Commit() { return Exec("COMMIT"); }

std::int64_t SqliteConnection::LastInsertId() const { return __pDb ? sqlite3_last_insert_rowid(__pDb) : 0; }

}  // namespace Sim
