// A sign-in answered by the servers and not stored yet (see CVKUnfinishedSignIn.h).
#include "CVKUnfinishedSignIn.h"

#include "CVKJsonReply.h"
#include "CVKRegistryAccess.h"
#include "CVKSignInSession.h"
#include "CVKSignInStore.h"
#include "CVKValueCipher.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/LinkedList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/Registry.h>

#include <utility>
#include <vector>

using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::IMap;
using Tizen::Base::Collection::LinkedList;

namespace {

// The prefix that starts every log line written here; it is also passed to CVKJsonReply and
// CVKValueCipher, so their log lines carry the same prefix.
const char* const HEAD = "[VKApp][VKFM] ";
const wchar_t* const KEY_USER_ID = L"userId";
const wchar_t* const KEY_USER_AUTH_TOKEN = L"userauth_token";
const wchar_t* const KEY_DEVICE_ID = L"deviceID";
const wchar_t* const SECTION_USER_INFO = L"UserInfo";

// The record's keys and the hand-over key each one goes under, in one order.
struct KeyPair {
    const wchar_t* pKey;
    const wchar_t* pHandOverKey;
};
// Each function indexes this table by position: 0 the user id, 1 the token, 2 the device id.
// Write, AddReplyToHandOver's stored[], AddToHandOver's key list and KeepHandOver's values all
// follow that order, so a change here must change them together.
const KeyPair KEYS[] = {
    {KEY_USER_ID, CVKSignInSession::HANDOVER_USER_ID},
    {KEY_USER_AUTH_TOKEN, CVKSignInSession::HANDOVER_USER_AUTH_TOKEN},
    {KEY_DEVICE_ID, CVKSignInSession::HANDOVER_DEVICE_ID},
};

// Writes the record to the file itself, also while a batch of the path is open on this thread
// (the sign-in's, which replaces the whole file, the record with it, as it closes).
result Write(const String& registryPath, const String& userId, const String& userAuthToken, const String& deviceId) {
    const String values[] = {userId, userAuthToken, deviceId};
    Tizen::Io::Registry registry;
    // The "a+" mode is used so that a missing file does not stop the write. Forget uses "r+"
    // instead, which leaves a missing file missing.
    result r = registry.Construct(registryPath, "a+");
    if (!IsFailed(r)) r = registry.AddSection(String(CVKUnfinishedSignIn::SECTION));
    // A section that is already there is reused, so the record is overwritten key by key rather
    // than failing.
    if (r == E_SECTION_ALREADY_EXIST) r = E_SUCCESS;
    for (std::size_t i = 0; i < 3 && !IsFailed(r); ++i) {
        r = registry.AddValue(String(CVKUnfinishedSignIn::SECTION), String(KEYS[i].pKey), values[i]);
        // AddValue refuses a key that is already there; SetValue then replaces its value, so
        // writing twice still leaves one value per key.
        if (r == E_KEY_ALREADY_EXIST)
            r = registry.SetValue(String(CVKUnfinishedSignIn::SECTION), String(KEYS[i].pKey), values[i]);
    }
    // Flush is reached only if every step before it succeeded. The first failure skips the
    // remaining steps and is logged and returned.
    if (!IsFailed(r)) r = registry.Flush();
    if (IsFailed(r)) AppLogException("%sthe unfinished sign-in's session not kept [%s]", HEAD, GetErrorMessage(r));
    return r;
}

}  // namespace

const wchar_t* const CVKUnfinishedSignIn::SECTION = L"SignInUnfinished";

bool CVKUnfinishedSignIn::AddReplyToHandOver(const String& replyPath, const String* pDeviceId, IMap& extra) {
    ArrayList names(Tizen::Base::Collection::SingleObjectDeleter);
    LinkedList values(Tizen::Base::Collection::SingleObjectDeleter);
    if (IsFailed(names.Construct(10)) || !CVKJsonReply::FlattenFile(replyPath, names, values, HEAD, "sign-in reply"))
        return false;
    const String userId = CVKJsonReply::ValueOf(names, values, String(KEY_USER_ID));
    const String token = CVKJsonReply::ValueOf(names, values, String(KEY_USER_AUTH_TOKEN));
    // A given pDeviceId is used as it is, even when it is empty. Otherwise the reply's "deviceID"
    // goes through PlainDeviceId, which turns anything other than a plain token into empty text.
    const String deviceId =
        pDeviceId != nullptr
            ? *pDeviceId
            : CVKSignInStore::PlainDeviceId(CVKJsonReply::ValueOf(names, values, String(KEY_DEVICE_ID)));
    // This check and the encryption below return before any Add, so a false result leaves extra
    // untouched.
    if (token.IsEmpty()) return false;
    // As the registry stores them: the user id and the token encrypted.
    String stored[3];
    // The token is always encrypted. The user id is encrypted only when it is non-empty, so an
    // empty user id is handed over as empty text.
    if (IsFailed(CVKValueCipher::Encrypt(token, stored[1], HEAD)) ||
        (!userId.IsEmpty() && IsFailed(CVKValueCipher::Encrypt(userId, stored[0], HEAD))))
        return false;
    stored[2] = deviceId;
    for (std::size_t i = 0; i < 3; ++i) extra.Add(new String(KEYS[i].pHandOverKey), new String(stored[i]));
    return true;
}

