/*
 * Builds the answers to the account request kinds from the AccountStore. Answer maps a kind name
 * to one handler and passes path captures where the route has them. Each handler checks
 * credentials first: Basic client credentials, a Bearer access token, or a client id and secret in
 * the form or query. It then reads the XML or form body, reads or changes the store through copies
 * of its records written back with UpdateUser, and builds an XML, JSON or text Reply. Sign-in and
 * device sign-in share PasswordUser, TokenUser and TokenReply for issuing tokens.
 */
#include "AccountService.h"

#include "Text.h"
#include "WebPages.h"
#include "XmlBody.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Servers {
namespace {

// Put in front of every XML reply built here.
const char* const kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// Only the value is escaped. Element names are used as given, including names taken from the
// store's sign-up fields and a user's missing fields.
std::string Element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + Text::XmlEscape(value) + "</" + name + ">";
}

// The Y/N flag spelling the XML bodies use.
std::string YesNo(bool b) { return b ? "Y" : "N"; }

std::string Upper(std::string s) {
    // Each byte is passed to toupper as unsigned char, so bytes above 127 never arrive as negative
    // values. "kor" becomes "KOR".
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

Reply BooleanReply(bool value) {
    return Reply::Xml(std::string(kXmlDeclaration) + Element("boolean", value ? "true" : "false"));
}

Reply StringReply(const std::string& value) {
    return Reply::Xml(std::string(kXmlDeclaration) + Element("string", value));
}

// Used when the body is not well-formed or its root element is not the one the kind expects.
Reply BadBody(ReplyFormat format) { return Reply::Error(format, 400, "ERR_0000", "The request body cannot be read"); }

// The device a userDeviceCreate body describes, as the user's.
DeviceRecord DeviceFromBody(const XmlBody& body, const std::string& userId) {
    // Copies eight element texts into the record as they stand. No field is checked here.
    DeviceRecord device;
    device.userId = userId;
    device.uniqueId = body.Text("deviceUniqueID");
    device.physicalAddress = body.Text("devicePhysicalAddressText");
    device.model = body.Text("deviceModelID");
    device.name = body.Text("deviceName");
    device.phone = body.Text("phoneNumberText");
    device.mcc = body.Text("mobileCountryCode");
    device.mnc = body.Text("mobileNetworkCode");
    device.softwareVersion = body.Text("softwareVersion");
    return device;
}

// Fields the checklist may ask the user to complete, and the profile elements that fill them.
void ClearFilledFields(UserRecord& u) {
    // A checklist field is removed once its profile value is non-empty, and field names not listed
    // here always stay. Both phone element names test the same phone value. Example: {givenName,
    // birthDate} after a change that set only givenName leaves {birthDate}.
    auto filled = [&u](const std::string& field) {
        if (field == "givenName") return !u.givenName.empty();
        if (field == "familyName") return !u.familyName.empty();
        if (field == "birthDate") return !u.birthDate.empty();
        if (field == "streetText") return !u.street.empty();
        if (field == "postalCodeText") return !u.postalCode.empty();
        if (field == "localityText") return !u.locality.empty();
        if (field == "regionText") return !u.region.empty();
        if (field == "receiveSMSPhoneNumberText" || field == "contactMethodValueText") {
            return !u.phone.empty();
        }
        return false;
    };
    u.missingFields.erase(std::remove_if(u.missingFields.begin(), u.missingFields.end(), filled),
                          u.missingFields.end());
}

}  // namespace

AccountService::AccountService(AccountStore& store) : store_(store) {}

