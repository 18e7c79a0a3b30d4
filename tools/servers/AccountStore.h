#pragma once

#include "DeviceRecord.h"
#include "SqliteDb.h"
#include "UserRecord.h"

#include <nlohmann/json_fwd.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Servers {

// The servers' state: users, client applications, tokens, devices, the country list, the sign-up
// field list, legal texts, special terms and settings. Kept in SQLite: ":memory:" for tests, a file
// for a person's run (then it survives restarts). Every call is thread-safe.
class AccountStore {
public:
    using NameValue = std::pair<std::string, std::string>;

    // Settings read by the servers (SetSetting / "/__control/settings"):
    static constexpr const char* kCountryZone = "countryZone";                    // alpha-2, e.g. "GB"
    static constexpr const char* kAccessTokenLifetime = "accessTokenLifetime";    // seconds
    static constexpr const char* kStrictClients = "strictClients";                // "1": unknown clients refused
    static constexpr const char* kDeauthenticateTokens = "deauthenticateTokens";  // "1": tokens in that reply

    AccountStore() = default;
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Opens the database and creates the tables; a new database gets the default content.
    bool Open(const std::string& path, std::string& error);
    // Empties every table and puts the default content back.
    void ResetToDefaults();

    // Users. AddUser makes the user id when empty; false when the login id or user id is taken.
    bool AddUser(UserRecord& user, std::string& error);
    std::optional<UserRecord> FindUserByLogin(const std::string& loginId);
    std::optional<UserRecord> FindUserById(const std::string& userId);
    bool UpdateUser(const UserRecord& user);
    std::vector<UserRecord> Users();

    // Client applications (client id and secret). A known client must present its secret; an
    // unknown one is accepted unless the setting "strictClients" is "1".
    void AddClient(const std::string& clientId, const std::string& secret);
    bool CheckClient(const std::string& clientId, const std::string& secret);

    // Tokens. The user authentication token stands for a signed-in user and device; an access token
    // for a user and one client, and replaces that client's earlier access tokens.
    std::string IssueUserAuthToken(const std::string& userId, const std::string& device);
    std::string IssueAccessToken(const std::string& userId, const std::string& clientId);
    std::optional<std::string> UserOfUserAuthToken(const std::string& token);
    std::optional<std::string> UserOfAccessToken(const std::string& token);
    // Revokes a user authentication token and the access tokens of its user; false when unknown.
    bool RevokeUserAuthToken(const std::string& token);
    // Makes every token unusable (user authentication tokens too when all is true).
    void ExpireTokens(bool all);

    // Devices: one per user and unique id; registering again updates it and keeps its id.
    std::string RegisterDevice(DeviceRecord device);
    bool DeleteDevice(const std::string& userId, const std::string& deviceId);
    std::vector<DeviceRecord> Devices(const std::string& userId);

    // Lists served as they are stored.
    std::vector<NameValue> Countries();  // (country name, mobile country code)
    void SetCountries(const std::vector<NameValue>& countries);
    std::vector<NameValue> SignUpFields();  // (field name, "1" mandatory / "0" optional)
    void SetSignUpFields(const std::vector<NameValue>& fields);
    std::vector<NameValue> SpecialTerms();  // (display name, file name under /contents/legal)
    void SetSpecialTerms(const std::vector<NameValue>& terms);
    // Legal texts by their path under "/contents/legal", e.g. "/global/default/allinone.txt".
    std::optional<std::string> LegalText(const std::string& path);
    void SetLegalText(const std::string& path, const std::string& text);

    std::string Setting(const std::string& key);
    void SetSetting(const std::string& key, const std::string& value);

    // Everything except passwords and tokens, for "/__control/state".
    nlohmann::json Snapshot();

private:
    void CreateTables();
    void SeedDefaults();
    static UserRecord UserFromRow(const SqliteDb::Row& row);
    std::optional<UserRecord> FindUser(const char* column, const std::string& value);
    std::vector<NameValue> PairList(const char* table);
    void SetPairList(const char* table, const std::vector<NameValue>& items);

    std::recursive_mutex mutex_;
    SqliteDb db_;
};

}  // namespace Servers
