/*
 * Keeps the account servers' state in a database behind db_: users, clients, tokens, devices,
 * three ordered name/value lists, legal texts and settings. Every public method takes the
 * recursive mutex_, so nested calls (AddUser to FindUserByLogin, RevokeUserAuthToken to
 * UserOfUserAuthToken, Snapshot to Users and Devices) re-lock on the same thread. Open must be
 * called first: it opens the file, creates missing tables and seeds defaults only when the
 * settings table is empty, so an existing database keeps its data. Users are written and read
 * through one column list whose order UserParams and UserFromRow follow. Tokens are marked revoked
 * rather than deleted, and access tokens also carry an expiry in seconds.
 */
#include "AccountStore.h"

#include "Text.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace Servers {
namespace {

// This order is the contract for UserParams (bound as ?1..?22 in AddUser and UpdateUser) and for
// the indices read in UserFromRow, so a new column means changing all three together.
const char* const kUserColumns =
    "user_id, login_id, password, given_name, family_name, birth_date, country_code, mcc, phone, "
    "street, extended, postal_code, locality, region, email_receive, display_name, email_validated, "
    "name_checked, tnc_accepted, privacy_accepted, deactivated, missing_fields";

// Booleans are stored as the text "1" or "0"; UserFromRow reads only "1" back as true, so any
// other stored value counts as false.
std::string Flag(bool b) { return b ? "1" : "0"; }

// Joins with commas and no escaping, e.g. {"phone","street"} gives "phone,street"; an item that
// itself holds a comma comes back from Split as two items.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) {
            out += ",";
        }
        out += item;
    }
    return out;
}

// Inverse of Join that drops empty pieces: "a,,b," gives {"a","b"} and "" gives an empty vector,
// so a user with no missing fields round-trips to an empty list.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// Element i binds to ?(i+1) in kUserColumns order; UpdateUser relies on userId being ?1 for its
// WHERE clause.
std::vector<std::string> UserParams(const UserRecord& u) {
    return {u.userId,
            u.loginId,
            u.password,
            u.givenName,
            u.familyName,
            u.birthDate,
            u.countryCode,
            u.mcc,
            u.phone,
            u.street,
            u.extendedAddress,
            u.postalCode,
            u.locality,
            u.region,
            u.emailReceive,
            u.displayName,
            Flag(u.emailValidated),
            Flag(u.nameChecked),
            Flag(u.tncAccepted),
            Flag(u.privacyAccepted),
            Flag(u.deactivated),
            Join(u.missingFields)};
}

// Seconds since the epoch; access-token expiry is set and checked against this value.
long long Now() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

// Returns false with error filled when the file cannot be opened or table creation left an error.
// A database that already has any settings row is not reseeded, even if its other tables are
// empty.
bool AccountStore::Open(const std::string& path, std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!db_.Open(path, error)) {
        return false;
    }
    CreateTables();
    // CreateTables ignores the result of Exec, so its outcome is read from LastError here.
    if (!db_.LastError().empty()) {
        error = db_.LastError();
        return false;
    }
    if (db_.Query("SELECT key FROM settings LIMIT 1").empty()) {
        SeedDefaults();
    }
    return true;
}

// IF NOT EXISTS lets this run on every Open without touching data. The three list tables share one
// (position, name, value) shape so PairList and SetPairList can serve any of them by name.
void AccountStore::CreateTables() {
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS users (user_id TEXT PRIMARY KEY, login_id TEXT UNIQUE NOT NULL,"
        " password TEXT, given_name TEXT, family_name TEXT, birth_date TEXT, country_code TEXT,"
        " mcc TEXT, phone TEXT, street TEXT, extended TEXT, postal_code TEXT, locality TEXT,"
        " region TEXT, email_receive TEXT, display_name TEXT, email_validated INTEGER,"
        " name_checked INTEGER, tnc_accepted INTEGER, privacy_accepted INTEGER,"
        " deactivated INTEGER, missing_fields TEXT);"
        "CREATE TABLE IF NOT EXISTS clients (client_id TEXT PRIMARY KEY, secret TEXT);"
        "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, kind TEXT, user_id TEXT,"
        " client_id TEXT, device TEXT, expires INTEGER, revoked INTEGER);"
        "CREATE TABLE IF NOT EXISTS devices (device_id TEXT PRIMARY KEY, user_id TEXT, unique_id TEXT,"
        " physical_address TEXT, model TEXT, name TEXT, phone TEXT, mcc TEXT, mnc TEXT, software TEXT);"
        "CREATE TABLE IF NOT EXISTS countries (position INTEGER, name TEXT, value TEXT);"
        "CREATE TABLE IF NOT EXISTS signup_fields (position INTEGER, name TEXT, value TEXT);"
        "CREATE TABLE IF NOT EXISTS special_terms (position INTEGER, name TEXT, value TEXT);"
        "CREATE TABLE IF NOT EXISTS legal_texts (path TEXT PRIMARY KEY, body TEXT);"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT);");
}

