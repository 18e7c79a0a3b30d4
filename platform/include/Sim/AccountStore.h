#pragma once
// The device's account store: <root>/db/accounts.db (SQLite), outside every
// package's data folder, shared by all programs on the device and kept across
// their runs. Rows are (id, provider app id, user name). Ids increase and are
// never reused, also after removals; lists come in insertion (id) order.
// The file is in WAL mode ("accounts.db-wal" and "-shm" beside it while a
// program uses it); each program keeps its connection open between calls, and
// a save is one transaction that does not wait for the disk.
//
// Tizen::Social::AccountManager and AccountAccessor work through this class;
// tests and the device tool use it directly (Insert files rows under any
// provider, empty user names included).
#include <Tizen/Base/Result.h>

#include <string>
#include <vector>

namespace Sim {

struct AccountRow {
    int id = -1;
    std::string providerAppId;
    std::string userName;  // UTF-8
};

class AccountStore {
public:
    // <root>/db/accounts.db; empty when no device root is set.
    static std::string Path();

    // The provider an app files its accounts under: the programs of the package
    // "q7rm21vx9k" (UI and service) share the provider "q7rm21vx9k.Varnek"; any
    // other app is its own provider. Empty for an empty app id.
    static std::string ProviderOf(const std::string& appId);

    // Adds a row; id receives the new id. E_SYSTEM when the store cannot be written.
    static result Insert(const std::string& providerAppId, const std::string& userName, int& id);
    // E_OBJ_NOT_FOUND for an unknown id, E_ILLEGAL_ACCESS when the row belongs to another
    // provider than providerAppId (nothing changes then), E_SYSTEM on store failure.
    static result Remove(int id, const std::string& providerAppId);
    static result Update(int id, const std::string& providerAppId, const std::string& userName);

    // E_OBJ_NOT_FOUND for an unknown id; E_SYSTEM on store failure.
    static result Get(int id, AccountRow& row);
    // Rows of one provider (exact app id), or all rows; in insertion order.
    static result ListByProvider(const std::string& providerAppId, std::vector<AccountRow>& rows);
    static result ListAll(std::vector<AccountRow>& rows);
};

}  // namespace Sim
