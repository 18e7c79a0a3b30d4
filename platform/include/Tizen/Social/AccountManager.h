#pragma once
// Adds, changes and removes the calling app's accounts in the device's account
// store (see Sim/AccountStore.h). The calling app is Sim::Device::CurrentAppId();
// the programs of one package file under one provider (for the package
// "q7rm21vx9k": "q7rm21vx9k.Varnek"). An app may change or remove only its own
// provider's accounts.
#include <Tizen/Base/Object.h>
#include <Tizen/Social/Account.h>

namespace Tizen { namespace Social {

class AccountManager : public Tizen::Base::Object {
public:
    // The platform-owned instance; never deleted by the caller.
    static AccountManager* GetInstance();

    // Stores account under the caller's provider; on success sets its id and provider.
    // E_INVALID_STATE when the process has no app id, E_SYSTEM when the store fails.
    result AddAccount(Account& account);
    // E_OBJ_NOT_FOUND for an unknown id, E_ILLEGAL_ACCESS for another provider's account,
    // E_SYSTEM when the store fails.
    result RemoveAccount(AccountId accountId);
    // Writes account's user name to its stored row (same errors as RemoveAccount).
    result UpdateAccount(const Account& account);

    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

private:
    AccountManager() = default;
    ~AccountManager() override = default;
};

}}  // namespace Tizen::Social
