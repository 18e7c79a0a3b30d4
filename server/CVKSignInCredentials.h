#pragma once
// Who signs in, as the sign-in's form body and the device authorization's query both
// say it: the caller's client pair ("client_id", "client_secret"), then the user
// authentication token ("userauth_token") when the device holds one and the user is not
// signing in again, else the user's name and password ("username", "password") with the
// caller's client pair as the signing-in client ("signin_client_id",
// "signin_client_secret"). Values come from the state store; the password is
// form-encoded with "@" encoded too, the others keep it.
class CVKAppRepository;
class CVKFormQuery;

class CVKSignInCredentials {
public:
    // Adds the pairs above to query, in that order.
    static void AddTo(CVKFormQuery& query, const CVKAppRepository& repository);

    CVKSignInCredentials() = delete;
};
