/*
 * Reads the device's sign-in from the registry file and the platform account store, and carries
 * one across a sign-out hand-over. Read decrypts the user id and token through CVKRegistryAccess,
 * keeps the device id as stored, and clears the known flag when either store fails; a missing
 * registry file is no failure. AddToHandOver copies the stored, still encrypted texts into the
 * hand-over map, and FromHandOver decrypts them with the same UserInfo keys. The comparisons need
 * the known flag on both sides, so a session from an unreadable store matches none.
 */
#include "CVKSignInSession.h"

#include "CVKAccountManager.h"
#include "CVKLogTags.h"
#include "CVKRegistryAccess.h"

#include <Tizen/Base/Log.h>

#include <string>
#include <vector>

using Tizen::Base::String;
using Tizen::Base::Collection::IMap;

// Each hand-over key carries the stored text of one UserInfo key, and FromHandOver decrypts it
// with that key: the pairing must stay the same in AddToHandOver and FromHandOver.
const wchar_t* const CVKSignInSession::HANDOVER_USER_ID = L"session_user_id";
const wchar_t* const CVKSignInSession::HANDOVER_USER_AUTH_TOKEN = L"session_userauth_token";
const wchar_t* const CVKSignInSession::HANDOVER_DEVICE_ID = L"session_device_id";

namespace {

const wchar_t* const SECTION_USER_INFO = L"UserInfo";
const wchar_t* const KEY_LOGIN_ID = L"loginId";
const wchar_t* const KEY_USER_ID = L"userId";
const wchar_t* const KEY_USER_AUTH_TOKEN = L"userauth_token";
const wchar_t* const KEY_DEVICE_ID = L"deviceID";

std::string Head() { return std::string(GetLogTags().program) + " "; }

// The session's values as stored, read through the registry access (an open batch of the
// path on this thread included): loginId, userId, userauth_token, deviceID.
enum StoredIndex { LOGIN_ID, USER_ID, USER_AUTH_TOKEN, DEVICE_ID };
// The key list must keep the order of StoredIndex, since callers index values by it.
result ReadStored(const String& registryPath, std::vector<String>& values) {
    return CVKRegistryAccess::GetStoredValues(registryPath, SECTION_USER_INFO,
                                              {KEY_LOGIN_ID, KEY_USER_ID, KEY_USER_AUTH_TOKEN, KEY_DEVICE_ID}, values);
}

String Decrypted(const wchar_t* pKey, const String& stored) {
    return CVKRegistryAccess::PlainValue(SECTION_USER_INFO, pKey, stored, Head().c_str());
}

// Null both for a missing key and for a value that is no String, so a non-text value counts as
// absent.
const String* TextOf(const IMap& map, const wchar_t* pKey) {
    return dynamic_cast<const String*>(map.GetValue(String(pKey)));
}

}  // namespace

// Only a failed read in Read clears __known, so a default session is known but empty.
CVKSignInSession::CVKSignInSession() : __signedIn(false), __known(true) {}

CVKSignInSession CVKSignInSession::Read(const String& registryPath) {
    CVKSignInSession session;
    std::vector<String> stored;
    const result opened = ReadStored(registryPath, stored);
    // Taken whatever the outcome: after a missing file it is empty, so the session is not signed
    // in.
    const String loginId = stored[LOGIN_ID];
    if (!IsFailed(opened)) {
        session.__userId = Decrypted(KEY_USER_ID, stored[USER_ID]);
        session.__userAuthToken = Decrypted(KEY_USER_AUTH_TOKEN, stored[USER_AUTH_TOKEN]);
        // The device id is kept as stored; only the user id and token are decrypted.
        session.__deviceId = stored[DEVICE_ID];
    } else if (opened != E_FILE_NOT_FOUND) {
        AppLogException("%s signed-in session: registry file unreadable [%s]", GetLogTags().program,
                        GetErrorMessage(opened));
        session.__known = false;
    }
    String accountUserName;
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    // A missing account manager counts as an unreadable store.
    if (pAccounts == nullptr || IsFailed(pAccounts->GetUserName(accountUserName))) {
        AppLogException("%s signed-in session: account store unreadable", GetLogTags().program);
        session.__known = false;
    }
    // The non-empty test keeps an empty login id from matching an account whose user name is also
    // empty.
    session.__signedIn = !loginId.IsEmpty() && accountUserName == loginId;
    return session;
}

result CVKSignInSession::AddToHandOver(const String& registryPath, IMap& extra) {
    std::vector<String> stored;
    const result read = ReadStored(registryPath, stored);
    // A file that is there but cannot be read names no session: nothing is handed over.
    if (IsFailed(read) && read != E_FILE_NOT_FOUND) return read;
    // A missing file still adds all three keys, each with the empty text ReadStored gave.
    extra.Add(new String(HANDOVER_USER_ID), new String(stored[USER_ID]));
    extra.Add(new String(HANDOVER_USER_AUTH_TOKEN), new String(stored[USER_AUTH_TOKEN]));
    extra.Add(new String(HANDOVER_DEVICE_ID), new String(stored[DEVICE_ID]));
    return E_SUCCESS;
}

bool CVKSignInSession::FromHandOver(const IMap& extra, CVKSignInSession& session) {
    // Only the token key decides whether the hand-over names a session; a missing user or device
    // id stays empty.
    const String* pToken = TextOf(extra, HANDOVER_USER_AUTH_TOKEN);
    if (pToken == nullptr) return false;
    const String* pUserId = TextOf(extra, HANDOVER_USER_ID);
    const String* pDeviceId = TextOf(extra, HANDOVER_DEVICE_ID);
    // Reset first, so nothing of the session passed in survives (known, not signed in).
    session = CVKSignInSession();
    session.__userAuthToken = Decrypted(KEY_USER_AUTH_TOKEN, *pToken);
    if (pUserId != nullptr) session.__userId = Decrypted(KEY_USER_ID, *pUserId);
    if (pDeviceId != nullptr) session.__deviceId = *pDeviceId;
    return true;
}

// The token plays no part here.
bool CVKSignInSession::HasSession() const { return !__userId.IsEmpty() && !__deviceId.IsEmpty(); }

bool CVKSignInSession::IsSameSignIn(const CVKSignInSession& other) const {
    // An unknown session matches no session, itself included; the device id is not compared.
    return __known && other.__known && __userId == other.__userId && __userAuthToken == other.__userAuthToken;
}

bool CVKSignInSession::IsUnchangedFrom(const CVKSignInSession& earlier) const {
    return IsSameSignIn(earlier) && __signedIn == earlier.__signedIn;
}