Reply AccountService::Answer(const RequestKind& kind, const RecordedRequest& r,
                             const std::vector<std::string>& captures) {
    // create-account and check-plus-mobile share CreateAccount, where the flag chooses the root
    // element and whether the identity check is recorded. account-page and services-page are built
    // by WebPages from the query.
    const std::string name = kind.name;
    // A missing capture gives an empty string instead of reading past the vector.
    auto capture = [&captures](std::size_t i) { return i < captures.size() ? captures[i] : std::string(); };
    if (name == "sign-in") return SignIn(r);
    if (name == "deauthenticate") return Deauthenticate(r);
    if (name == "auth-with-device") return AuthWithDevice(r);
    if (name == "authorize") return Authorize(r);
    if (name == "checklist") return Checklist(r);
    if (name == "change-password") return ChangePassword(r);
    if (name == "confirm-password") return ConfirmPassword(r);
    if (name == "create-account") return CreateAccount(r, false);
    if (name == "email-duplication") return EmailDuplication(r);
    if (name == "check-plus-mobile") return CreateAccount(r, true);
    if (name == "modify-user-info") return ModifyUserInfo(r);
    if (name == "check-real-name") return CheckRealName(r);
    if (name == "country-list") return CountryList(r);
    if (name == "user-info") return UserInfo(r, capture(0));
    if (name == "register-device") return RegisterDevice(r, capture(0));
    if (name == "delete-device") return DeleteDevice(r, capture(0), capture(1));
    if (name == "sign-up-fields") return SignUpFields(r);
    if (name == "email-domain") return EmailDomain(r);
    if (name == "special-terms-list") return SpecialTermsList(r);
    if (name == "resend-email") return ResendEmail(r);
    if (name == "account-page") return WebPages::AccountCheckPage(Text::ParseForm(r.query), store_);
    if (name == "services-page") return WebPages::ServicesPage(Text::ParseForm(r.query));
    if (name == "country-zone") return CountryZone(r);
    if (name == "legal-text") return LegalText(r);
    // A kind known to the catalogue but with no handler here gets a 404 in that kind's error
    // format.
    return Reply::Error(kind.error, 404, "ERR_0000", "No such request");
}

