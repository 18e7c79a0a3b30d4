#pragma once

#include "AccountStore.h"
#include "RecordedRequest.h"
#include "Reply.h"
#include "RequestKind.h"
#include "Text.h"

#include <optional>
#include <string>
#include <vector>

namespace Servers {

class XmlBody;

// The answers of the account servers: one operation per request kind, reading and changing the
// store. The reply formats are those the programs' reply readers expect (see README.md).
class AccountService {
public:
    explicit AccountService(AccountStore& store);

    // captures: the variable parts of the path (RequestCatalogue::Identify).
    Reply Answer(const RequestKind& kind, const RecordedRequest& request, const std::vector<std::string>& captures);

private:
    // Client credentials of an "Authorization: Basic" field. The decoded text may end with one
    // zero byte (the UI program counts it in); it is not part of the secret.
    static bool BasicCredentials(const RecordedRequest& request, std::string& clientId, std::string& secret);
    // An error reply when the Basic credentials are missing or refused; nothing when accepted.
    std::optional<Reply> CheckBasicClient(const RecordedRequest& request, ReplyFormat errorFormat);
    // CheckBasicClient, then the body's root element: an error reply when either fails.
    std::optional<Reply> CheckClientAndBody(const RecordedRequest& request, const XmlBody& body,
                                            const std::string& root);
    // The user of the "Authorization: Bearer" access token, or an error reply.
    std::optional<UserRecord> BearerUser(const RecordedRequest& request, Reply& error);
    // The user of a password sign-in ("username", "password"), with a new user authentication
    // token for "physical_address_text" in userAuthToken; or nothing and the error reply.
    std::optional<UserRecord> PasswordUser(const Text::Pairs& params, std::string& userAuthToken, Reply& error);
    // The user of the "userauth_token" parameter (kept in userAuthToken), or nothing and the
    // error reply.
    std::optional<UserRecord> TokenUser(const Text::Pairs& params, std::string& userAuthToken, Reply& error);
    std::string AccessTokenLifetime();
    Reply TokenReply(const UserRecord& user, const std::string& clientId, const std::string& userAuthToken,
                     const std::string& deviceId);

    Reply SignIn(const RecordedRequest& r);
    Reply Deauthenticate(const RecordedRequest& r);
    Reply AuthWithDevice(const RecordedRequest& r);
    Reply Authorize(const RecordedRequest& r);
    Reply Checklist(const RecordedRequest& r);
    Reply ChangePassword(const RecordedRequest& r);
    Reply ConfirmPassword(const RecordedRequest& r);
    Reply CreateAccount(const RecordedRequest& r, bool afterIdentityCheck);
    Reply EmailDuplication(const RecordedRequest& r);
    Reply ModifyUserInfo(const RecordedRequest& r);
    Reply CheckRealName(const RecordedRequest& r);
    Reply CountryList(const RecordedRequest& r);
    Reply UserInfo(const RecordedRequest& r, const std::string& userId);
    Reply RegisterDevice(const RecordedRequest& r, const std::string& userId);
    Reply DeleteDevice(const RecordedRequest& r, const std::string& userId, const std::string& deviceId);
    Reply SignUpFields(const RecordedRequest& r);
    Reply EmailDomain(const RecordedRequest& r);
    Reply SpecialTermsList(const RecordedRequest& r);
    Reply ResendEmail(const RecordedRequest& r);
    Reply CountryZone(const RecordedRequest& r);
    Reply LegalText(const RecordedRequest& r);

    AccountStore& store_;
};

}  // namespace Servers
