/*
 * Converts an account between a JSON object and UserRecord. FromJson fills a fresh record that
 * starts from the struct's defaults, reads each known key into it, and copies it to the caller
 * only when parsing and the loginId check both succeed. ToJson writes every field under the same
 * keys, so its output reads back through FromJson to an equal record.
 */
#include "UserRecord.h"

#include <nlohmann/json.hpp>

namespace Servers {

// nlohmann's value(key, default) returns the default for an absent key. A key whose value has
// another type, such as "emailValidated": "yes", makes it throw a type_error. That error is caught
// below and reported as "bad user: ...".
bool UserRecord::FromJson(const nlohmann::json& j, UserRecord& out, std::string& error) {
    if (!j.is_object()) {
        error = "a user is a JSON object";
        return false;
    }
    // Starting from a default-built record is what keeps the defaults, for example countryCode
    // "GBR" and tncAccepted true, when their keys are missing.
    UserRecord u;
    try {
        u.userId = j.value("userId", u.userId);
        u.loginId = j.value("loginId", u.loginId);
        u.password = j.value("password", u.password);
        u.givenName = j.value("givenName", u.givenName);
        u.familyName = j.value("familyName", u.familyName);
        u.birthDate = j.value("birthDate", u.birthDate);
        u.countryCode = j.value("countryCode", u.countryCode);
        u.mcc = j.value("mcc", u.mcc);
        u.phone = j.value("phone", u.phone);
        u.street = j.value("street", u.street);
        u.extendedAddress = j.value("extendedAddress", u.extendedAddress);
        u.postalCode = j.value("postalCode", u.postalCode);
        u.locality = j.value("locality", u.locality);
        u.region = j.value("region", u.region);
        u.emailReceive = j.value("emailReceive", u.emailReceive);
        u.displayName = j.value("displayName", u.displayName);
        u.emailValidated = j.value("emailValidated", u.emailValidated);
        u.nameChecked = j.value("nameChecked", u.nameChecked);
        u.tncAccepted = j.value("tncAccepted", u.tncAccepted);
        u.privacyAccepted = j.value("privacyAccepted", u.privacyAccepted);
        u.deactivated = j.value("deactivated", u.deactivated);
        u.missingFields = j.value("missingFields", u.missingFields);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("bad user: ") + e.what();
        return false;
    }
    // Covers both a missing key and an empty string, since the default loginId is empty.
    if (u.loginId.empty()) {
        error = "a user needs a loginId";
        return false;
    }
    // out is assigned only here, so every failing path leaves the caller's record unchanged.
    out = u;
    return true;
}

// Writes all 22 keys, including password. Because nlohmann::json stores objects in a sorted map,
// the keys come out in alphabetical order, not the order listed.
nlohmann::json UserRecord::ToJson() const {
    return {{"userId", userId},
            {"loginId", loginId},
            {"password", password},
            {"givenName", givenName},
            {"familyName", familyName},
            {"birthDate", birthDate},
            {"countryCode", countryCode},
            {"mcc", mcc},
            {"phone", phone},
            {"street", street},
            {"extendedAddress", extendedAddress},
            {"postalCode", postalCode},
            {"locality", locality},
            {"region", region},
            {"emailReceive", emailReceive},
            {"displayName", displayName},
            {"emailValidated", emailValidated},
            {"nameChecked", nameChecked},
            {"tncAccepted", tncAccepted},
            {"privacyAccepted", privacyAccepted},
            {"deactivated", deactivated},
            {"missingFields", missingFields}};
}

}  // namespace Servers