// The header must begin with exactly "Basic ". The rest is base64-decoded, one trailing NUL byte
// dropped, and the result split at the first colon, so "id:a:b" gives client "id" and secret
// "a:b". Undecodable data or no colon gives false.
bool AccountService::BasicCredentials(const RecordedRequest& r, std::string& clientId, std::string& secret) {
    const std::string value = r.Header("Authorization");
    const std::string prefix = "Basic ";
    if (value.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    std::string decoded;
    if (!Text::Base64Decode(value.substr(prefix.size()), decoded)) {
        return false;
    }
    if (!decoded.empty() && decoded.back() == '\0') {
        decoded.pop_back();
    }
    const std::size_t colon = decoded.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    clientId = decoded.substr(0, colon);
    secret = decoded.substr(colon + 1);
    return true;
}

// nullopt means the client passed; otherwise it holds the 401 to return, in the caller's format,
// with a separate message for missing and for rejected credentials.
std::optional<Reply> AccountService::CheckBasicClient(const RecordedRequest& r, ReplyFormat format) {
    std::string id;
    std::string secret;
    if (!BasicCredentials(r, id, secret)) {
        return Reply::Error(format, 401, "AAC_1000", "Client credentials are missing");
    }
    if (!store_.CheckClient(id, secret)) {
        return Reply::Error(format, 401, "AAC_1000", "The client credentials are not valid");
    }
    return std::nullopt;
}

std::optional<Reply> AccountService::CheckClientAndBody(const RecordedRequest& r, const XmlBody& body,
                                                        const std::string& root) {
    // The client is checked before the body, so a request with both wrong gets the 401, not the
    // 400.
    if (auto error = CheckBasicClient(r, ReplyFormat::Xml)) {
        return error;
    }
    if (!body.Ok() || body.RootName() != root) {
        return BadBody(ReplyFormat::Xml);
    }
    return std::nullopt;
}

// A header without the "Bearer " prefix, an unknown token and a token whose user can no longer be
// found all end in the same 401.
std::optional<UserRecord> AccountService::BearerUser(const RecordedRequest& r, Reply& error) {
    const std::string value = r.Header("Authorization");
    const std::string prefix = "Bearer ";
    std::optional<std::string> userId;
    if (value.compare(0, prefix.size(), prefix) == 0) {
        userId = store_.UserOfAccessToken(value.substr(prefix.size()));
    }
    std::optional<UserRecord> user;
    if (userId) {
        user = store_.FindUserById(*userId);
    }
    if (!user) {
        error = Reply::Error(ReplyFormat::Xml, 401, "AUT_1302", "The access token is not valid");
    }
    return user;
}

std::string AccountService::AccessTokenLifetime() {
    const std::string lifetime = store_.Setting(AccountStore::kAccessTokenLifetime);
    // An empty setting falls back to "86400". The value stays a string, so the JSON field is a
    // string too.
    return lifetime.empty() ? "86400" : lifetime;
}

Reply AccountService::TokenReply(const UserRecord& user, const std::string& clientId, const std::string& userAuthToken,
                                 const std::string& deviceId) {
    nlohmann::ordered_json j;
    // Each call issues a new access token for the user and client. deviceID is added only when
    // non-empty, and invalid UTF-8 in any value is replaced during dump instead of throwing.
    j["access_token"] = store_.IssueAccessToken(user.userId, clientId);
    j["token_type"] = "bearer";
    j["access_token_expires_in"] = AccessTokenLifetime();
    j["userauth_token"] = userAuthToken;
    j["userId"] = user.userId;
    if (!deviceId.empty()) {
        j["deviceID"] = deviceId;
    }
    return Reply::Json(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::optional<UserRecord> AccountService::PasswordUser(const Text::Pairs& params, std::string& userAuthToken,
                                                       Reply& error) {
    // The login is looked up first, then the password is compared exactly. Only a full match
    // issues a new user authentication token, tied to physical_address_text.
    auto user = store_.FindUserByLogin(Text::Find(params, "username"));
    if (!user) {
        error = Reply::Error(ReplyFormat::Json, 400, "AUT_1804", "The e-mail address is not registered");
        return std::nullopt;
    }
    if (user->password != Text::Find(params, "password")) {
        error = Reply::Error(ReplyFormat::Json, 400, "AUT_1805", "The password is not correct");
        return std::nullopt;
    }
    userAuthToken = store_.IssueUserAuthToken(user->userId, Text::Find(params, "physical_address_text"));
    return user;
}

std::optional<UserRecord> AccountService::TokenUser(const Text::Pairs& params, std::string& userAuthToken,
                                                    Reply& error) {
    // The given token is echoed into userAuthToken even when it is invalid, so a successful token
    // sign-in answers with the same token it was sent.
    userAuthToken = Text::Find(params, "userauth_token");
    std::optional<UserRecord> user;
    if (const auto id = store_.UserOfUserAuthToken(userAuthToken)) {
        user = store_.FindUserById(*id);
    }
    if (!user) {
        error = Reply::Error(ReplyFormat::Json, 401, "AUT_1302", "The user authentication token is not valid");
    }
    return user;
}

// POST /auth/oauth2/requestAuthentication (form body): password sign-in, or a new access token
// for a user authentication token.
Reply AccountService::SignIn(const RecordedRequest& r) {
    const auto form = Text::ParseForm(r.body);
    const std::string clientId = Text::Find(form, "client_id");
    if (!store_.CheckClient(clientId, Text::Find(form, "client_secret"))) {
        return Reply::Error(ReplyFormat::Json, 401, "SSO_8003", "The client credentials are not valid");
    }
    std::string userAuthToken;
    Reply error;
    // Password sign-in wins when both username and userauth_token are present. Token sign-in needs
    // userauth_token without username.
    const bool byToken = !Text::Has(form, "username") && Text::Has(form, "userauth_token");
    const auto user = byToken ? TokenUser(form, userAuthToken, error) : PasswordUser(form, userAuthToken, error);
    if (!user) {
        return error;
    }
    // The deactivated check comes after the credentials, so a wrong password on a deactivated
    // account still gets the password error.
    if (user->deactivated) {
        return Reply::Error(ReplyFormat::Json, 403, "USR_3113", "The account is deactivated");
    }
    return TokenReply(*user, clientId, userAuthToken, std::string());
}

// POST /auth/oauth2/deauthenticate (form body "userauth_token=...").
Reply AccountService::Deauthenticate(const RecordedRequest& r) {
    const auto form = Text::ParseForm(r.body);
    // The token is revoked before the setting is read. An unknown token fails either way.
    if (!store_.RevokeUserAuthToken(Text::Find(form, "userauth_token"))) {
        return Reply::Error(ReplyFormat::Json, 401, "AUT_1302", "The user authentication token is not valid");
    }
    if (store_.Setting(AccountStore::kDeauthenticateTokens) == "1") {
        // A server that hands out tokens with the deauthentication (setting "deauthenticateTokens").
        return Reply::Json(
            "{\"result\":\"true\",\"access_token\":\"deauth-access-token\","
            "\"userauth_token\":\"deauth-userauth-token\"}");
    }
    return Reply::Json("{\"result\":\"true\"}");
}

// POST /auth/oauth2/authWithAddUserDevice?query, body userDeviceCreate: signs the user in on this
// device, registers the device and answers the tokens with the device id.
Reply AccountService::AuthWithDevice(const RecordedRequest& r) {
    // Two client checks must both pass: the Basic header and the client_id with client_secret in
    // the query. The query's client_id is the one the access token is issued for.
    if (auto error = CheckBasicClient(r, ReplyFormat::Json)) {
        return *error;
    }
    const auto query = Text::ParseForm(r.query);
    const std::string clientId = Text::Find(query, "client_id");
    if (!store_.CheckClient(clientId, Text::Find(query, "client_secret"))) {
        return Reply::Error(ReplyFormat::Json, 401, "SSO_8003", "The client credentials are not valid");
    }
    const XmlBody body(r.body);
    if (!body.Ok() || body.RootName() != "userDeviceCreate") {
        return BadBody(ReplyFormat::Json);
    }
    std::string userAuthToken;
    Reply error;
    // Unlike SignIn, only the presence of username decides here. Without it the token path is
    // taken whether or not a userauth_token was given.
    const auto user = Text::Has(query, "username") ? PasswordUser(query, userAuthToken, error)
                                                   : TokenUser(query, userAuthToken, error);
    if (!user) {
        return error;
    }
    if (user->deactivated) {
        return Reply::Error(ReplyFormat::Json, 403, "USR_3113", "The account is deactivated");
    }
    // The device is registered only after every check has passed, and the id the store returns
    // goes into the reply as deviceID.
    const DeviceRecord device = DeviceFromBody(body, user->userId);
    const std::string deviceId = store_.RegisterDevice(device);
    return TokenReply(*user, clientId, userAuthToken, deviceId);
}

// GET /auth/oauth2/authorize?client_id&userauth_token&physical_address_text&response_type&redirect_uri
Reply AccountService::Authorize(const RecordedRequest& r) {
    const auto query = Text::ParseForm(r.query);
    // Only response_type=token is accepted. No client secret is read here, redirect_uri is not
    // used, and the reply carries no userauth_token.
    if (Text::Find(query, "response_type") != "token") {
        return Reply::Error(ReplyFormat::Json, 400, "ERR_0000", "response_type must be token");
    }
    std::string userAuthToken;
    Reply error;
    const auto user = TokenUser(query, userAuthToken, error);
    if (!user) {
        return error;
    }
    nlohmann::ordered_json j;
    j["access_token"] = store_.IssueAccessToken(user->userId, Text::Find(query, "client_id"));
    j["token_type"] = "bearer";
    j["access_token_expires_in"] = AccessTokenLifetime();
    return Reply::Json(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// POST /profile/user/user/requestTncMandatory, body TncMandatoryRequestVO.
Reply AccountService::Checklist(const RecordedRequest& r) {
    const XmlBody body(r.body);
    if (auto error = CheckClientAndBody(r, body, "TncMandatoryRequestVO")) {
        return *error;
    }
    auto user = store_.FindUserByLogin(body.Text("loginID"));
    if (!user) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1361", "The e-mail address is not registered");
    }
    // The password is compared only when the body has the element, so a checklist request without
    // it skips the check.
    if (body.Has("password") && body.Text("password") != user->password) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_3121", "The password is not correct");
    }
    if (user->deactivated) {
        return Reply::Error(ReplyFormat::Xml, 403, "USR_3113", "The account is deactivated");
    }
    bool changed = false;
    // Acceptance only moves from not accepted to accepted, and a "N" in the body never withdraws
    // it. The user is written back only when something changed.
    if (body.Text("tncAccepted") == "Y" && !user->tncAccepted) {
        user->tncAccepted = true;
        changed = true;
    }
    if (body.Text("privacyAccepted") == "Y" && !user->privacyAccepted) {
        user->privacyAccepted = true;
        changed = true;
    }
    if (changed) {
        store_.UpdateUser(*user);
    }
    // A name check is required only when the body asks, the user's country is KOR and no check was
    // recorded yet. An e-mail check is required when asked and the address is not validated.
    const bool nameCheck = body.Text("checkNameCheck") == "Y" && user->countryCode == "KOR" && !user->nameChecked;
    const bool emailCheck = body.Text("checkEmailValidation") == "Y" && !user->emailValidated;
    // Both requireTncAccepted and privacyAccepted carry Y while the user has not yet accepted, and
    // N once accepted.
    std::string xml = std::string(kXmlDeclaration) + "<TncMandatoryResultVO>" + Element("userID", user->userId) +
                      Element("userCountryCode", user->countryCode) + Element("mobileCountryCode", user->mcc) +
                      Element("requireTncAccepted", YesNo(!user->tncAccepted)) +
                      Element("privacyAccepted", YesNo(!user->privacyAccepted)) +
                      Element("requireNameCheck", YesNo(nameCheck)) +
                      Element("requireEmailValidation", YesNo(emailCheck));
    // Last, because the reader decides the add-information flag on the last element.
    if (!user->missingFields.empty()) {
        xml += "<mandatoryCheckListVO>";
        for (const auto& field : user->missingFields) {
            // Each missing field becomes an element named after the field, with the value Y.
            xml += Element(field, "Y");
        }
        xml += "</mandatoryCheckListVO>";
    }
    xml += "</TncMandatoryResultVO>";
    return Reply::Xml(xml);
}

// PUT /profile/user/user/password, body UserResetPasswordVO.
Reply AccountService::ChangePassword(const RecordedRequest& r) {
    const XmlBody body(r.body);
    if (auto error = CheckClientAndBody(r, body, "UserResetPasswordVO")) {
        return *error;
    }
    // The user is found by login with no check of the old password. Only the client credentials
    // guard this change.
    auto user = store_.FindUserByLogin(body.Text("loginID"));
    if (!user) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1361", "The e-mail address is not registered");
    }
    const std::string password = body.Text("newUserPassword");
    if (password.empty()) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1513", "The new password is empty");
    }
    user->password = password;
    store_.UpdateUser(*user);
    return BooleanReply(true);
}

// POST /profile/user/user/confirm (Bearer), body UserConfirmVO: "true" or "false".
Reply AccountService::ConfirmPassword(const RecordedRequest& r) {
    Reply error;
    const auto user = BearerUser(r, error);
    if (!user) {
        return error;
    }
    const XmlBody body(r.body);
    if (!body.Ok() || body.RootName() != "UserConfirmVO") {
        return BadBody(ReplyFormat::Xml);
    }
    // Login and password must both match the token's user. A mismatch is a normal "false" answer,
    // not an error.
    return BooleanReply(body.Text("loginID") == user->loginId && body.Text("userPassword") == user->password);
}

// POST /profile/user/user/device (UserCreateForDeviceVO) and, after the mobile identity check,
// POST /profile/user/user/checkplusMobile (UserCreateInCheckPlusForMobileVO): the new user id.
Reply AccountService::CreateAccount(const RecordedRequest& r, bool afterIdentityCheck) {
    const XmlBody body(r.body);
    const char* root = afterIdentityCheck ? "UserCreateInCheckPlusForMobileVO" : "UserCreateForDeviceVO";
    if (auto error = CheckClientAndBody(r, body, root)) {
        return *error;
    }
    UserRecord user;
    user.loginId = body.Text("loginID");
    user.password = body.Text("userPassword");
    // The only check on the address is that it contains '@'.
    if (user.loginId.find('@') == std::string::npos) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1435", "The e-mail address is not valid");
    }
    if (user.password.empty()) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1513", "The password is empty");
    }
    // A duplicate login is refused before any other field is read.
    if (store_.FindUserByLogin(user.loginId)) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_3111", "The account already exists");
    }
    user.givenName = body.Text("givenName");
    user.familyName = body.Text("familyName");
    user.birthDate = body.Text("birthDate");
    user.postalCode = body.Text("postalCodeText");
    user.street = body.Text("streetText");
    user.extendedAddress = body.Text("extendedAddress");
    user.locality = body.Text("localityText");
    user.region = body.Text("regionText");
    user.phone = body.Text("receiveSMSPhoneNumberText");
    // The default "N" applies only when the element is absent. A present but empty element stays
    // empty.
    user.emailReceive = body.Has("emailReceiveYNFlag") ? body.Text("emailReceiveYNFlag") : "N";
    // The country is upper-cased. An empty one keeps the record's default.
    const std::string country = Upper(body.Text("countryCode"));
    if (!country.empty()) {
        user.countryCode = country;
    }
    const std::string mcc = body.Text("mobileCountryCode");
    // An explicit mobileCountryCode wins. Otherwise a KOR country sets the fixed code 450, and any
    // other country keeps the default.
    if (!mcc.empty()) {
        user.mcc = mcc;
    } else if (user.countryCode == "KOR") {
        user.mcc = "450";
    }
    // Only "N" in checkEmailValidation creates the account as already validated. privacyAccepted
    // counts as accepted when its element is absent, while tncAccepted needs an explicit Y.
    user.emailValidated = body.Text("checkEmailValidation") == "N";
    user.tncAccepted = body.Text("tncAccepted") == "Y";
    user.privacyAccepted = !body.Has("privacyAccepted") || body.Text("privacyAccepted") == "Y";
    // The identity check is recorded only on the check-plus path and only with a non-empty CI.
    user.nameChecked = afterIdentityCheck && !body.Text("nameCheckCI").empty();
    std::string error;
    // The store can still refuse the user, and its message goes into the error. On success the
    // reply is the user id the store left in the record.
    if (!store_.AddUser(user, error)) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_3111", error);
    }
    return StringReply(user.userId);
}

