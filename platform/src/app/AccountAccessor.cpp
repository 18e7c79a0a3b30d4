/*
 * Reads accounts from the account store and turns its rows into Account values. Each call first
 * takes any injected failure under its own name, then queries the store, and reports the outcome
 * through the last result.
 */
#include <Tizen/Social/AccountAccessor.h>

#include <Tizen/Base/Collection/ArrayList.h>

#include <Sim/AccountStore.h>
#include <Sim/Faults.h>

#include <memory>
#include <new>

namespace Tizen { namespace Social {

using namespace Tizen::Base::Collection;
using Tizen::Base::String;

AccountAccessor* AccountAccessor::GetInstance() {
    static AccountAccessor instance;
    return &instance;
}

IList* AccountAccessor::GetAccountsByAccountProviderN(const Tizen::App::AppId& accountProviderAppId) const {
    result r = Sim::TakeInjectedFailure("AccountAccessor::GetAccountsByAccountProviderN");
    std::vector<Sim::AccountRow> rows;
    if (r == E_SUCCESS) r = Sim::AccountStore::ListByProvider(accountProviderAppId.ToUtf8(), rows);
    if (r != E_SUCCESS) {
        SetLastResult(r);
        return nullptr;
    }
    // The list deletes its Accounts with itself, so the caller frees everything by deleting the
    // list; unique_ptr frees it on the early return.
    std::unique_ptr<ArrayList> pList(new (std::nothrow) ArrayList(SingleObjectDeleter));
    if (!pList || pList->Construct(static_cast<int>(rows.size())) != E_SUCCESS) {
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    for (const Sim::AccountRow& row : rows) {
        pList->Add(new Account(row.id, String(row.providerAppId.c_str()), String(row.userName.c_str())));
    }
    SetLastResult(E_SUCCESS);
    return pList.release();
}

Account AccountAccessor::GetAccount(AccountId accountId) const {
    result r = Sim::TakeInjectedFailure("AccountAccessor::GetAccount");
    Sim::AccountRow row;
    // A negative id is answered as not found without opening the store.
    if (r == E_SUCCESS) r = accountId < 0 ? E_OBJ_NOT_FOUND : Sim::AccountStore::Get(accountId, row);
    SetLastResult(r);
    // On failure a default-constructed Account comes back, so callers must check the last result.
    if (r != E_SUCCESS) return Account();
    return Account(row.id, String(row.providerAppId.c_str()), String(row.userName.c_str()));
}

}}  // namespace Tizen::Social
