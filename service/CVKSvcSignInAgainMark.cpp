/*
 * Names a signed-in session by a hash of its registry UserInfo values and remembers one such name
 * in a file. Holds reads that file from the data folder, at most MAX_BYTES, and compares it
 * exactly with the key and a newline. Keep replaces the file in one step with mode 0600.
 */
#include "CVKSvcSignInAgainMark.h"

#include "CVKClientSecretHash.h"
#include "CVKRegistryAccess.h"

#include <Sim/AtomicFile.h>
#include <Sim/PlainFolder.h>
#include <Tizen/Base/Log.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

using Tizen::Base::String;

const wchar_t* const CVKSvcSignInAgainMark::FILE_NAME = L"SignInAgainPosted";

namespace {

const char* const kHead = "[VKService][VKSM]";

// The key's text as the mark holds it: one line.
std::string Line(const String& key) { return key.ToUtf8() + "\n"; }

}  // namespace

String CVKSvcSignInAgainMark::SessionKey(const String& registryPath) {
    std::vector<String> stored;
    if (IsFailed(CVKRegistryAccess::GetStoredValues(registryPath, L"UserInfo",
                                                    {L"loginId", L"userId", L"userauth_token", L"deviceID"}, stored)))
        return String();
    // An empty login id gives an empty key, which Holds rejects and Keep answers with
    // E_INVALID_ARG.
    if (stored[0].IsEmpty()) return String();
    // The values with their lengths, so that no two sessions give the same text.
    String text;
    // Values "ab", "c", "" and "d" give "2:ab;1:c;0:;1:d;", so "a","bc" and "ab","c" differ.
    for (const String& value : stored) {
        text.Append(value.GetLength());
        text.Append(L":");
        text.Append(value);
        text.Append(L";");
    }
    return CVKClientSecretHash::Hash(String(), text);
}

CVKSvcSignInAgainMark::CVKSvcSignInAgainMark(const String& dataFolder) : __dataFolder(dataFolder) {}

bool CVKSvcSignInAgainMark::Holds(const String& key) const {
    if (key.IsEmpty()) return false;
    Sim::PlainFolder folder;
    std::string bytes;
    if (!folder.Open(__dataFolder.ToUtf8()) || !folder.ReadFile(String(FILE_NAME).ToUtf8(), MAX_BYTES, bytes)) {
        // A missing file (ENOENT) is the ordinary case of no mark and is not logged. Either way
        // the answer is false.
        if (errno != ENOENT)
            AppLogException("%s the sign in again mark cannot be read [%s]", kHead, std::strerror(errno));
        return false;
    }
    // Any other content, including a second line, does not match.
    return bytes == Line(key);
}

result CVKSvcSignInAgainMark::Keep(const String& key) const {
    if (key.IsEmpty()) return E_INVALID_ARG;
    // The path is a plain concatenation, so dataFolder must end in "/".
    return Sim::AtomicFile::Write((__dataFolder + FILE_NAME).ToUtf8(), Line(key), 0600);
}
