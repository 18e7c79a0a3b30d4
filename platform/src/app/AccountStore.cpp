/*
 * Keeps accounts in an SQLite table under the device root and offers insert, update, remove,
 * lookup and listing. Each operation opens its own connection and creates the table if needed, so
 * no connection is shared between calls. Remove and update run in a write transaction that first
 * checks the row's owner, so a provider changes only its own rows. ProviderOf files every app of
 * this package under the UI app's id. A preparation step opens the store early when a program
 * starts.
 */
#include <Sim/AccountStore.h>

#include "SqliteConnection.h"
#include "SqliteStatement.h"

#include <Sim/Device.h>
#include <Sim/ProgramPreparation.h>

namespace Sim {

namespace {

// AUTOINCREMENT keeps the highest id ever given in sqlite_sequence, so a removed
// account's id is never handed out again.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " provider_app_id TEXT NOT NULL,"
    " user_name TEXT NOT NULL);";

// An empty path (no device root) counts as a failure before any open is tried.
bool OpenStore(SqliteConnection& db) {
    const std::string path = AccountStore::Path();
    return !path.empty() && db.Open(path, kSchema);
}

// The column order must match the SELECT lists below: id, provider_app_id, user_name.
AccountRow ReadRow(const SqliteStatement& st) {
    AccountRow row;
    row.id = static_cast<int>(st.ColumnInt64(0));
    row.providerAppId = st.ColumnBytes(1);
    row.userName = st.ColumnBytes(2);
    return row;
}

// Rows gather in a local vector and are swapped in only when stepping ended without error, so on
// failure the caller's vector is unchanged; a null pProvider runs the query with nothing bound.
result List(const char* sql, const std::string* pProvider, std::vector<AccountRow>& rows) {
    SqliteConnection db;
    if (!OpenStore(db)) return E_SYSTEM;
    SqliteStatement st(db, sql);
    if (pProvider) st.BindText(1, *pProvider);
    std::vector<AccountRow> found;
    while (st.Step()) found.push_back(ReadRow(st));
    if (st.Failed()) return E_SYSTEM;
    rows.swap(found);
    return E_SUCCESS;
}

// Checks that row id exists and belongs to providerAppId, inside an open write transaction.
result CheckOwner(const SqliteConnection& db, int id, const std::string& providerAppId) {
    SqliteStatement st(db, "SELECT provider_app_id FROM accounts WHERE id = ?1");
    st.BindInt64(1, id);
    // No row means the id is not found; a failed step is a system error.
    if (!st.Step()) return st.Failed() ? E_SYSTEM : E_OBJ_NOT_FOUND;
    // A row owned by another provider gives E_ILLEGAL_ACCESS, and the caller then returns before
    // its change and before the commit.
    return st.ColumnBytes(0) == providerAppId ? E_SUCCESS : E_ILLEGAL_ACCESS;
}

// A started program opens its connection to the store beside its start (schema read, log
// files opened), so that its first account change does not wait for it.
void PrepareStore() {
    SqliteConnection db;
    (void)OpenStore(db);
}
// Registers PrepareStore during static initialisation; the bool exists only so the call can run as
// an initializer.
const bool kPreparationAdded = (AddPreparationStep(PrepareStore), true);

}  // namespace

std::string AccountStore::Path() {
    const std::string root = Device::Root();
    return root.empty() ? std::string() : root + "/db/accounts.db";
}

// With package id P, 'P.viewer' maps to kUiAppId, while 'P.' alone or 'other.app' comes back
// unchanged.
std::string AccountStore::ProviderOf(const std::string& appId) {
    const std::string packagePrefix = std::string(kPackageId) + ".";
    if (appId.compare(0, packagePrefix.size(), packagePrefix) == 0 && appId.size() > packagePrefix.size())
        return kUiAppId;
    return appId;
}

result AccountStore::Insert(const std::string& providerAppId, const std::string& userName, int& id) {
    SqliteConnection db;
    if (!OpenStore(db)) return E_SYSTEM;
    SqliteStatement st(db, "INSERT INTO accounts (provider_app_id, user_name) VALUES (?1, ?2)");
    st.BindText(1, providerAppId);
    st.BindText(2, userName);
    if (!st.Run()) return E_SYSTEM;
    // The id is read from the last insert on this same connection, so it must be taken before db
    // goes out of scope.
    id = static_cast<int>(db.LastInsertId());
    return E_SUCCESS;
}

result AccountStore::Remove(int id, const std::string& providerAppId) {
    SqliteConnection db;
    if (!OpenStore(db) || !db.BeginWrite()) return E_SYSTEM;
    const result r = CheckOwner(db, id, providerAppId);
    if (r != E_SUCCESS) return r;
    SqliteStatement st(db, "DELETE FROM accounts WHERE id = ?1");
    st.BindInt64(1, id);
    // The commit runs only after the delete succeeded; a failed run or commit gives E_SYSTEM.
    return st.Run() && db.Commit() ? E_SUCCESS : E_SYSTEM;
}

result AccountStore::Update(int id, const std::string& providerAppId, const std::string& userName) {
    SqliteConnection db;
    if (!OpenStore(db) || !db.BeginWrite()) return E_SYSTEM;
    const result r = CheckOwner(db, id, providerAppId);
    if (r != E_SUCCESS) return r;
    SqliteStatement st(db, "UPDATE accounts SET user_name = ?2 WHERE id = ?1");
    st.BindInt64(1, id);
    st.BindText(2, userName);
    return st.Run() && db.Commit() ? E_SUCCESS : E_SYSTEM;
}

result AccountStore::Get(int id, AccountRow& row) {
    SqliteConnection db;
    if (!OpenStore(db)) return E_SYSTEM;
    SqliteStatement st(db, "SELECT id, provider_app_id, user_name FROM accounts WHERE id = ?1");
    st.BindInt64(1, id);
    if (!st.Step()) return st.Failed() ? E_SYSTEM : E_OBJ_NOT_FOUND;
    row = ReadRow(st);
    return E_SUCCESS;
}

// ORDER BY id lists a provider's accounts in the order they were added, because ids only grow.
result AccountStore::ListByProvider(const std::string& providerAppId, std::vector<AccountRow>& rows) {
    return List("SELECT id, provider_app_id, user_name FROM accounts WHERE provider_app_id = ?1 ORDER BY id",
                &providerAppId, rows);
}

result AccountStore::ListAll(std::vector<AccountRow>& rows) {
    return List("SELECT id, provider_app_id, user_name FROM accounts ORDER BY id", nullptr, rows);
}

}  // namespace Sim
