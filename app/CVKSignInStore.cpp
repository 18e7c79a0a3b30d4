// The stores a sign-in writes: the registry file and the platform account.
#include "CVKSignInStore.h"

#include "CJXRequestCatalogue.h"
#include "CVKAccountManager.h"
#include "CVKFormManager.h"
#include "CVKRegistryBatch.h"
#include "CVKReplyFolder.h"
#include "CVKStopPoint.h"
#include "CVKUnfinishedSignIn.h"
#include "FormManagerSupport.h"
#include "ServiceCategory.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

#include <utility>
#include <vector>

using namespace FormManagerSupport;
using Tizen::Base::Collection::IMap;

namespace {

String DataPath(const String& fileName) { return Tizen::App::App::GetInstance()->GetAppDataPath() + fileName; }

}  // namespace

CVKSignInStore::Outcome CVKSignInStore::Store(EJXRequestMethodType kind,
                                              const CVKRegistryAccess::Entries& validationFlags) {
    CVKAppRepository* pRepository = Repository();
    CJXUtil* pUtil = Util();
    // The new state replaces the registry file in one piece when the batch closes: the
    // service never reads a removed or half-written sign-in, and a failure below leaves
    // no file.
    const wchar_t* pReply = ReplyName(kind);
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    const bool savesAccount = pRepository->GetServiceCategory() != SERVICE_CATEGORY_START_RESIGN_IN;
    bool hasAccount = false;
    if (savesAccount && pAccounts != nullptr && IsFailed(pAccounts->CheckUserNameExist(hasAccount))) {
        // The account cannot be saved (a full disk): the stores stay exactly as they were,
        // an earlier user's sign-in included. The reply stays: it holds the session.
        AppLogException("[VKApp][VKFM] Complete JX_RM_SIGN_IN - account store unreadable");
        pRepository->SetSignIned(false);
        return ACCOUNT_STORE_UNREADABLE;
    }
    const String registryPath = DataPath(CVKRegistryAccess::FILE_NAME);
    CVKRegistryBatch batch(registryPath, "[VKApp][VKFM]");
    pUtil->RegistryRemove(CVKRegistryAccess::FILE_NAME);
    const String mcc = pRepository->GetMccForUdateCheck();
    const result parsed = pUtil->ParseJsonAndAddRegistry(pReply);
    if (IsFailed(parsed)) {
        pUtil->RegistryRemove(CVKRegistryAccess::FILE_NAME);
        static_cast<void>(batch.Close());
        return REPLY_UNREADABLE;
    }
    const String deviceId = ReplyDeviceId(kind, pReply);
    // The reply is the session's record until the stores hold it: it goes to the disk for good
    // before either store is written, and goes only once both are (or once the session is
    // handed to the sign-out). A program ended on the way leaves it in its reply folder, where
    // the next start finds it and has the session ended at the servers (VarnekApp).
    if (IsFailed(CVKReplyFolder::MakeDurable(String(pReply))))
        AppLogException("[VKApp][VKFM] the sign-in's reply not on the disk for good");
    CVKStopPoint::Reach("SignInReplyReceived");
    // The device id, the network code and the checklist's validation flags join the
    // state just written, in one write of the file.
    CVKRegistryAccess::Entries entries;
    if (kind != JX_RM_REG_USER_DEVICE || !deviceId.IsEmpty()) {
        entries.push_back(std::make_pair(String(L"deviceID"), deviceId));
    }
    if (!mcc.IsEmpty()) entries.push_back(std::make_pair(String(L"mobileCountryCode"), mcc));
    entries.insert(entries.end(), validationFlags.begin(), validationFlags.end());
    WriteUserInfo(entries);
    // The platform account first, the registry file last (CVKSignInState): a program
    // ended in between leaves an account whose sign-in the next start takes for
    // signed out, never a registry sign-in without its account.
    if (savesAccount) {
        if (pAccounts == nullptr || IsFailed(pAccounts->SaveAccount(pRepository->GetSignInTryId()))) {
            // Rolled back: no half-signed-in state stays.
            AppLogException("[VKApp][VKFM] Complete JX_RM_SIGN_IN - SaveAccount (Account Manager) Failed!");
            pUtil->RegistryRemove(CVKRegistryAccess::FILE_NAME);
            static_cast<void>(batch.Close());
            pRepository->SetSignIned(false);
            return ACCOUNT_NOT_SAVED;
        }
    }
    CVKStopPoint::Reach("SignInBetweenStores");
    if (IsFailed(batch.Close())) {
        // Nothing of the sign-in reached the file: rolled back like a reply that does not
        // parse, the account saved for it included.
        pUtil->RegistryRemove(CVKRegistryAccess::FILE_NAME);
        if (pAccounts != nullptr && IsFailed(pAccounts->DeleteAccount())) {
            AppLogException("[VKApp][VKFM] Complete JX_RM_SIGN_IN - DeleteAccount (Account Manager) Failed!");
        }
        return REGISTRY_NOT_WRITTEN;
    }
    // The stores hold the session: its reply goes.
    RemoveReply(kind);
    CVKStopPoint::Reach("SignInReplyRemoved");
    CVKStopPoint::Reach("SignInStoresWritten");
    pRepository->SetSignIned(true);
    return SIGN_IN_STORED;
}

