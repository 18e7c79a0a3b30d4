#pragma once
// One sign-in of a user on this device, as the registry file "JXRegistry.ini" names it: the
// user id and the user authentication token of that sign-in (each sign-in gets a token of its
// own; a renewal keeps it), the device id the servers registered for it, and whether the
// platform account carries the registry's login id (the device shows that user signed in).
//
// While VarnekService works on a request, the UI program can sign the user out and another
// user in. So the service keeps the session each request is for and, before it keeps anything
// a server reply brings or removes anything at a sign-out, reads the device's session again
// and goes on only while it is the same one:
// - a token request, a verification check or a setup-wizard check is for the device's session
//   when it is served (Read);
// - a sign-out is for the session the device holds when the request reaches the service; one
//   that must wait for its turn is named then, the hand-over keys added to the copy kept
//   (AddToHandOver: the values as the registry file stores them, user id and token encrypted,
//   never in clear text). The UI program names the session itself where it hands over a
//   sign-in it found without its platform account at its start. The service signs a named
//   session out at the servers whatever the device holds by then (FromHandOver), and removes
//   the device's state only while it is still that session.
// No value of a session reaches a log line.
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

class CVKSignInSession {
public:
    // Keys of the sign-out hand-over (the stored text of UserInfo's userId, userauth_token
    // and deviceID).
    static const wchar_t* const HANDOVER_USER_ID;          // "session_user_id"
    static const wchar_t* const HANDOVER_USER_AUTH_TOKEN;  // "session_userauth_token"
    static const wchar_t* const HANDOVER_DEVICE_ID;        // "session_device_id"

    // Nobody's: no user, no token, not signed in.
    CVKSignInSession();

    // The session of the device now: the registry file at registryPath, read from the file
    // itself (never a copy kept for the request), and the platform account store. A store that
    // cannot be read gives a session that matches none (IsKnown false).
    static CVKSignInSession Read(const Tizen::Base::String& registryPath);
    // Adds the hand-over keys to extra, with the registry file's values as stored (empty text
    // for a missing one, and for all of them without a file). A file that cannot be read: its
    // failure, and nothing is added.
    static result AddToHandOver(const Tizen::Base::String& registryPath, Tizen::Base::Collection::IMap& extra);
    // The session a hand-over names, its values decrypted (empty where they do not decrypt);
    // false when extra names none (it carries no token key).
    static bool FromHandOver(const Tizen::Base::Collection::IMap& extra, CVKSignInSession& session);

    // The same sign-in: the same user id and user authentication token, both read.
    bool IsSameSignIn(const CVKSignInSession& other) const;
    // The same sign-in, which the device shows signed in just as before (or not).
    bool IsUnchangedFrom(const CVKSignInSession& earlier) const;

    // Whether it names a session of the servers: a user id and the device id of its sign-in
    // (the device record the servers keep for it). Nobody signed in names none.
    bool HasSession() const;

    bool IsKnown() const { return __known; }
    bool IsSignedIn() const { return __signedIn; }
    const Tizen::Base::String& GetUserId() const { return __userId; }
    const Tizen::Base::String& GetUserAuthToken() const { return __userAuthToken; }
    const Tizen::Base::String& GetDeviceId() const { return __deviceId; }

private:
    Tizen::Base::String __userId;
    Tizen::Base::String __userAuthToken;
    Tizen::Base::String __deviceId;
    bool __signedIn;
    bool __known;  // both stores could be read
};