result CVKUnfinishedSignIn::IsStored(const String& registryPath, const IMap& extra, bool& stored) {
    // Set first, so every early return below reports the session as not stored.
    stored = false;
    const String* pToken =
        dynamic_cast<const String*>(extra.GetValue(String(CVKSignInSession::HANDOVER_USER_AUTH_TOKEN)));
    if (pToken == nullptr) return E_SUCCESS;
    std::vector<String> values;
    const result r = CVKRegistryAccess::GetStoredValues(registryPath, SECTION_USER_INFO, {KEY_USER_AUTH_TOKEN}, values);
    // A missing registry file means nothing is stored, and that is a success rather than a
    // failure.
    if (r == E_FILE_NOT_FOUND) return E_SUCCESS;
    if (IsFailed(r)) {
        AppLogException("%sregistry file unreadable [%s]", HEAD, GetErrorMessage(r));
        return r;
    }
    String held;
    String named;
    // Both values are decrypted and compared as plain text. An empty registry token, a failed
    // decryption or an empty plain token all count as not stored. For example, if both decrypt to
    // "abc", stored is true.
    stored = !values[0].IsEmpty() && !IsFailed(CVKValueCipher::Decrypt(values[0], held, HEAD)) &&
             !IsFailed(CVKValueCipher::Decrypt(*pToken, named, HEAD)) && !held.IsEmpty() && held == named;
    return E_SUCCESS;
}

bool CVKUnfinishedSignIn::AddToHandOver(const String& registryPath, IMap& extra) {
    std::vector<String> stored;
    const result r = CVKRegistryAccess::GetStoredValues(registryPath, SECTION,
                                                        {KEY_USER_ID, KEY_USER_AUTH_TOKEN, KEY_DEVICE_ID}, stored);
    if (IsFailed(r)) {
        // A missing file is the usual case, with no record kept, so only other read failures are
        // logged.
        if (r != E_FILE_NOT_FOUND) AppLogException("%sregistry file unreadable [%s]", HEAD, GetErrorMessage(r));
        return false;
    }
    // An empty token means no record is kept, even if the other two keys hold values.
    if (stored[1].IsEmpty()) return false;
    // KEYS is indexed by position here, which relies on one value coming back for each of the
    // three keys asked for. The values are added as stored, with no decryption.
    for (std::size_t i = 0; i < stored.size(); ++i) extra.Add(new String(KEYS[i].pHandOverKey), new String(stored[i]));
    return true;
}

result CVKUnfinishedSignIn::KeepHandOver(const String& registryPath, const IMap& extra) {
    String values[3];
    for (std::size_t i = 0; i < 3; ++i) {
        // A key that is missing, or whose value is not a String, is written as empty text.
        const String* pValue = dynamic_cast<const String*>(extra.GetValue(String(KEYS[i].pHandOverKey)));
        if (pValue != nullptr) values[i] = *pValue;
    }
    return Write(registryPath, values[0], values[1], values[2]);
}

result CVKUnfinishedSignIn::Forget(const String& registryPath) {
    Tizen::Io::Registry registry;
    result r = registry.Construct(registryPath, "r+");
    // A missing file or a missing section counts as success, and nothing is created or flushed.
    if (r == E_FILE_NOT_FOUND) return E_SUCCESS;
    if (!IsFailed(r)) r = registry.RemoveSection(String(SECTION));
    if (r == E_SECTION_NOT_FOUND) return E_SUCCESS;
    if (!IsFailed(r)) r = registry.Flush();
    if (IsFailed(r)) AppLogException("%sthe unfinished sign-in's record not removed [%s]", HEAD, GetErrorMessage(r));
    return r;
}