bool CVKSignInStore::AddSessionToHandOver(EJXRequestMethodType kind, IMap& extra) {
    const wchar_t* pReply = ReplyName(kind);
    const String deviceId = ReplyDeviceId(kind, pReply);
    return CVKUnfinishedSignIn::AddReplyToHandOver(CVKReplyFolder::PathOf(String(pReply)), &deviceId, extra);
}

void CVKSignInStore::RemoveReply(EJXRequestMethodType kind) {
    const String path = CVKReplyFolder::PathOf(String(ReplyName(kind)));
    if (!Tizen::Io::File::IsFileExist(path)) return;
    const result r = Tizen::Io::File::Remove(path);
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] the sign-in's reply not removed [%s]", GetErrorMessage(r));
}

const wchar_t* CVKSignInStore::ReplyName(EJXRequestMethodType kind) {
    return kind == JX_RM_REG_USER_DEVICE ? JX_JSON_FILE_PATH_AUTHENTICATION : JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE;
}

String CVKSignInStore::ReplyDeviceId(EJXRequestMethodType kind, const wchar_t* pReply) {
    CJXUtil* pUtil = Util();
    if (kind != JX_RM_REG_USER_DEVICE) return PlainDeviceId(pUtil->GetValueofJSONKeyValue(pReply, L"deviceID"));
    // The device registration's own reply, when it is not an error page.
    const std::string devicePath = Narrow(CVKReplyFolder::PathOf(String(JX_XML_FILE_PATH_REG_USER_DEVICE)));
    if (pUtil->IsXmlFile(devicePath.c_str()) || pUtil->IsHtmlFile(devicePath.c_str())) return String();
    return PlainDeviceId(pUtil->ReadFile(String(JX_XML_FILE_PATH_REG_USER_DEVICE)));
}

void CVKSignInStore::AddValidationFlags(CVKRegistryAccess::Entries& entries, const String& requireTnc,
                                        const String& requireNameCheck, const String& requireEmailValidation) {
    entries.push_back(std::make_pair(String(L"TnCValidation"), String(requireTnc == String(L"N") ? L"Y" : L"N")));
    entries.push_back(
        std::make_pair(String(L"NameValidation"), String(requireNameCheck == String(L"N") ? L"Y" : L"N")));
    entries.push_back(
        std::make_pair(String(L"EmailValidation"), String(requireEmailValidation == String(L"N") ? L"Y" : L"N")));
}

void CVKSignInStore::WriteUserInfo(const CVKRegistryAccess::Entries& entries) {
    // Replaced, not added (a later checklist changes the flags), in one write of the file.
    const result r = CVKRegistryAccess::SetValues(DataPath(CVKRegistryAccess::FILE_NAME), SECTION_USER_INFO, entries,
                                                  "[VKApp][VKFM]");
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] UserInfo not written [%s]", GetErrorMessage(r));
}

String CVKSignInStore::PlainDeviceId(const String& text) {
    String id = text;
    id.Trim();
    for (int i = 0; i < id.GetLength(); ++i) {
        const wchar_t c = id[i];
        const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                           c == L'-' || c == L'_' || c == L'.';
        if (!plain) {
            AppLogException("[VKApp][VKFM] device id refused");
            return String();
        }
    }
    return id;
}