// Runs with the lock already held by Open or ResetToDefaults. Each list setter replaces its whole
// table, and the settings are written after the lists, so a database with settings is the one Open
// treats as seeded.
void AccountStore::SeedDefaults() {
    SetCountries({{"United Kingdom", "234"},
                  {"Korea, Republic of", "450"},
                  {"United States", "310"},
                  {"Germany", "262"},
                  {"France", "208"},
                  {"Japan", "440"},
                  {"China", "460"}});
    SetSignUpFields({{"loginID", "1"},
                     {"password", "1"},
                     {"givenName", "1"},
                     {"familyName", "1"},
                     {"birthDate", "1"},
                     {"receiveSMSPhoneNumberText", "0"},
                     {"emailReceiveYNFlag", "0"}});
    // Values are paths, and both match legal texts seeded just below, so a client following a term
    // to LegalText finds a body.
    SetSpecialTerms(
        {{"Terms and conditions", "/global/default/general.txt"}, {"Privacy policy", "/global/default/pp.txt"}});
    SetLegalText("/global/default/allinone.txt",
                 "Varnek terms and conditions.\n\nThese are the local test servers' terms.\n");
    SetLegalText("/global/default/pp.txt", "Varnek privacy policy.\n\nThe local test servers keep only test data.\n");
    SetLegalText("/global/default/general.txt", "Varnek general terms of the services.\n");
    SetLegalText("/kor/kor/pdu.txt", "Consent to the collection and use of personal information (local test text).\n");
    // With kStrictClients at "0", CheckClient accepts unknown client ids; 86400 seconds is one
    // day, the same figure IssueAccessToken falls back to.
    SetSetting(kCountryZone, "GB");
    SetSetting(kAccessTokenLifetime, "86400");
    SetSetting(kStrictClients, "0");
    SetSetting(kDeauthenticateTokens, "0");
    // The answer of the identity-check page.
    SetSetting("identity.familyName", "Kim");
    SetSetting("identity.givenName", "Minsu");
    SetSetting("identity.birthDate", "19900101");
    SetSetting("identity.nameCheckMethod", "PHONE");
    SetSetting("identity.CI", "test-ci-0001");
    SetSetting("identity.DI", "test-di-0001");
    // The answer of the page for sign-up with the maker's existing account.
    SetSetting("maker.myEmail", "maker.user@example.com");
    SetSetting("maker.birthday", "19850615");
    SetSetting("maker.firstName", "Alex");
    SetSetting("maker.lastName", "Morgan");
    SetSetting("maker.countryCode", "GBR");
    SetSetting("maker.checkNameCheck", "Y");
    SetSetting("maker.checkEmailValidation", "Y");
}

// Empties every table, users and tokens included, then reseeds, so every issued token stops
// resolving while the schema stays.
void AccountStore::ResetToDefaults() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    db_.Exec(
        "DELETE FROM users; DELETE FROM clients; DELETE FROM tokens; DELETE FROM devices;"
        "DELETE FROM countries; DELETE FROM signup_fields; DELETE FROM special_terms;"
        "DELETE FROM legal_texts; DELETE FROM settings;");
    SeedDefaults();
}

// Fails without writing when the login id is empty or already taken, or when a given user id is
// taken. On success user.userId holds the stored id; an empty one is filled with random
// 10-character tokens, retried until unused.
bool AccountStore::AddUser(UserRecord& user, std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (user.loginId.empty()) {
        error = "a user needs a login id";
        return false;
    }
    if (FindUserByLogin(user.loginId)) {
        error = "login id already registered";
        return false;
    }
    if (user.userId.empty()) {
        do {
            user.userId = Text::RandomToken(10);
        } while (FindUserById(user.userId));
    } else if (FindUserById(user.userId)) {
        error = "user id already registered";
        return false;
    }
    const std::string sql = std::string("INSERT INTO users (") + kUserColumns +
                            ") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,"
                            "?18,?19,?20,?21,?22)";
    // The UNIQUE and PRIMARY KEY constraints still apply at insert time; any such failure is
    // reported through LastError.
    if (!db_.Run(sql, UserParams(user))) {
        error = db_.LastError();
        return false;
    }
    return true;
}

