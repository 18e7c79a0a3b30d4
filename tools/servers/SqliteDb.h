#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace Servers {

// A thin owner of one SQLite connection: statements with text parameters, rows as text.
class SqliteDb {
public:
    using Row = std::vector<std::string>;

    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // A file path, or ":memory:".
    bool Open(const std::string& path, std::string& error);
    // Runs one or more statements without parameters.
    bool Exec(const std::string& sql);
    // Runs one statement; parameters bind as text in order (?1, ?2 ...). Returns false on error.
    bool Run(const std::string& sql, const std::vector<std::string>& params = {});
    // Runs one query; NULL columns read as "". A step that fails ends the rows: the error is in
    // LastError and written to stderr.
    std::vector<Row> Query(const std::string& sql, const std::vector<std::string>& params = {});
    // Rows changed by the last Run.
    int Changes() const;
    const std::string& LastError() const { return lastError_; }

private:
    sqlite3* db_ = nullptr;
    std::string lastError_;
};

}  // namespace Servers