// POST /profile/user/user/userid, body UserLoginIDVO: the user id when the address is registered,
// an empty "string" element when it is not.
Reply AccountService::EmailDuplication(const RecordedRequest& r) {
    const XmlBody body(r.body);
    if (auto error = CheckClientAndBody(r, body, "UserLoginIDVO")) {
        return *error;
    }
    const auto user = store_.FindUserByLogin(body.Text("loginID"));
    // An unregistered address is not an error: it gets an empty string element.
    return StringReply(user ? user->userId : std::string());
}

// PUT /profile/user/user (Bearer), body UserUpdateVO.
Reply AccountService::ModifyUserInfo(const RecordedRequest& r) {
    Reply error;
    auto user = BearerUser(r, error);
    if (!user) {
        return error;
    }
    const XmlBody body(r.body);
    if (!body.Ok() || body.RootName() != "UserUpdateVO") {
        return BadBody(ReplyFormat::Xml);
    }
    // The userID in the body must be the token's own user.
    if (body.Text("userID") != user->userId) {
        return Reply::Error(ReplyFormat::Xml, 403, "AAC_1000", "The user id does not match the access token");
    }
    // Only elements present in the body change a field, and a present empty element clears it.
    // Both phone elements write the same field, so when both are present contactMethodValueText,
    // set last, wins.
    auto set = [&body](const char* element, std::string& field) {
        if (body.Has(element)) {
            field = body.Text(element);
        }
    };
    set("userDisplayName", user->displayName);
    set("emailReceiveYNFlag", user->emailReceive);
    set("givenName", user->givenName);
    set("familyName", user->familyName);
    set("birthDate", user->birthDate);
    set("streetText", user->street);
    set("extendedAddress", user->extendedAddress);
    set("localityText", user->locality);
    set("regionText", user->region);
    set("postalCodeText", user->postalCode);
    set("receiveSMSPhoneNumberText", user->phone);
    set("contactMethodValueText", user->phone);
    // Checklist fields this change filled drop out before the user is saved.
    ClearFilledFields(*user);
    store_.UpdateUser(*user);
    return BooleanReply(true);
}

