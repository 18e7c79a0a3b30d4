#pragma once
// Reads the device's account store (see Sim/AccountStore.h).
#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Social/Account.h>

namespace Tizen { namespace Social {

class AccountAccessor : public Tizen::Base::Object {
public:
    // The platform-owned instance; never deleted by the caller.
    static AccountAccessor* GetInstance();

    // A new list of the provider's accounts (Account items, owned by the list) in the order
    // they were added; empty when there are none. Null only when the store cannot be read.
    // Sets the last result.
    Tizen::Base::Collection::IList* GetAccountsByAccountProviderN(const Tizen::App::AppId& accountProviderAppId) const;
    // The account; for an unknown id an Account without id and with an empty user name,
    // and the last result E_OBJ_NOT_FOUND (E_SYSTEM when the store cannot be read).
    Account GetAccount(AccountId accountId) const;

    AccountAccessor(const AccountAccessor&) = delete;
    AccountAccessor& operator=(const AccountAccessor&) = delete;

private:
    AccountAccessor() = default;
    ~AccountAccessor() override = default;
};

}}  // namespace Tizen::Social
