#pragma once
// The mark of the signed-in session whose sign-in-again notification has been posted:
// "SignInAgainPosted" in the package's data folder. When the servers refuse a session's user
// authentication token ("AUT_1302" at the token renewal), the service starts Varnek once for that
// session, which tells the user and posts the notification; once Varnek says it is posted, the
// session goes on the mark, and later token requests of the same session are answered that the
// user must sign in again without another notification. A new sign-in is another session (its
// own user authentication token), so the mark no longer matches: its own expiry is notified.
//
// A session is named by a key made of the registry file's UserInfo values as stored (login id,
// user id, user authentication token, device id; the tokens and the user id are stored
// encrypted): the lower-case hex SHA-256 of them, so that no value of the session is in the mark.
// The mark holds one key, replaced whole in one step (Sim::AtomicFile: a link or other file
// planted at its name is replaced, never followed), and is read only as a regular file with one
// name of at most MAX_BYTES (a link or a FIFO holds no key).
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

class CVKSvcSignInAgainMark {
public:
    static const wchar_t* const FILE_NAME;  // "SignInAgainPosted"
    static constexpr int MAX_BYTES = 256;

    // The key of the session the registry file at registryPath holds; empty when the file
    // cannot be read or holds no sign-in.
    static Tizen::Base::String SessionKey(const Tizen::Base::String& registryPath);

    // The mark of dataFolder, the package's data folder (ending in "/").
    explicit CVKSvcSignInAgainMark(const Tizen::Base::String& dataFolder);

    // Whether the mark names the session of key (never for an empty key).
    bool Holds(const Tizen::Base::String& key) const;
    // Names the session of key on the mark, in place of the one it named.
    result Keep(const Tizen::Base::String& key) const;

private:
    Tizen::Base::String __dataFolder;
};