// POST /profile/user/checkplus/mobile, body UserNameCheckPlusVO: the identity check of a user.
Reply AccountService::CheckRealName(const RecordedRequest& r) {
    const XmlBody body(r.body);
    if (auto error = CheckClientAndBody(r, body, "UserNameCheckPlusVO")) {
        return *error;
    }
    // The user is found by user id, not by login.
    auto user = store_.FindUserById(body.Text("userID"));
    if (!user) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1361", "The user is not registered");
    }
    if (body.Text("nameCheckCI").empty()) {
        return Reply::Error(ReplyFormat::Xml, 400, "ERR_0000", "The identity check carries no CI");
    }
    user->nameChecked = true;
    // Family name, given name and birth date are replaced only by non-empty values.
    if (!body.Text("familyName").empty()) user->familyName = body.Text("familyName");
    if (!body.Text("givenName").empty()) user->givenName = body.Text("givenName");
    if (!body.Text("birthDate").empty()) user->birthDate = body.Text("birthDate");
    store_.UpdateUser(*user);
    return BooleanReply(true);
}

// GET /profile/user/countries/list.
Reply AccountService::CountryList(const RecordedRequest& r) {
    // A failed client check is answered in JSON while the list itself is XML.
    if (auto error = CheckBasicClient(r, ReplyFormat::Json)) {
        return *error;
    }
    std::string xml = std::string(kXmlDeclaration) + "<countryList>";
    // An empty name or code leaves its element out: a malformed record, as a
    // server may send one.
    for (const auto& c : store_.Countries()) {
        xml += "<country>" + (c.first.empty() ? std::string() : Element("countryName", c.first)) +
               (c.second.empty() ? std::string() : Element("mobileCountryCode", c.second)) + "</country>";
    }
    xml += "</countryList>";
    return Reply::Xml(xml);
}

