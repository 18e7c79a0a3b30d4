#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Servers {

// One account of the servers.
struct UserRecord {
    std::string userId;   // server user id; made by the store when empty
    std::string loginId;  // e-mail address used to sign in
    std::string password;
    std::string givenName;
    std::string familyName;
    std::string birthDate;            // yyyyMMdd
    std::string countryCode = "GBR";  // ISO 3166-1 alpha-3, upper case
    std::string mcc = "234";          // mobile country code of the account
    std::string phone;
    std::string street;
    std::string extendedAddress;
    std::string postalCode;
    std::string locality;
    std::string region;
    std::string emailReceive = "N";  // newsletter, "Y" or "N"
    std::string displayName;
    bool emailValidated = true;              // the e-mail address is verified
    bool nameChecked = false;                // the identity check was passed
    bool tncAccepted = true;                 // the current terms are accepted
    bool privacyAccepted = true;             // the personal-information consent is given
    bool deactivated = false;                // the account is deactivated ("USR_3113")
    std::vector<std::string> missingFields;  // profile fields the checklist asks to complete

    // Keys: "userId", "loginId", "password", "givenName", "familyName", "birthDate", "countryCode",
    // "mcc", "phone", "street", "extendedAddress", "postalCode", "locality", "region",
    // "emailReceive", "displayName", "emailValidated", "nameChecked", "tncAccepted",
    // "privacyAccepted", "deactivated", "missingFields"; missing keys keep the defaults.
    static bool FromJson(const nlohmann::json& j, UserRecord& out, std::string& error);
    nlohmann::json ToJson() const;
};

}  // namespace Servers
