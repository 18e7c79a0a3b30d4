#include "CVKSignInSession.h"

#include "CVKAccountManager.h"
#include "CVKLogTags.h"
#include "CVKValueCipher.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/Registry.h>

#include <string>

using Tizen::Base::String;
using Tizen::Base::Collection::IMap;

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

// The value as stored; empty text when it is missing.
String Stored(const Tizen::Io::Registry& registry, const wchar_t* pKey) {
    String value;
    if (IsFailed(registry.GetValue(SECTION_USER_INFO, pKey, value))) return String();
    return value;
}

String Decrypted(const String& stored) {
    String plain;
    if (stored.IsEmpty() || IsFailed(CVKValueCipher::Decrypt(stored, plain, Head().c_str()))) return String();
    return plain;
}

const String* TextOf(const IMap& map, const wchar_t* pKey) {
    return dynamic_cast<const String*>(map.GetValue(String(pKey)));
}

}  // namespace

CVKSignInSession::CVKSignInSession() : __signedIn(false), __known(true) {}

CVKSignInSession CVKSignInSession::Read(const String& registryPath) {
    CVKSignInSession session;
    String loginId;
    Tizen::Io::Registry registry;
    const result opened = registry.Construct(registryPath, "r");
    if (!IsFailed(opened)) {
        loginId = Stored(registry, KEY_LOGIN_ID);
        session.__userId = Decrypted(Stored(registry, KEY_USER_ID));
        session.__userAuthToken = Decrypted(Stored(registry, KEY_USER_AUTH_TOKEN));
        session.__deviceId = Stored(registry, KEY_DEVICE_ID);
    } else if (opened != E_FILE_NOT_FOUND) {
        AppLogException("%s signed-in session: registry file unreadable [%s]", GetLogTags().program,
                        GetErrorMessage(opened));
        session.__known = false;
    }
    String accountUserName;
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    if (pAccounts == nullptr || IsFailed(pAccounts->GetUserName(accountUserName))) {
        AppLogException("%s signed-in session: account store unreadable", GetLogTags().program);
        session.__known = false;
    }
    session.__signedIn = !loginId.IsEmpty() && accountUserName == loginId;
    return session;
}

void CVKSignInSession::AddToHandOver(const String& registryPath, IMap& extra) {
    String userId;
    String userAuthToken;
    String deviceId;
    Tizen::Io::Registry registry;
    if (!IsFailed(registry.Construct(registryPath, "r"))) {
        userId = Stored(registry, KEY_USER_ID);
        userAuthToken = Stored(registry, KEY_USER_AUTH_TOKEN);
        deviceId = Stored(registry, KEY_DEVICE_ID);
    }
    extra.Add(new String(HANDOVER_USER_ID), new String(userId));
    extra.Add(new String(HANDOVER_USER_AUTH_TOKEN), new String(userAuthToken));
    extra.Add(new String(HANDOVER_DEVICE_ID), new String(deviceId));
}

bool CVKSignInSession::FromHandOver(const IMap& extra, CVKSignInSession& session) {
    const String* pToken = TextOf(extra, HANDOVER_USER_AUTH_TOKEN);
    if (pToken == nullptr) return false;
    const String* pUserId = TextOf(extra, HANDOVER_USER_ID);
    const String* pDeviceId = TextOf(extra, HANDOVER_DEVICE_ID);
    session = CVKSignInSession();
    session.__userAuthToken = Decrypted(*pToken);
    if (pUserId != nullptr) session.__userId = Decrypted(*pUserId);
    if (pDeviceId != nullptr) session.__deviceId = *pDeviceId;
    return true;
}

bool CVKSignInSession::IsSameSignIn(const CVKSignInSession& other) const {
    return __known && other.__known && __userId == other.__userId && __userAuthToken == other.__userAuthToken;
}

bool CVKSignInSession::IsUnchangedFrom(const CVKSignInSession& earlier) const {
    return IsSameSignIn(earlier) && __signedIn == earlier.__signedIn;
}