// GET /profile/tapi10/member/{userId} (Bearer): the user's record, every value a direct child of
// the root element.
Reply AccountService::UserInfo(const RecordedRequest& r, const std::string& userId) {
    Reply error;
    const auto user = BearerUser(r, error);
    if (!user) {
        return error;
    }
    // Only the token's own record can be read: the id in the path must match the token's user.
    if (user->userId != userId) {
        return Reply::Error(ReplyFormat::Xml, 403, "AAC_1000", "The user id does not match the access token");
    }
    std::string xml = std::string(kXmlDeclaration) + "<UserVO>" + Element("userID", user->userId) +
                      Element("loginID", user->loginId) + Element("userDisplayName", user->displayName) +
                      Element("givenName", user->givenName) + Element("familyName", user->familyName) +
                      Element("birthDate", user->birthDate) + Element("countryCode", user->countryCode) +
                      Element("mobileCountryCode", user->mcc) + Element("streetText", user->street) +
                      Element("extendedAddress", user->extendedAddress) + Element("localityText", user->locality) +
                      Element("regionText", user->region) + Element("postalCodeText", user->postalCode);
    // The contact method pair is added only when there is a phone. receiveSMSPhoneNumberText is
    // always written, empty when there is none.
    if (!user->phone.empty()) {
        xml += Element("contactMethodTypeText", "TEL") + Element("contactMethodValueText", user->phone);
    }
    xml += Element("receiveSMSPhoneNumberText", user->phone) + Element("emailReceiveYNFlag", user->emailReceive) +
           "</UserVO>";
    return Reply::Xml(xml);
}

