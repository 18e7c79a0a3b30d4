#pragma once
// The mark of a sign-out the service has not finished: "SignOutLeft" in the package's data
// folder. It stands for two things a sign-out may leave:
// - the sessions whose end the servers have not both answered yet. A sign-out puts its session
//   on the mark before it removes anything of the sign-in or starts its server requests, with
//   what they need (the session's user id,
//   user authentication token and device id, and the client pair of the sign-out's caller), and
//   takes it off once the servers have ended the session (the deauthentication and the device
//   deletion both answered as done). A service ended between the two (killed, or its requests cut
//   short), or servers that refuse, leave the session on the mark, and the next request to the
//   service tells the servers;
// - a registry file the sign-out could not remove (its lock held by another process): while
//   the mark is there, the next request removes the file unless a platform account shows a
//   sign-in again. A mark without sessions (as earlier builds wrote it, empty) stands for that
//   alone.
//
// One line per session: "session" and the five values, each encrypted with the registry's value
// cipher (CVKValueCipher) as its Base64 text, "-" for an empty value, separated by blanks: no
// token, secret or id is in the file in clear text. The mark holds at most MAX_SESSIONS (the
// oldest goes first). It is replaced whole in one step (Sim::AtomicFile: a link or other file
// planted at its name is replaced, never followed) and read only as a regular file with one name of at most MAX_BYTES (a link,
// a FIFO or a larger file holds no session); a line that does not decrypt whole, or names no
// user and device (Session::IsSession), is no session.
#include <Tizen/Base/String.h>

#include <vector>

class CVKSvcSignOutMark {
public:
    struct Session {
        Tizen::Base::String userId;
        Tizen::Base::String userAuthToken;
        Tizen::Base::String deviceId;
        Tizen::Base::String clientId;
        Tizen::Base::String clientSecret;

        // Whether it names a session of the servers: a user id and a device id (the device
        // record the servers keep for the sign-in, which the device deletion names). A line
        // without them holds no session.
        bool IsSession() const;
        bool operator==(const Session& other) const;
    };

    static const wchar_t* const FILE_NAME;  // "SignOutLeft"
    static constexpr int MAX_SESSIONS = 8;
    static constexpr int MAX_BYTES = 64 * 1024;

    // The mark of dataFolder, the package's data folder (ending in "/").
    explicit CVKSvcSignOutMark(const Tizen::Base::String& dataFolder);

    bool Exists() const;
    // The sessions on the mark, oldest first; none when there is no mark or it cannot be read.
    std::vector<Session> Sessions() const;
    // Puts session on the mark (made when missing), after the ones it holds; a session that is
    // on it already stays where it is. E_INVALID_ARG for one that names no session.
    result Add(const Session& session) const;
    // Takes session off the mark; the mark stays, also when no session is left.
    result Drop(const Session& session) const;
    // Makes the mark when there is none (holding no session); one that is there stays as it is.
    result Keep() const;
    void Remove() const;

private:
    result Write(const std::vector<Session>& sessions) const;

    Tizen::Base::String __dataFolder;
};
