/*
 * Stores the sessions of unfinished sign-outs in "SignOutLeft", one line per session. Each line is
 * "session" followed by five fields, each encrypted or written as "-" when empty. Sessions parses
 * the file and skips lines it cannot read. Add and Drop read the list, change it and hand it to
 * Write. Write keeps only the newest MAX_SESSIONS and replaces the file in one step. Keep creates
 * an empty mark when none exists, and Remove deletes the file.
 */
#include "CVKSvcSignOutMark.h"

#include "CVKValueCipher.h"

#include <Sim/AtomicFile.h>
#include <Sim/PlainFolder.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

using Tizen::Base::String;
using Tizen::Io::File;

const wchar_t* const CVKSvcSignOutMark::FILE_NAME = L"SignOutLeft";

namespace {

const char* const kHead = "[VKService][VKSM]";
const char* const kLineWord = "session";
const char* const kEmptyValue = "-";

// The values of a session in the order of a line.
std::vector<String*> Fields(CVKSvcSignOutMark::Session& session) {
    // Write and ParseLine share this order, so changing it makes existing lines decrypt into the
    // wrong fields.
    return {&session.userId, &session.userAuthToken, &session.deviceId, &session.clientId, &session.clientSecret};
}

// One value of a line: its encrypted text, or "-" for an empty one.
bool EncryptField(const String& plain, std::string& out) {
    // Writing "-" for an empty value keeps every line at five space-separated fields.
    if (plain.IsEmpty()) {
        out = kEmptyValue;
        return true;
    }
    String cipherText;
    // An empty ciphertext would vanish from the line, so it counts as failure.
    if (IsFailed(CVKValueCipher::Encrypt(plain, cipherText, kHead)) || cipherText.IsEmpty()) return false;
    out = cipherText.ToUtf8();
    return true;
}

bool DecryptField(const std::string& stored, String& out) {
    out.Clear();
    if (stored == kEmptyValue) return true;
    // Only "-" stands for empty. A stored word that decrypts to nothing makes the line invalid.
    return !IsFailed(CVKValueCipher::Decrypt(String(stored.c_str()), out, kHead)) && !out.IsEmpty();
}

// The session of one line; false when it is no whole session line, or names no session.
bool ParseLine(const std::string& line, CVKSvcSignOutMark::Session& session) {
    std::istringstream words(line);
    std::string word;
    // The line must start with the word "session".
    if (!(words >> word) || word != kLineWord) return false;
    for (String* pValue : Fields(session)) {
        if (!(words >> word) || !DecryptField(word, *pValue)) return false;
    }
    // Extra words reject the line, as does a session without a user id or device id.
    return !(words >> word) && session.IsSession();
}

}  // namespace

bool CVKSvcSignOutMark::Session::IsSession() const { return !userId.IsEmpty() && !deviceId.IsEmpty(); }

// All five fields are compared, so the same user and device with another token or client pair are
// separate entries.
bool CVKSvcSignOutMark::Session::operator==(const Session& other) const {
    return userId == other.userId && userAuthToken == other.userAuthToken && deviceId == other.deviceId &&
           clientId == other.clientId && clientSecret == other.clientSecret;
}

CVKSvcSignOutMark::CVKSvcSignOutMark(const String& dataFolder) : __dataFolder(dataFolder) {}

bool CVKSvcSignOutMark::Exists() const { return File::IsFileExist(__dataFolder + FILE_NAME); }

std::vector<CVKSvcSignOutMark::Session> CVKSvcSignOutMark::Sessions() const {
    std::vector<Session> sessions;
    Sim::PlainFolder folder;
    std::string bytes;
    const std::string name = String(FILE_NAME).ToUtf8();
    // A read failure returns an empty list, the same as a mark holding no sessions.
    if (!folder.Open(__dataFolder.ToUtf8()) || !folder.ReadFile(name, MAX_BYTES, bytes)) {
        if (errno != ENOENT) AppLogException("%s the sign out mark cannot be read [%s]", kHead, std::strerror(errno));
        return sessions;
    }
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        Session session;
        if (ParseLine(line, session)) {
            sessions.push_back(session);
        } else {
            // Skipped lines are dropped by the next Write.
            AppLogException("%s a line of the sign out mark is no session", kHead);
        }
    }
    return sessions;
}

result CVKSvcSignOutMark::Write(const std::vector<Session>& sessions) const {
    std::string text;
    // Only the newest entries are written. With MAX_SESSIONS + 2 sessions, first is 2, so the two
    // oldest are dropped.
    const std::size_t first = sessions.size() > MAX_SESSIONS ? sessions.size() - MAX_SESSIONS : 0;
    for (std::size_t i = first; i < sessions.size(); ++i) {
        Session session = sessions[i];
        std::string line = kLineWord;
        for (String* pValue : Fields(session)) {
            std::string field;
            // A field that cannot be encrypted stops the whole write before the file is touched,
            // so the old mark stays.
            if (!EncryptField(*pValue, field)) return E_FAILURE;
            line += ' ' + field;
        }
        text += line + '\n';
    }
    // In one step: a service ended while it writes leaves the mark as it was or as it is now,
    // never a part of it (the sessions it held would be lost with their tokens).
    return Sim::AtomicFile::Write((__dataFolder + FILE_NAME).ToUtf8(), text, 0600);
}

result CVKSvcSignOutMark::Add(const Session& session) const {
    if (!session.IsSession()) return E_INVALID_ARG;
    std::vector<Session> sessions = Sessions();
    // A session already present is not added twice, but the file is still rewritten.
    if (std::find(sessions.begin(), sessions.end(), session) == sessions.end()) sessions.push_back(session);
    return Write(sessions);
}

result CVKSvcSignOutMark::Drop(const Session& session) const {
    std::vector<Session> sessions = Sessions();
    const auto end = std::remove(sessions.begin(), sessions.end(), session);
    // When the session is not on the mark, nothing is written.
    if (end == sessions.end()) return E_SUCCESS;
    sessions.erase(end, sessions.end());
    return Write(sessions);
}

// An empty file makes Exists true while Sessions returns no sessions.
result CVKSvcSignOutMark::Keep() const { return Exists() ? E_SUCCESS : Write({}); }

void CVKSvcSignOutMark::Remove() const {
    const String path = __dataFolder + FILE_NAME;
    // The result of the removal is not checked.
    if (File::IsFileExist(path)) File::Remove(path);
}