// POST /profile/user/{userId}/devices, body userDeviceCreate: the device id as plain text.
Reply AccountService::RegisterDevice(const RecordedRequest& r, const std::string& userId) {
    if (auto error = CheckBasicClient(r, ReplyFormat::Xml)) {
        return *error;
    }
    // The user's existence is checked before the body is parsed. The reply is the store's device
    // id as plain text.
    if (!store_.FindUserById(userId)) {
        return Reply::Error(ReplyFormat::Xml, 404, "USR_1361", "The user is not registered");
    }
    const XmlBody body(r.body);
    if (!body.Ok() || body.RootName() != "userDeviceCreate") {
        return BadBody(ReplyFormat::Xml);
    }
    const DeviceRecord device = DeviceFromBody(body, userId);
    return Reply::Text(store_.RegisterDevice(device));
}

// DELETE /profile/user/{userId}/devices/{deviceId}?serviceRequired=Y
Reply AccountService::DeleteDevice(const RecordedRequest& r, const std::string& userId, const std::string& deviceId) {
    if (auto error = CheckBasicClient(r, ReplyFormat::Xml)) {
        return *error;
    }
    // Any false from the store becomes a 404. The serviceRequired query parameter is not read.
    if (!store_.DeleteDevice(userId, deviceId)) {
        return Reply::Error(ReplyFormat::Xml, 404, "ERR_0000", "No such device of this user");
    }
    return BooleanReply(true);
}

