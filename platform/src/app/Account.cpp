/*
 * Holds one account as a plain value: an id, the provider's app id and a user name, with default
 * copying. Equals compares all three fields, and GetHashCode mixes the id with the name's hash.
 */
#include <Tizen/Social/Account.h>

namespace Tizen { namespace Social {

using Tizen::App::AppId;
using Tizen::Base::String;

Account::Account() = default;

Account::Account(const String& userName) : __userName(userName) {}

Account::Account(AccountId id, const AppId& providerAppId, const String& userName)
    : __id(id), __providerAppId(providerAppId), __userName(userName) {}

Account::Account(const Account& other) = default;

Account& Account::operator=(const Account& other) = default;

Account::~Account() = default;

AccountId Account::GetId() const { return __id; }

String Account::GetUserName() const { return __userName; }

AppId Account::GetAccountProviderAppId() const { return __providerAppId; }

result Account::SetUserName(const String& userName) {
    __userName = userName;
    return E_SUCCESS;
}

bool Account::Equals(const Tizen::Base::Object& obj) const {
    const Account* pOther = dynamic_cast<const Account*>(&obj);
    return pOther && pOther->__id == __id && pOther->__providerAppId == __providerAppId &&
           pOther->__userName == __userName;
}

// For example, id 2 with a name hash of h gives 62 + h; accounts that are equal share id and name,
// so their hashes agree.
int Account::GetHashCode() const { return __id * 31 + __userName.GetHashCode(); }

}}  // namespace Tizen::Social