// Indices follow kUserColumns, so the row must carry all 22 values in that order.
UserRecord AccountStore::UserFromRow(const SqliteDb::Row& r) {
    UserRecord u;
    u.userId = r[0];
    u.loginId = r[1];
    u.password = r[2];
    u.givenName = r[3];
    u.familyName = r[4];
    u.birthDate = r[5];
    u.countryCode = r[6];
    u.mcc = r[7];
    u.phone = r[8];
    u.street = r[9];
    u.extendedAddress = r[10];
    u.postalCode = r[11];
    u.locality = r[12];
    u.region = r[13];
    u.emailReceive = r[14];
    u.displayName = r[15];
    u.emailValidated = r[16] == "1";
    u.nameChecked = r[17] == "1";
    u.tncAccepted = r[18] == "1";
    u.privacyAccepted = r[19] == "1";
    u.deactivated = r[20] == "1";
    u.missingFields = Split(r[21]);
    return u;
}

// column is pasted into the SQL text, so only the fixed names from the two wrappers below reach
// it; value is bound as ?1. Only the first matching row is returned.
std::optional<UserRecord> AccountStore::FindUser(const char* column, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto rows =
        db_.Query(std::string("SELECT ") + kUserColumns + " FROM users WHERE " + column + " = ?1", {value});
    if (rows.empty()) {
        return std::nullopt;
    }
    return UserFromRow(rows.front());
}

std::optional<UserRecord> AccountStore::FindUserByLogin(const std::string& loginId) {
    return FindUser("login_id", loginId);
}

std::optional<UserRecord> AccountStore::FindUserById(const std::string& userId) { return FindUser("user_id", userId); }

// Matches on userId and rewrites every other column, loginId included, from user. Returns false
// when the statement fails or no row changed, e.g. for an unknown user id.
bool AccountStore::UpdateUser(const UserRecord& user) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto params = UserParams(user);
    const bool ok = db_.Run(
        "UPDATE users SET login_id=?2, password=?3, given_name=?4, family_name=?5, birth_date=?6,"
        " country_code=?7, mcc=?8, phone=?9, street=?10, extended=?11, postal_code=?12,"
        " locality=?13, region=?14, email_receive=?15, display_name=?16, email_validated=?17,"
        " name_checked=?18, tnc_accepted=?19, privacy_accepted=?20, deactivated=?21,"
        " missing_fields=?22 WHERE user_id=?1",
        params);
    return ok && db_.Changes() == 1;
}

// Rows come back in insertion order via rowid.
std::vector<UserRecord> AccountStore::Users() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<UserRecord> users;
    for (const auto& row : db_.Query(std::string("SELECT ") + kUserColumns + " FROM users ORDER BY rowid")) {
        users.push_back(UserFromRow(row));
    }
    return users;
}

// INSERT OR REPLACE lets the same call register a client or change an existing client's secret.
void AccountStore::AddClient(const std::string& clientId, const std::string& secret) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    db_.Run("INSERT OR REPLACE INTO clients (client_id, secret) VALUES (?1, ?2)", {clientId, secret});
}

// An empty client id is always refused. An unknown id is accepted unless the setting is exactly
// "1", while a known id must match its stored secret exactly, strict or not.
bool AccountStore::CheckClient(const std::string& clientId, const std::string& secret) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (clientId.empty()) {
        return false;
    }
    const auto rows = db_.Query("SELECT secret FROM clients WHERE client_id = ?1", {clientId});
    if (rows.empty()) {
        return Setting(kStrictClients) != "1";
    }
    return rows.front()[0] == secret;
}

// User authentication tokens get no client and expires 0, and their lookup never checks expiry, so
// they last until revoked.
std::string AccountStore::IssueUserAuthToken(const std::string& userId, const std::string& device) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string token = Text::RandomToken(32);
    db_.Run(
        "INSERT INTO tokens (token, kind, user_id, client_id, device, expires, revoked)"
        " VALUES (?1, 'userauth', ?2, '', ?3, 0, 0)",
        {token, userId, device});
    return token;
}

