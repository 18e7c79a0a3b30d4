/*
 * Wraps one SQLite connection that SqliteDb owns. Open must succeed before Exec, Run, Query or
 * Changes, because they use db_ as it stands. Run and Query each prepare one statement, bind every
 * parameter as text, step it to the end and finalize it. A failure stores SQLite's message in
 * lastError_, which keeps it until the next failure overwrites it. The destructor closes the
 * connection.
 */
#include "SqliteDb.h"

#include <cstdio>
#include <sqlite3.h>

namespace Servers {

SqliteDb::~SqliteDb() {
    if (db_ != nullptr) {
        sqlite3_close(db_);
    }
}

bool SqliteDb::Open(const std::string& path, std::string& error) {
    // CREATE makes a missing file. FULLMUTEX opens the connection in serialized mode, so SQLite
    // locks it itself when several threads share the object.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails. Its message is read first, then
        // the handle is closed and set to null so the destructor does not close it again.
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open " + path;
        if (db_ != nullptr) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        return false;
    }
    // A locked database is retried for up to 2000 ms before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool SqliteDb::Exec(const std::string& sql) {
    char* message = nullptr;
    // sqlite3_exec runs every semicolon-separated statement in sql in turn.
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        lastError_ = message != nullptr ? message : "sqlite error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

namespace {

// Only the first statement in sql is prepared, because the tail pointer is null. Parameters bind
// to positions 1 to n, and SQLITE_TRANSIENT makes SQLite copy each value at bind time.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, const std::vector<std::string>& params, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()),
                          SQLITE_TRANSIENT);
    }
    return stmt;
}

}  // namespace

bool SqliteDb::Run(const std::string& sql, const std::vector<std::string>& params) {
    sqlite3_stmt* stmt = Prepare(db_, sql, params, lastError_);
    if (stmt == nullptr) {
        return false;
    }
    int rc;
    // Any result rows are stepped over and discarded; only the final code matters.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

std::vector<SqliteDb::Row> SqliteDb::Query(const std::string& sql, const std::vector<std::string>& params) {
    std::vector<Row> rows;
    sqlite3_stmt* stmt = Prepare(db_, sql, params, lastError_);
    if (stmt == nullptr) {
        return rows;
    }
    // The column count is read once before stepping and sizes every row alike.
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            const int size = sqlite3_column_bytes(stmt, c);
            row.emplace_back(text != nullptr
                                 ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                                 : std::string());
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // The rows after the one that cannot be read are missing: said, not hidden.
        lastError_ = sqlite3_errmsg(db_);
        std::fprintf(stderr, "varnek-servers: rows of \"%s\" cannot be read: %s\n", sql.c_str(), lastError_.c_str());
    }
    sqlite3_finalize(stmt);
    return rows;
}

// sqlite3_changes reports the rows changed by the most recent INSERT, UPDATE or DELETE on this
// connection.
int SqliteDb::Changes() const { return sqlite3_changes(db_); }

}  // namespace Servers
