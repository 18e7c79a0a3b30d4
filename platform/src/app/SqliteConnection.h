#pragma once
// One connection to a device table file (the account store, the notifications).
// Every call opens its own connection, so a connection never crosses a fork and
// always names the current device root. Writers serialize across processes with
// BEGIN IMMEDIATE and a busy timeout; a transaction left open is rolled back when
// the connection goes.
#include <cstdint>
#include <string>

struct sqlite3;

namespace Sim {

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (creating its folder and the file, readable by the owner only) and runs schema,
    // a script of CREATE ... IF NOT EXISTS statements. False when any step fails.
    bool Open(const std::string& path, const char* schema);
    // Runs statements without parameters.
    bool Exec(const char* sql);
    // BEGIN IMMEDIATE: takes the write lock now, waiting up to the busy timeout for it.
    bool BeginWrite();
    bool Commit();
    // The rowid of the last INSERT on this connection.
    std::int64_t LastInsertId() const;

    sqlite3* Handle() const { return __pDb; }

    static constexpr int kBusyTimeoutMs = 10000;

private:
    sqlite3* __pDb = nullptr;
};

}  // namespace Sim