// The lifetime comes from the setting; non-numeric or non-positive text falls back to 86400. For
// example "3600" at Now() = 1000 stores expires 4600. Earlier access tokens of the same user and
// client are revoked first, so each pair keeps only the newest one live.
std::string AccountStore::IssueAccessToken(const std::string& userId, const std::string& clientId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    long long lifetime = std::atoll(Setting(kAccessTokenLifetime).c_str());
    if (lifetime <= 0) {
        lifetime = 86400;
    }
    db_.Run("UPDATE tokens SET revoked = 1 WHERE kind = 'access' AND user_id = ?1 AND client_id = ?2",
            {userId, clientId});
    const std::string token = Text::RandomToken(32);
    db_.Run(
        "INSERT INTO tokens (token, kind, user_id, client_id, device, expires, revoked)"
        " VALUES (?1, 'access', ?2, ?3, '', ?4, 0)",
        {token, userId, clientId, std::to_string(Now() + lifetime)});
    return token;
}

// Only unrevoked userauth rows count; an empty token never resolves to a user.
std::optional<std::string> AccountStore::UserOfUserAuthToken(const std::string& token) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto rows =
        db_.Query("SELECT user_id FROM tokens WHERE token = ?1 AND kind = 'userauth' AND revoked = 0", {token});
    if (token.empty() || rows.empty()) {
        return std::nullopt;
    }
    return rows.front()[0];
}

// A token is live only while unrevoked and its expiry is later than now; at expires equal to Now()
// it is already refused.
std::optional<std::string> AccountStore::UserOfAccessToken(const std::string& token) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto rows = db_.Query(
        "SELECT user_id FROM tokens WHERE token = ?1 AND kind = 'access' AND revoked = 0"
        " AND expires > ?2",
        {token, std::to_string(Now())});
    if (token.empty() || rows.empty()) {
        return std::nullopt;
    }
    return rows.front()[0];
}

// Returns false and changes nothing unless token is a live userauth token. Otherwise it revokes
// that token and every access token of its user across all clients, while the user's other
// userauth tokens stay valid.
bool AccountStore::RevokeUserAuthToken(const std::string& token) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto user = UserOfUserAuthToken(token);
    if (!user) {
        return false;
    }
    db_.Run("UPDATE tokens SET revoked = 1 WHERE token = ?1", {token});
    db_.Run("UPDATE tokens SET revoked = 1 WHERE kind = 'access' AND user_id = ?1", {*user});
    return true;
}

// With all false only access tokens are revoked, so holders of userauth tokens can still obtain
// new access tokens.
void AccountStore::ExpireTokens(bool all) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    db_.Run(all ? "UPDATE tokens SET revoked = 1" : "UPDATE tokens SET revoked = 1 WHERE kind = 'access'");
}

// A device is identified per user by uniqueId: registering the same pair again keeps the old
// deviceId and overwrites the other fields. Otherwise a 12-digit id is drawn and redrawn until
// unused. Returns the id stored.
std::string AccountStore::RegisterDevice(DeviceRecord d) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto rows =
        db_.Query("SELECT device_id FROM devices WHERE user_id = ?1 AND unique_id = ?2", {d.userId, d.uniqueId});
    if (!rows.empty()) {
        d.deviceId = rows.front()[0];
    } else {
        do {
            d.deviceId = Text::RandomDigits(12);
        } while (!db_.Query("SELECT 1 FROM devices WHERE device_id = ?1", {d.deviceId}).empty());
    }
    db_.Run(
        "INSERT OR REPLACE INTO devices (device_id, user_id, unique_id, physical_address, model,"
        " name, phone, mcc, mnc, software) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)",
        {d.deviceId, d.userId, d.uniqueId, d.physicalAddress, d.model, d.name, d.phone, d.mcc, d.mnc,
         d.softwareVersion});
    return d.deviceId;
}

// Both ids must match, so a user's request cannot remove another user's device; returns false when
// nothing was removed.
bool AccountStore::DeleteDevice(const std::string& userId, const std::string& deviceId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return db_.Run("DELETE FROM devices WHERE user_id = ?1 AND device_id = ?2", {userId, deviceId}) &&
           db_.Changes() == 1;
}

std::vector<DeviceRecord> AccountStore::Devices(const std::string& userId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<DeviceRecord> out;
    for (const auto& r : db_.Query("SELECT device_id, user_id, unique_id, physical_address, model, name,"
                                   " phone, mcc, mnc, software FROM devices WHERE user_id = ?1"
                                   " ORDER BY rowid",
                                   {userId})) {
        // The positional initializer follows DeviceRecord's member order, which must match the
        // selected column order.
        out.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]});
    }
    return out;
}