// POST /membership/api/getUserCreateField.do, body reqCreateField: one element per field, "1"
// mandatory, "0" optional.
Reply AccountService::SignUpFields(const RecordedRequest& r) {
    const XmlBody body(r.body);
    // No client check here. Only the root element is checked, and the request's own elements are
    // not read; the store's pairs become elements in the store's order.
    if (!body.Ok() || body.RootName() != "reqCreateField") {
        return BadBody(ReplyFormat::Xml);
    }
    std::string xml = std::string(kXmlDeclaration) + "<UserCreateFieldVO>";
    for (const auto& f : store_.SignUpFields()) {
        xml += Element(f.first, f.second);
    }
    xml += "</UserCreateFieldVO>";
    return Reply::Xml(xml);
}

// POST /membership/api/getMailUrl.do, body reqParam/emailId: the webmail address of the domain.
Reply AccountService::EmailDomain(const RecordedRequest& r) {
    const XmlBody body(r.body);
    if (!body.Ok() || body.RootName() != "reqParam") {
        return BadBody(ReplyFormat::Xml);
    }
    const std::string email = body.Text("emailId");
    const std::size_t at = email.find('@');
    if (at == std::string::npos || at + 1 >= email.size()) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1435", "The e-mail address is not valid");
    }
    return Reply::Xml(std::string(kXmlDeclaration) + "<mailUrlVO>" +
                      Element("url", "http://www." + email.substr(at + 1)) + "</mailUrlVO>");
}

// POST /membership/api/getSpecialTermsList2.do, body reqParam with country and language.
Reply AccountService::SpecialTermsList(const RecordedRequest& r) {
    const XmlBody body(r.body);
    if (!body.Ok() || body.RootName() != "reqParam") {
        return BadBody(ReplyFormat::Xml);
    }
    // The country and language in the body are not read, so every request gets the same stored
    // list.
    std::string xml = std::string(kXmlDeclaration) + "<specialTermsList>";
    for (const auto& t : store_.SpecialTerms()) {
        xml += "<specialTerms>" + Element("displayName", t.first) + Element("fileName", t.second) + "</specialTerms>";
    }
    xml += "</specialTermsList>";
    return Reply::Xml(xml);
}

// POST /account/activation/accountActivationMailSend.do?emailID=..., no body.
Reply AccountService::ResendEmail(const RecordedRequest& r) {
    const auto query = Text::ParseForm(r.query);
    // Only checks that the address is registered, then answers true without changing the store.
    if (!store_.FindUserByLogin(Text::Find(query, "emailID"))) {
        return Reply::Error(ReplyFormat::Xml, 400, "USR_1361", "The e-mail address is not registered");
    }
    return BooleanReply(true);
}

// GET /license/rule/getMyCountryZone: the country (ISO 3166-1 alpha-2) of the caller's address.
Reply AccountService::CountryZone(const RecordedRequest& r) {
    if (auto error = CheckBasicClient(r, ReplyFormat::Json)) {
        return *error;
    }
    // The country comes from a store setting, not from the request, so every caller gets the same
    // zone.
    return Reply::Xml(std::string(kXmlDeclaration) + "<countryZoneVO>" +
                      Element("countryCode", store_.Setting(AccountStore::kCountryZone)) + "</countryZoneVO>");
}

// GET /contents/legal/<path>: a stored legal text, or 404.
Reply AccountService::LegalText(const RecordedRequest& r) {
    const std::string prefix = "/contents/legal";
    // Strips the prefix by length and percent-decodes the rest, keeping the leading slash.
    // "/contents/legal/tnc%20en.txt" looks up "/tnc en.txt".
    const std::string path = Text::PercentDecode(r.path.substr(prefix.size()), false);
    if (const auto text = store_.LegalText(path)) {
        return Reply::Text(*text);
    }
    // An unknown legal text gets an HTML 404 naming the decoded path.
    return Reply::Error(ReplyFormat::Html, 404, "ERR_0000", "No legal text at " + path);
}

}  // namespace Servers
