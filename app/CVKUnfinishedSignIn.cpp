// A sign-in answered by the servers and not stored yet (see CVKUnfinishedSignIn.h).
#include "CVKUnfinishedSignIn.h"

#include "CVKRegistryAccess.h"
#include "CVKSignInSession.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/Registry.h>

#include <utility>
#include <vector>

using Tizen::Base::String;
using Tizen::Base::Collection::IMap;

namespace {

const char* const HEAD = "[VKApp][VKFM] ";
const wchar_t* const KEY_USER_ID = L"userId";
const wchar_t* const KEY_USER_AUTH_TOKEN = L"userauth_token";
const wchar_t* const KEY_DEVICE_ID = L"deviceID";

// The record's keys and the hand-over key each one goes under, in one order.
struct KeyPair {
    const wchar_t* pKey;
    const wchar_t* pHandOverKey;
};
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
    result r = registry.Construct(registryPath, "a+");
    if (!IsFailed(r)) r = registry.AddSection(String(CVKUnfinishedSignIn::SECTION));
    if (r == E_SECTION_ALREADY_EXIST) r = E_SUCCESS;
    for (std::size_t i = 0; i < 3 && !IsFailed(r); ++i) {
        r = registry.AddValue(String(CVKUnfinishedSignIn::SECTION), String(KEYS[i].pKey), values[i]);
        if (r == E_KEY_ALREADY_EXIST)
            r = registry.SetValue(String(CVKUnfinishedSignIn::SECTION), String(KEYS[i].pKey), values[i]);
    }
    if (!IsFailed(r)) r = registry.Flush();
    if (IsFailed(r)) AppLogException("%sthe unfinished sign-in's session not kept [%s]", HEAD, GetErrorMessage(r));
    return r;
}

}  // namespace

const wchar_t* const CVKUnfinishedSignIn::SECTION = L"SignInUnfinished";

result CVKUnfinishedSignIn::Keep(const String& registryPath, const String& storedUserId, const String& storedToken,
                                 const String& deviceId) {
    if (storedToken.IsEmpty()) return E_SUCCESS;
    return Write(registryPath, storedUserId, storedToken, deviceId);
}

bool CVKUnfinishedSignIn::AddToHandOver(const String& registryPath, IMap& extra) {
    std::vector<String> stored;
    const result r = CVKRegistryAccess::GetStoredValues(registryPath, SECTION,
                                                        {KEY_USER_ID, KEY_USER_AUTH_TOKEN, KEY_DEVICE_ID}, stored);
    if (IsFailed(r)) {
        if (r != E_FILE_NOT_FOUND) AppLogException("%sregistry file unreadable [%s]", HEAD, GetErrorMessage(r));
        return false;
    }
    if (stored[1].IsEmpty()) return false;
    for (std::size_t i = 0; i < stored.size(); ++i) extra.Add(new String(KEYS[i].pHandOverKey), new String(stored[i]));
    return true;
}

result CVKUnfinishedSignIn::KeepHandOver(const String& registryPath, const IMap& extra) {
    String values[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const String* pValue = dynamic_cast<const String*>(extra.GetValue(String(KEYS[i].pHandOverKey)));
        if (pValue != nullptr) values[i] = *pValue;
    }
    return Write(registryPath, values[0], values[1], values[2]);
}

result CVKUnfinishedSignIn::Forget(const String& registryPath) {
    Tizen::Io::Registry registry;
    result r = registry.Construct(registryPath, "r+");
    if (r == E_FILE_NOT_FOUND) return E_SUCCESS;
    if (!IsFailed(r)) r = registry.RemoveSection(String(SECTION));
    if (r == E_SECTION_NOT_FOUND) return E_SUCCESS;
    if (!IsFailed(r)) r = registry.Flush();
    if (IsFailed(r)) AppLogException("%sthe unfinished sign-in's record not removed [%s]", HEAD, GetErrorMessage(r));
    return r;
}