// table is pasted into the SQL text, so only the fixed names from the wrappers below reach it.
// Items come back sorted by position.
std::vector<AccountStore::NameValue> AccountStore::PairList(const char* table) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<NameValue> out;
    for (const auto& r : db_.Query(std::string("SELECT name, value FROM ") + table + " ORDER BY position")) {
        out.emplace_back(r[0], r[1]);
    }
    return out;
}

// Replaces the whole list: positions 0, 1, 2… follow the vector's order, so PairList returns items
// as given. An empty vector leaves the table empty.
void AccountStore::SetPairList(const char* table, const std::vector<NameValue>& items) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    db_.Exec(std::string("DELETE FROM ") + table);
    int position = 0;
    for (const auto& item : items) {
        db_.Run(std::string("INSERT INTO ") + table + " (position, name, value) VALUES (?1, ?2, ?3)",
                {std::to_string(position++), item.first, item.second});
    }
}

std::vector<AccountStore::NameValue> AccountStore::Countries() { return PairList("countries"); }

void AccountStore::SetCountries(const std::vector<NameValue>& countries) { SetPairList("countries", countries); }

std::vector<AccountStore::NameValue> AccountStore::SignUpFields() { return PairList("signup_fields"); }

void AccountStore::SetSignUpFields(const std::vector<NameValue>& fields) { SetPairList("signup_fields", fields); }

std::vector<AccountStore::NameValue> AccountStore::SpecialTerms() { return PairList("special_terms"); }

void AccountStore::SetSpecialTerms(const std::vector<NameValue>& terms) { SetPairList("special_terms", terms); }

// nullopt tells an unknown path apart from a stored empty body.
std::optional<std::string> AccountStore::LegalText(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto rows = db_.Query("SELECT body FROM legal_texts WHERE path = ?1", {path});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front()[0];
}

void AccountStore::SetLegalText(const std::string& path, const std::string& text) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    db_.Run("INSERT OR REPLACE INTO legal_texts (path, body) VALUES (?1, ?2)", {path, text});
}

// A missing key gives an empty string, the same as a stored empty value; e.g. CheckClient treats a
// missing strict-clients setting as not strict.
std::string AccountStore::Setting(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto rows = db_.Query("SELECT value FROM settings WHERE key = ?1", {key});
    return rows.empty() ? std::string() : rows.front()[0];
}

void AccountStore::SetSetting(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    db_.Run("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", {key, value});
}

// Builds a JSON view of the state: the password is removed from each user, clients appear by id
// only, legal texts by path only, and tokens are left out.
nlohmann::json AccountStore::Snapshot() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    nlohmann::json j;
    nlohmann::json users = nlohmann::json::array();
    for (const auto& u : Users()) {
        nlohmann::json ju = u.ToJson();
        ju.erase("password");
        nlohmann::json devices = nlohmann::json::array();
        for (const auto& d : Devices(u.userId)) {
            devices.push_back({{"deviceId", d.deviceId},
                               {"uniqueId", d.uniqueId},
                               {"physicalAddress", d.physicalAddress},
                               {"model", d.model},
                               {"name", d.name},
                               {"phone", d.phone},
                               {"mcc", d.mcc},
                               {"mnc", d.mnc},
                               {"softwareVersion", d.softwareVersion}});
        }
        ju["devices"] = std::move(devices);
        users.push_back(std::move(ju));
    }
    j["users"] = std::move(users);
    nlohmann::json clients = nlohmann::json::array();
    for (const auto& r : db_.Query("SELECT client_id FROM clients ORDER BY client_id")) {
        clients.push_back(r[0]);
    }
    j["clients"] = std::move(clients);
    // Each pair becomes a two-element array such as ["Germany","262"], keeping the list order that
    // a JSON object would not.
    auto pairs = [](const std::vector<NameValue>& items) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& p : items) {
            a.push_back({p.first, p.second});
        }
        return a;
    };
    j["countries"] = pairs(Countries());
    j["signUpFields"] = pairs(SignUpFields());
    j["specialTerms"] = pairs(SpecialTerms());
    nlohmann::json legal = nlohmann::json::array();
    for (const auto& r : db_.Query("SELECT path FROM legal_texts ORDER BY path")) {
        legal.push_back(r[0]);
    }
    j["legalTexts"] = std::move(legal);
    nlohmann::json settings = nlohmann::json::object();
    // Settings are keyed by name, so they form one object, with keys in sorted order.
    for (const auto& r : db_.Query("SELECT key, value FROM settings ORDER BY key")) {
        settings[r[0]] = r[1];
    }
    j["settings"] = std::move(settings);
    return j;
}

}  // namespace Servers
