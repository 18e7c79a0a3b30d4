#pragma once
// One prepared statement on a SqliteConnection; finalized when it goes.
// Parameters are numbered from 1, columns from 0.
#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace Sim {

class SqliteConnection;

class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return __pStmt != nullptr; }

    // Text is bound as UTF-8 TEXT, Bytes as a BLOB (kept exactly, embedded zeros included).
    bool BindText(int index, const std::string& value);
    bool BindBytes(int index, const std::string& value);
    bool BindInt64(int index, std::int64_t value);

    // True when a row is ready; false at the end or on an error (see Failed).
    bool Step();
    // Whether the last Step (or a bind, or preparing) failed.
    bool Failed() const { return __failed; }
    // Runs a statement that returns no rows; true when it completed.
    bool Run();

    std::int64_t ColumnInt64(int column) const;
    // The column's bytes (text or blob); "" for NULL.
    std::string ColumnBytes(int column) const;

private:
    sqlite3_stmt* __pStmt = nullptr;
    bool __failed = false;
};

}  // namespace Sim
