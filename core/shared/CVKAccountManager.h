#pragma once
// Registration of the signed-in user in the platform's account store, under
// the UI program's application id "q7rm21vx9k.Varnek" as provider. One
// platform account per signed-in user; its user name is the login id (e-mail
// address). An account with an empty user name counts as no account.
//
// Both programs carry this class: the UI program as CVKAccountManager, the
// service as CVKSvcAccountManager. Log lines carry the program's tag
// (GetLogTags().accountManager: "[VKApp][VKAM]" or "[VKService][VKSAM]").
// Keeps no state between calls; runs on the main event loop only.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>

class CVKAccountManager {
public:
    // Creation under ControlManagerLocker; 0 also when it exists already,
    // 0x80000000 when the allocation fails.
    static result CreateInstance();
    static CVKAccountManager* GetInstance();  // null before CreateInstance / after Destroy
    static void Destroy();

    void Initialize();  // only logs

    // Makes userName the provider's one platform account: the first account
    // with a user name is renamed to it (nothing changes when it has that name
    // already) and any further ones are removed; without one, an account named
    // userName is added under the calling program's provider. Empty name:
    // 0x80000000, nothing changed; a failed add, update or removal returns the
    // platform's result. A store that gives no list (it cannot be read) is not
    // taken for one without an account: its failure is returned and nothing is
    // added.
    result SaveAccount(const Tizen::Base::String& userName);
    // Removes the provider's accounts with a user name after the first; never
    // adds or renames one, so that it cannot bring back an account another
    // program removed after this one read the store. 0 also without an
    // account; the store's failure when it gives no list, the first failed
    // removal's result.
    result KeepOneAccount();
    // Removes every account of the provider that has a user name, in list
    // order; the first failed removal is returned at once. 0 when all (or
    // none) were removed; 0x80000000 when the store gives no list.
    result DeleteAccount();
    // True when the provider has an account with a non-empty user name; false
    // when it has none and also when the store cannot be read (see below).
    bool CheckUserNameExist();
    // The same, telling the two apart: E_SUCCESS when the store was read
    // (exists says whether such an account is there); the store's failure when
    // it could not be read (a full disk, say), with exists false. Roads that
    // would remove state or add an account on "no account" use this one.
    result CheckUserNameExist(bool& exists);
    // The user name of the provider's first account that has one (empty text when none):
    // E_SUCCESS when the store was read, the store's failure when it could not be.
    result GetUserName(Tizen::Base::String& userName);
    // The user name of the account with that id; empty when it has none or
    // cannot be read (-1 included).
    Tizen::Base::String GetUserNameByAccountId(int accountId);
    // The id of the first account (in insertion order) with a user name; -1
    // when there is none or no list.
    int GetAccountId();

    virtual ~CVKAccountManager();

    // The provider id whose accounts this class manages.
    static const wchar_t* const ACCOUNT_PROVIDER_ID;

private:
    CVKAccountManager();
    CVKAccountManager(const CVKAccountManager&) = delete;
    CVKAccountManager& operator=(const CVKAccountManager&) = delete;

    static CVKAccountManager* __pCVKAccountManager;
};

typedef CVKAccountManager CVKSvcAccountManager;
