#pragma once
// One platform account: an id given by the store, the provider app that filed
// it, and a user name. A new Account has no id (-1) until AccountManager::AddAccount
// stores it.
#include <Tizen/App/App.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Social {

typedef int AccountId;
constexpr AccountId INVALID_ACCOUNT_ID = -1;

class Account : public Tizen::Base::Object {
public:
    Account();
    explicit Account(const Tizen::Base::String& userName);
    Account(const Account& other);
    Account& operator=(const Account& other);
    ~Account() override;

    AccountId GetId() const;  // -1 when not stored
    Tizen::Base::String GetUserName() const;
    Tizen::App::AppId GetAccountProviderAppId() const;  // empty when not stored
    result SetUserName(const Tizen::Base::String& userName);

    // Same id, provider and user name.
    bool Equals(const Tizen::Base::Object& obj) const override;
    int GetHashCode() const override;

private:
    friend class AccountManager;
    friend class AccountAccessor;
    Account(AccountId id, const Tizen::App::AppId& providerAppId, const Tizen::Base::String& userName);

    AccountId __id = INVALID_ACCOUNT_ID;
    Tizen::App::AppId __providerAppId;
    Tizen::Base::String __userName;
};

}}  // namespace Tizen::Social
