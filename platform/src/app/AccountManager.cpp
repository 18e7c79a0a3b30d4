/*
 * Changes the account store on behalf of the calling program. Each method first returns any
 * injected failure, then resolves the caller's provider; with none, it returns E_INVALID_STATE
 * before the store is touched. Remove and update pass that provider on, and the store refuses rows
 * filed under another one.
 */
#include <Tizen/Social/AccountManager.h>

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/Faults.h>

namespace Tizen { namespace Social {

namespace {

// The provider the calling process files under; empty when it has no app id.
std::string CallerProvider() { return Sim::AccountStore::ProviderOf(Sim::Device::CurrentAppId()); }

}  // namespace

AccountManager* AccountManager::GetInstance() {
    static AccountManager instance;
    return &instance;
}

// On success the new id and the provider are written back into account, so the same object can
// later be updated or removed; on failure it is left as it was.
result AccountManager::AddAccount(Account& account) {
    const result injected = Sim::TakeInjectedFailure("AccountManager::AddAccount");
    if (injected != E_SUCCESS) return injected;
    const std::string provider = CallerProvider();
    if (provider.empty()) return E_INVALID_STATE;
    int id = INVALID_ACCOUNT_ID;
    const result r = Sim::AccountStore::Insert(provider, account.__userName.ToUtf8(), id);
    if (r != E_SUCCESS) return r;
    account.__id = id;
    account.__providerAppId = Tizen::Base::String(provider.c_str());
    return E_SUCCESS;
}

result AccountManager::RemoveAccount(AccountId accountId) {
    const result injected = Sim::TakeInjectedFailure("AccountManager::RemoveAccount");
    if (injected != E_SUCCESS) return injected;
    const std::string provider = CallerProvider();
    if (provider.empty()) return E_INVALID_STATE;
    // A negative id is reported as not found without opening the store.
    if (accountId < 0) return E_OBJ_NOT_FOUND;
    return Sim::AccountStore::Remove(accountId, provider);
}

result AccountManager::UpdateAccount(const Account& account) {
    const result injected = Sim::TakeInjectedFailure("AccountManager::UpdateAccount");
    if (injected != E_SUCCESS) return injected;
    const std::string provider = CallerProvider();
    if (provider.empty()) return E_INVALID_STATE;
    if (account.__id < 0) return E_OBJ_NOT_FOUND;
    return Sim::AccountStore::Update(account.__id, provider, account.__userName.ToUtf8());
}

}}  // namespace Tizen::Social
