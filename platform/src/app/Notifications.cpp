/*
 * Notifications, text messages and badge numbers of apps, kept in an SQLite store at
 * db/notifications.db under the device root. Every call opens its own connection, which creates
 * the three tables when they are missing. Posting a notification sets or copies the app's badge
 * into the new row. Opening a notification takes it out of the store and launches its app, writing
 * it back under its old id when the launch fails.
 */
#include <Sim/Notifications.h>

#include "SqliteConnection.h"
#include "SqliteStatement.h"

#include <Sim/Clock.h>
#include <Sim/Device.h>
#include <Sim/Launcher.h>

#include <map>

namespace Sim {

namespace {

// AUTOINCREMENT: ids of removed or opened notifications are never given again.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notifications ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " app_id TEXT NOT NULL,"
    " message TEXT NOT NULL,"
    " badge_number INTEGER NOT NULL,"
    " launch_arguments BLOB NOT NULL,"
    " time_unix_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS text_messages ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " app_id TEXT NOT NULL,"
    " text TEXT NOT NULL,"
    " time_unix_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS badges ("
    " app_id TEXT PRIMARY KEY,"
    " badge_number INTEGER NOT NULL);";

bool OpenStore(SqliteConnection& db) {
    const std::string path = Notifications::Path();
    // With no device root the path is empty, and the call fails before any open is tried.
    return !path.empty() && db.Open(path, kSchema);
}

// The app's badge inside an open connection; 0 when it has none. False on a store error.
bool ReadBadge(const SqliteConnection& db, const std::string& appId, int& badgeNumber) {
    SqliteStatement st(db, "SELECT badge_number FROM badges WHERE app_id = ?1");
    st.BindText(1, appId);
    // A missing row reads as badge 0; only st.Failed() tells a failed step apart from an app with
    // no badge.
    badgeNumber = st.Step() ? static_cast<int>(st.ColumnInt64(0)) : 0;
    return !st.Failed();
}

// With keepId the row is written back under its old n.id; otherwise SQLite gives it the next id.
bool InsertNotification(const SqliteConnection& db, const NotificationRecord& n, bool keepId) {
    SqliteStatement st(db, keepId ? "INSERT INTO notifications (app_id, message, badge_number, launch_arguments,"
                                    " time_unix_ms, id) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                                  : "INSERT INTO notifications (app_id, message, badge_number, launch_arguments,"
                                    " time_unix_ms) VALUES (?1, ?2, ?3, ?4, ?5)");
    st.BindText(1, n.appId);
    st.BindText(2, n.message);
    st.BindInt64(3, n.badgeNumber);
    st.BindBytes(4, n.launchArguments);
    st.BindInt64(5, n.timeUnixMs);
    if (keepId) st.BindInt64(6, n.id);
    return st.Run();
}

// The notification columns, in the order RowToNotification reads them.
#define NOTIFICATION_SELECT \
    "SELECT id, app_id, message, badge_number, launch_arguments, time_unix_ms FROM notifications"

// A notification from a row of NOTIFICATION_SELECT.
NotificationRecord RowToNotification(const SqliteStatement& st) {
    NotificationRecord n;
    n.id = st.ColumnInt64(0);
    n.appId = st.ColumnBytes(1);
    n.message = st.ColumnBytes(2);
    n.badgeNumber = static_cast<int>(st.ColumnInt64(3));
    n.launchArguments = st.ColumnBytes(4);
    n.timeUnixMs = st.ColumnInt64(5);
    return n;
}

// Every row of sql (no parameters), each made a record by read. E_SYSTEM (out untouched)
// when the store cannot be read.
template <class Record, class Read>
result ReadAll(const char* sql, Read read, std::vector<Record>& out) {
    SqliteConnection db;
    if (!OpenStore(db)) return E_SYSTEM;
    SqliteStatement st(db, sql);
    std::vector<Record> found;
    while (st.Step()) found.push_back(read(st));
    if (st.Failed()) return E_SYSTEM;
    out.swap(found);
    return E_SUCCESS;
}

}  // namespace

std::string Notifications::Path() {
    const std::string root = Device::Root();
    return root.empty() ? std::string() : root + "/db/notifications.db";
}

result Notifications::Post(const std::string& appId, const std::string& message, int badgeNumber,
                           const std::string& launchArguments, std::int64_t* pId) {
    if (appId.empty()) return E_INVALID_ARG;
    SqliteConnection db;
    // The badge write and the notification insert run between BeginWrite and Commit; any failure
    // returns before Commit is reached.
    if (!OpenStore(db) || !db.BeginWrite()) return E_SYSTEM;
    NotificationRecord n;
    n.appId = appId;
    n.message = message;
    n.launchArguments = launchArguments;
    n.timeUnixMs = Clock::NowUnixMs();
    // A badge of 0 or more replaces the app's stored badge and is copied into the row. A negative
    // one keeps the stored badge and copies that instead, or 0 when there is none: after a stored
    // badge of 3, Post with -1 writes a row with badge 3.
    if (badgeNumber >= 0) {
        SqliteStatement st(db, "INSERT OR REPLACE INTO badges (app_id, badge_number) VALUES (?1, ?2)");
        st.BindText(1, appId);
        st.BindInt64(2, badgeNumber);
        if (!st.Run()) return E_SYSTEM;
        n.badgeNumber = badgeNumber;
    } else if (!ReadBadge(db, appId, n.badgeNumber)) {
        return E_SYSTEM;
    }
    if (!InsertNotification(db, n, false)) return E_SYSTEM;
    // The id is read before Commit, while this insert is still the last one on the connection.
    const std::int64_t id = db.LastInsertId();
    if (!db.Commit()) return E_SYSTEM;
    // pId may be null; it is written only on success.
    if (pId) *pId = id;
    return E_SUCCESS;
}

result Notifications::PostText(const std::string& appId, const std::string& text) {
    if (appId.empty()) return E_INVALID_ARG;
    SqliteConnection db;
    if (!OpenStore(db)) return E_SYSTEM;
    // A single insert with no transaction, not tied to the app's badge.
    SqliteStatement st(db, "INSERT INTO text_messages (app_id, text, time_unix_ms) VALUES (?1, ?2, ?3)");
    st.BindText(1, appId);
    st.BindText(2, text);
    st.BindInt64(3, Clock::NowUnixMs());
    return st.Run() ? E_SUCCESS : E_SYSTEM;
}

result Notifications::GetBadge(const std::string& appId, int& badgeNumber) {
    SqliteConnection db;
    if (!OpenStore(db)) return E_SYSTEM;
    int value = 0;
    if (!ReadBadge(db, appId, value)) return E_SYSTEM;
    // badgeNumber is changed only when the read succeeds.
    badgeNumber = value;
    return E_SUCCESS;
}

// Only notifications are removed; the app's badge and text messages stay.
result Notifications::RemoveAll(const std::string& appId) {
    SqliteConnection db;
    if (!OpenStore(db)) return E_SYSTEM;
    SqliteStatement st(db, "DELETE FROM notifications WHERE app_id = ?1");
    st.BindText(1, appId);
    return st.Run() ? E_SUCCESS : E_SYSTEM;
}

result Notifications::List(std::vector<NotificationRecord>& out) {
    // Ascending ids give the order of first posting, since AUTOINCREMENT never hands out a smaller
    // new id and a restored row keeps its old one.
    return ReadAll(NOTIFICATION_SELECT " ORDER BY id", RowToNotification, out);
}

result Notifications::ListTexts(std::vector<TextMessageRecord>& out) {
    return ReadAll(
        "SELECT id, app_id, text, time_unix_ms FROM text_messages ORDER BY id",
        [](const SqliteStatement& st) {
            TextMessageRecord t;
            t.id = st.ColumnInt64(0);
            t.appId = st.ColumnBytes(1);
            t.text = st.ColumnBytes(2);
            t.timeUnixMs = st.ColumnInt64(3);
            return t;
        },
        out);
}

result Notifications::ListBadges(std::vector<BadgeRecord>& out) {
    return ReadAll(
        "SELECT app_id, badge_number FROM badges ORDER BY app_id",
        [](const SqliteStatement& st) {
            // One row per app, since app_id is the table's key, ordered by app id.
            return BadgeRecord{st.ColumnBytes(0), static_cast<int>(st.ColumnInt64(1))};
        },
        out);
}

result Notifications::OpenNotification(std::int64_t id) {
    // Take the notification out in one transaction, so two openers never both launch it.
    NotificationRecord n;
    {
        SqliteConnection db;
        if (!OpenStore(db) || !db.BeginWrite()) return E_SYSTEM;
        SqliteStatement st(db, NOTIFICATION_SELECT " WHERE id = ?1");
        st.BindInt64(1, id);
        // No matching row gives E_OBJ_NOT_FOUND and a failed step gives E_SYSTEM, both before
        // anything is deleted.
        if (!st.Step()) return st.Failed() ? E_SYSTEM : E_OBJ_NOT_FOUND;
        n = RowToNotification(st);
        SqliteStatement del(db, "DELETE FROM notifications WHERE id = ?1");
        del.BindInt64(1, id);
        if (!del.Run() || !db.Commit()) return E_SYSTEM;
    }
    // The launch may wait for the app to start; no store lock is held meanwhile.
    const result launched = LaunchApp(n.appId, kMainOperation, {{kNotificationDataKey, n.launchArguments}});
    if (launched == E_SUCCESS) return E_SUCCESS;
    // Not delivered: the user can still open it later.
    SqliteConnection db;
    // The restore's own result is not checked; the launch's result is returned whatever the insert
    // gives.
    if (OpenStore(db)) InsertNotification(db, n, true);
    return launched;
}

}  // namespace Sim
