#include "CVKAccountManager.h"

#include "CVKLogTags.h"
#include "ControlManagerLocker.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Social/Account.h>
#include <Tizen/Social/AccountAccessor.h>
#include <Tizen/Social/AccountManager.h>

#include <memory>
#include <new>

using Tizen::Base::String;
using Tizen::Base::Collection::IList;
using Tizen::Social::Account;
using Tizen::Social::AccountAccessor;
using Tizen::Social::AccountManager;

CVKAccountManager* CVKAccountManager::__pCVKAccountManager = nullptr;
const wchar_t* const CVKAccountManager::ACCOUNT_PROVIDER_ID = L"q7rm21vx9k.Varnek";

namespace {

const char* Tag() { return GetLogTags().accountManager; }

// The provider's accounts; the list owns its items. Null when the store
// cannot be read.
struct AccountListFree {
    void operator()(IList* p) const {
        p->RemoveAll(true);
        delete p;
    }
};
using AccountList = std::unique_ptr<IList, AccountListFree>;

AccountList ProviderAccounts() {
    AccountAccessor* pAccessor = AccountAccessor::GetInstance();
    if (pAccessor == nullptr) {
        return AccountList();
    }
    return AccountList(pAccessor->GetAccountsByAccountProviderN(CVKAccountManager::ACCOUNT_PROVIDER_ID));
}

// Why the store gave no list: the platform's last result, or E_FAILURE when it named none.
result NoListResult() {
    const result r = GetLastResult();
    return IsFailed(r) ? r : E_FAILURE;
}

const Account* AccountAt(const IList& list, int index) { return static_cast<const Account*>(list.GetAt(index)); }

// The list's first account with a user name; null when none has one.
const Account* FirstNamed(const IList& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        const Account* pAccount = AccountAt(list, i);
        if (pAccount != nullptr && !pAccount->GetUserName().IsEmpty()) return pAccount;
    }
    return nullptr;
}

// Removes the list's accounts with a user name, in list order, but for the first when keepFirst
// is set, which pKept then names (null when none has a name); the first failed removal is
// returned at once.
result RemoveNamed(const IList& list, bool keepFirst, const Account*& pKept) {
    pKept = nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
        const Account* pAccount = AccountAt(list, i);
        if (pAccount == nullptr || pAccount->GetUserName().IsEmpty()) {
            continue;
        }
        if (keepFirst && pKept == nullptr) {
            pKept = pAccount;
            continue;
        }
        result r = AccountManager::GetInstance()->RemoveAccount(pAccount->GetId());
        if (IsFailed(r)) {
            AppLogException("%s RemoveAccount _d(%d) has failed.\n", Tag(), pAccount->GetId());
            return r;
        }
    }
    return E_SUCCESS;
}

}  // namespace

CVKAccountManager::CVKAccountManager() { VK_LOG_ENTRY(); }

CVKAccountManager::~CVKAccountManager() { VK_LOG_ENTRY(); }

result CVKAccountManager::CreateInstance() {
    VK_LOG_ENTRY();
    ControlManagerLocker locker;
    if (__pCVKAccountManager != nullptr) {
        return E_SUCCESS;
    }
    __pCVKAccountManager = new (std::nothrow) CVKAccountManager();
    if (__pCVKAccountManager == nullptr) {
        AppLogException("%s new __pCVKAccountManager() Failed!", Tag());
        return E_FAILURE;
    }
    return E_SUCCESS;
}

CVKAccountManager* CVKAccountManager::GetInstance() { return __pCVKAccountManager; }

void CVKAccountManager::Destroy() {
    VK_LOG_ENTRY();
    delete __pCVKAccountManager;
    __pCVKAccountManager = nullptr;
}

void CVKAccountManager::Initialize() { VK_LOG_ENTRY(); }

