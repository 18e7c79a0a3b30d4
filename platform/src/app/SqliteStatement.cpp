/*
 * Wraps one prepared sqlite3_stmt with a failure flag that stays set: failing to prepare, any
 * failed bind, or a step that ends in an error sets it, and Step then refuses to run. Callers can
 * therefore bind several values and check only once. Run steps through every row and reports
 * whether the statement ended cleanly.
 */
#include "SqliteStatement.h"

#include "SqliteConnection.h"

#include <sqlite3.h>

namespace Sim {

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql) {
    // A connection that is not open gives a statement with no handle and the flag set;
    // sqlite3_finalize accepts null, so it also covers a prepare that left no statement.
    if (!connection.Handle() || sqlite3_prepare_v2(connection.Handle(), sql, -1, &__pStmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(__pStmt);
        __pStmt = nullptr;
        __failed = true;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(__pStmt); }

bool SqliteStatement::BindText(int index, const std::string& value) {
    if (!__pStmt ||
        sqlite3_bind_text(__pStmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        __failed = true;
    // Once failed, every later bind reports false, even one that succeeded.
    return !__failed;
}

bool SqliteStatement::BindBytes(int index, const std::string& value) {
    if (!__pStmt ||
        sqlite3_bind_blob(__pStmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        __failed = true;
    return !__failed;
}

bool SqliteStatement::BindInt64(int index, std::int64_t value) {
    if (!__pStmt || sqlite3_bind_int64(__pStmt, index, value) != SQLITE_OK) __failed = true;
    return !__failed;
}

bool SqliteStatement::Step() {
    if (!__pStmt || __failed) return false;
    const int rc = sqlite3_step(__pStmt);
    if (rc == SQLITE_ROW) return true;
    // Only SQLITE_DONE ends the rows without an error; any other code marks the statement failed.
    if (rc != SQLITE_DONE) __failed = true;
    return false;
}

bool SqliteStatement::Run() {
    while (Step()) {}
    return !__failed;
}

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(__pStmt, column); }

std::string SqliteStatement::ColumnBytes(int column) const {
    const void* p = sqlite3_column_blob(__pStmt, column);
    const int n = sqlite3_column_bytes(__pStmt, column);
    if (!p || n <= 0) return std::string();
    return std::string(static_cast<const char*>(p), static_cast<std::size_t>(n));
}

}  // namespace Sim
