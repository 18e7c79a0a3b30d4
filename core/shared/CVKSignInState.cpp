#include "CVKSignInState.h"

#include "CVKAccountManager.h"
#include "CVKLogTags.h"
#include "CVKRegistryAccess.h"
#include "CVKReplyFolder.h"
#include "CVKStopPoint.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>
#include <Tizen/Shell/NotificationManager.h>

#include <Sim/PlainFolder.h>

#include <cerrno>
#include <cstring>
#include <vector>

using Tizen::Base::String;
using Tizen::Io::File;

namespace {

const wchar_t* const SECTION_USER_INFO = L"UserInfo";
const wchar_t* const KEY_LOGIN_ID = L"loginId";
// The replies that name the user (user id, login id), as the servers sent them, among this
// instance's (CVKReplyFolder); every other reply names nobody (legal texts, country and field lists, the
// e-mail's webmail address, booleans) or holds tokens and is removed once read.
const wchar_t* const USER_FILES[] = {
    L"UserInfo.xml",               // the user's record (profile): user id, login id, names, birth date
    L"TnCMandatory.xml",           // Varnek's terms checklist: user id, country
    L"Result.xml",                 // VarnekService's replies, its checklist's among them: user id, country
    L"SignUPDevice.xml",           // the account created by the sign-up: user id
    L"CheckEmailDuplication.xml",  // the account that holds an address given at sign-up: user id
};

void RemoveIfThere(const String& path, const char* pTag) {
    if (!File::IsFileExist(path)) return;
    const result r = File::Remove(path);
    if (IsFailed(r)) AppLogException("%s file of the signed-in state not removed [%s]", pTag, GetErrorMessage(r));
}

void RemoveReplies(const String& dataFolder) {
    for (const wchar_t* pName : USER_FILES) {
        // This instance's, and one that an earlier version, without reply folders, left in the
        // data folder itself.
        RemoveIfThere(CVKReplyFolder::PathOf(dataFolder, pName), GetLogTags().program);
        RemoveIfThere(dataFolder + pName, GetLogTags().program);
    }
}

}  // namespace

const wchar_t* const CVKSignInState::NOTIFICATION_KEY_FOLDER = L"NotificationKeys/";

result CVKSignInState::ReadLoginId(const String& registryPath, String& loginId) {
    loginId = String();
    String value;
    const result r = CVKRegistryAccess::GetStoredValue(registryPath, SECTION_USER_INFO, KEY_LOGIN_ID, value);
    switch (r) {
        case E_SUCCESS: loginId = value; return E_SUCCESS;
        // No file, no such section or key, a value that is no text: the file holds no login id.
        case E_FILE_NOT_FOUND:
        case E_SECTION_NOT_FOUND:
        case E_KEY_NOT_FOUND:
        case E_INVALID_FORMAT: return E_SUCCESS;
        default: return r;  // the file is there but cannot be read
    }
}

CVKSignInState::Finding CVKSignInState::Reconcile(const String& registryPath, const String& dataFolder,
                                                  const char* pTag) {
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    if (pAccounts == nullptr) return SIGN_IN_STATE_SIGNED_OUT;
    bool hasAccount = false;
    const result read = pAccounts->CheckUserNameExist(hasAccount);
    if (IsFailed(read)) {
        // Not "no account": the registry may well belong to the account that is there.
        AppLogException("%s account store unreadable: signed-in state left as it is [%s]", pTag, GetErrorMessage(read));
        return SIGN_IN_STATE_STORE_UNREADABLE;
    }
    String loginId;
    const result stored = ReadLoginId(registryPath, loginId);
    if (IsFailed(stored)) {
        // A file that cannot be opened at all (no regular file, one too large to read) may well
        // hold the sign-in the account belongs to.
        AppLogException("%s registry file unreadable: signed-in state left as it is [%s]", pTag,
                        GetErrorMessage(stored));
        return SIGN_IN_STATE_STORE_UNREADABLE;
    }

    if (hasAccount && loginId.IsEmpty()) {
        AppLog("%s signed-in state unreadable: taken for signed out", pTag);
        const result r = pAccounts->DeleteAccount();
        if (IsFailed(r)) {
            AppLogException("%s platform account not removed [%s]", pTag, GetErrorMessage(r));
            return SIGN_IN_STATE_SIGNED_IN;
        }
        if (File::IsFileExist(registryPath)) CVKRegistryAccess::Remove(registryPath, pTag);
        RemoveUserFiles(dataFolder);
        return SIGN_IN_STATE_UNREADABLE_ENDED;
    }
    if (!hasAccount && !loginId.IsEmpty()) {
        // Signed out, but its session may still be open at the servers: the file stays for the
        // sign-out that ends it there too (the caller's), which removes it. The user's other
        // files go now, as with any sign-out.
        AppLog("%s signed-in state without its platform account: to be signed out", pTag);
        RemoveUserFiles(dataFolder);
        return SIGN_IN_STATE_ACCOUNTLESS;
    }
    if (!hasAccount) {
        RemoveReplies(dataFolder);
        return SIGN_IN_STATE_SIGNED_OUT;
    }
    // Both. Under the registry's user: one account (a doubled one is reduced to the
    // first). Under another user the state is not half-written; the token request's
    // own road sends the user to sign in.
    if (pAccounts->GetUserNameByAccountId(pAccounts->GetAccountId()) == loginId) {
        CVKStopPoint::Pause("StartFoundBothStores");
        // Only doubles go: another program (the service, for an account the servers
        // deactivated) may have removed the account since it was read, and a save would
        // bring it back without its registry file.
        const result r = pAccounts->KeepOneAccount();
        if (IsFailed(r)) AppLogException("%s platform account not kept single [%s]", pTag, GetErrorMessage(r));
    }
    return SIGN_IN_STATE_SIGNED_IN;
}

void CVKSignInState::RemoveUserFiles(const String& dataFolder) {
    RemoveReplies(dataFolder);
    RemoveNotifications(dataFolder);
}

void CVKSignInState::RemoveNotifications(const String& dataFolder) {
    const char* pTag = GetLogTags().program;
    {
        Tizen::Shell::NotificationManager notifications;
        result r = notifications.Construct();
        // The UI program's, whose app id is the account provider's.
        if (!IsFailed(r))
            r = notifications.RemoveNotificationByAppId(String(CVKAccountManager::ACCOUNT_PROVIDER_ID), false);
        if (IsFailed(r)) AppLogException("%s notifications not removed [%s]", pTag, GetErrorMessage(r));
    }
    // The key files, through a handle on the folder itself: a link or anything else planted at
    // a key's name goes as itself, and a link or other file planted at the folder's name is
    // refused (nothing of its target goes).
    Sim::PlainFolder folder;
    if (!folder.Open((dataFolder + NOTIFICATION_KEY_FOLDER).ToUtf8())) {
        if (errno != ENOENT) AppLogException("%s notification keys' folder refused [%s]", pTag, std::strerror(errno));
        return;
    }
    std::vector<Sim::PlainFolder::Entry> entries;
    if (!folder.List(entries)) {
        AppLogException("%s notification keys not listed [%s]", pTag, std::strerror(errno));
        return;
    }
    for (const Sim::PlainFolder::Entry& entry : entries) {
        if (!folder.Remove(entry.name))
            AppLogException("%s notification key not removed [%s]", pTag, std::strerror(errno));
    }
}