result CVKAccountManager::SaveAccount(const String& userName) {
    VK_LOG_ENTRY();
    if (userName.IsEmpty()) {
        AppLogException("%s SaveAccount : user is null!!!!", Tag());
        return E_FAILURE;
    }
    // The device has one signed-in user: an account of the provider is updated (renamed
    // when another user signs in), and further ones, which an earlier version could
    // add, are removed. Only a device without one gets a new account.
    AccountList pList = ProviderAccounts();
    if (!pList) {
        // Unknown whether the device has its account: adding one could double it.
        const result r = NoListResult();
        AppLogException("%s SaveAccount : pAccountList is null!!!!", Tag());
        return r;
    }
    const Account* pKept = nullptr;
    const result removed = RemoveNamed(*pList, true, pKept);
    if (IsFailed(removed)) return removed;
    if (pKept != nullptr) {
        if (pKept->GetUserName() == userName) {
            return E_SUCCESS;
        }
        Account account(*pKept);
        result r = account.SetUserName(userName);
        if (!IsFailed(r)) {
            r = AccountManager::GetInstance()->UpdateAccount(account);
        }
        if (IsFailed(r)) {
            AppLogException("%s UpdateAccount() has failed.\n", Tag());
            return r;
        }
        return E_SUCCESS;
    }
    Account account(userName);
    result r = AccountManager::GetInstance()->AddAccount(account);
    if (IsFailed(r)) {
        AppLogException("%s AddAccount() has failed.\n", Tag());
        return r;
    }
    return E_SUCCESS;
}

result CVKAccountManager::KeepOneAccount() {
    VK_LOG_ENTRY();
    AccountList pList = ProviderAccounts();
    if (!pList) return NoListResult();
    const Account* pKept = nullptr;
    return RemoveNamed(*pList, true, pKept);
}

result CVKAccountManager::DeleteAccount() {
    VK_LOG_ENTRY();
    AccountList pList = ProviderAccounts();
    if (!pList) {
        AppLogException("%s DeleteAccount : pAccountList is null!!!!", Tag());
        return E_FAILURE;
    }
    const Account* pKept = nullptr;
    return RemoveNamed(*pList, false, pKept);
}

bool CVKAccountManager::CheckUserNameExist() {
    bool exists = false;
    static_cast<void>(CheckUserNameExist(exists));
    return exists;
}

result CVKAccountManager::CheckUserNameExist(bool& exists) {
    VK_LOG_ENTRY();
    exists = false;
    AccountList pList = ProviderAccounts();
    if (!pList) {
        const result r = NoListResult();
        AppLogException("%s CheckUserNameExist : pAccountList is null!!!!", Tag());
        return r;
    }
    if (FirstNamed(*pList) != nullptr) {
        AppLog("%s CheckUserNameExist:  User Exist!!!", Tag());
        exists = true;
    }
    return E_SUCCESS;
}

result CVKAccountManager::GetUserName(String& userName) {
    userName.Clear();
    AccountList pList = ProviderAccounts();
    if (!pList) return NoListResult();
    if (const Account* pAccount = FirstNamed(*pList)) userName = pAccount->GetUserName();
    return E_SUCCESS;
}

String CVKAccountManager::GetUserNameByAccountId(int accountId) {
    VK_LOG_ENTRY();
    if (accountId < 0) {
        return String();
    }
    AccountAccessor* pAccessor = AccountAccessor::GetInstance();
    if (pAccessor == nullptr) {
        return String();
    }
    Account account = pAccessor->GetAccount(accountId);
    if (IsFailed(GetLastResult())) {
        return String();
    }
    return account.GetUserName();
}

int CVKAccountManager::GetAccountId() {
    VK_LOG_ENTRY();
    AccountList pList = ProviderAccounts();
    if (!pList) {
        AppLogException("%s GetAccount_d : pAccountList is null!!!!", Tag());
        return -1;
    }
    const Account* pAccount = FirstNamed(*pList);
    return pAccount != nullptr ? pAccount->GetId() : -1;
}
