// The platform-account registration against the device's account store, as
// the UI program (CVKAccountManager) and the service (CVKSvcAccountManager)
// use it: the same accounts of the provider "q7rm21vx9k.Varnek".
#include "ServiceTestFixture.h"

#include <Sim/AccountStore.h>
#include <Sim/Log.h>

using Tizen::Base::String;

class AccountManagerTest : public VarnekTest::ServiceTest {
protected:
    int AddRaw(const std::string& userName) {
        int id = -1;
        EXPECT_EQ(Sim::AccountStore::Insert(Sim::kUiAppId, userName, id), E_SUCCESS);
        return id;
    }
    CVKSvcAccountManager* svc() { return CVKSvcAccountManager::GetInstance(); }
};

TEST_F(AccountManagerTest, UiProgramSavesServiceSeesAndDeletes) {
    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    UseAppLogTags();
    CVKAccountManager* pUi = CVKAccountManager::GetInstance();
    ASSERT_NE(pUi, nullptr);
    EXPECT_FALSE(pUi->CheckUserNameExist());
    EXPECT_EQ(pUi->GetAccountId(), -1);
    ASSERT_EQ(pUi->SaveAccount(L"ann@example.com"), E_SUCCESS);

    Sim::Device::SetCurrentAppId(Sim::kServiceAppId);
    UseServiceLogTags();
    EXPECT_TRUE(svc()->CheckUserNameExist());
    const int id = svc()->GetAccountId();
    EXPECT_GE(id, 0);
    EXPECT_EQ(svc()->GetUserNameByAccountId(id).ToUtf8(), "ann@example.com");
    EXPECT_EQ(svc()->DeleteAccount(), E_SUCCESS);
    EXPECT_FALSE(svc()->CheckUserNameExist());
    EXPECT_EQ(svc()->GetAccountId(), -1);
    EXPECT_EQ(svc()->GetUserNameByAccountId(id).ToUtf8(), "");
}

TEST_F(AccountManagerTest, EmptyNamesCountAsNoAccount) {
    Sim::StartLogCapture();
    EXPECT_EQ(svc()->SaveAccount(L""), E_FAILURE);
    Sim::StopLogCapture();
    EXPECT_TRUE(Sim::LogContains("[VKService][VKSAM] SaveAccount : user is null!!!!"));
    EXPECT_FALSE(svc()->CheckUserNameExist());

    const int emptyId = AddRaw("");
    const int namedId = AddRaw("bo@example.com");
    EXPECT_TRUE(svc()->CheckUserNameExist());
    EXPECT_EQ(svc()->GetAccountId(), namedId);
    EXPECT_EQ(svc()->DeleteAccount(), E_SUCCESS);
    Sim::AccountRow row;
    EXPECT_EQ(Sim::AccountStore::Get(emptyId, row), E_SUCCESS);  // left in place
    EXPECT_NE(Sim::AccountStore::Get(namedId, row), E_SUCCESS);
    EXPECT_EQ(svc()->GetUserNameByAccountId(-1).ToUtf8(), "");
    EXPECT_EQ(svc()->GetUserNameByAccountId(987654).ToUtf8(), "");
}

TEST_F(AccountManagerTest, FirstFailedRemovalStopsTheWalk) {
    const int first = AddRaw("a@example.com");
    const int second = AddRaw("b@example.com");
    Sim::InjectFailure("AccountManager::RemoveAccount", E_SYSTEM);
    EXPECT_EQ(svc()->DeleteAccount(), E_SYSTEM);
    Sim::AccountRow row;
    EXPECT_EQ(Sim::AccountStore::Get(first, row), E_SUCCESS);
    EXPECT_EQ(Sim::AccountStore::Get(second, row), E_SUCCESS);
    EXPECT_EQ(svc()->DeleteAccount(), E_SUCCESS);
    EXPECT_FALSE(svc()->CheckUserNameExist());

    Sim::InjectFailure("AccountManager::AddAccount", E_SYSTEM);
    EXPECT_EQ(svc()->SaveAccount(L"c@example.com"), E_SYSTEM);
    EXPECT_FALSE(svc()->CheckUserNameExist());
}

// A store that gives no list (it cannot be read: a full disk) is not a store without an account:
// the check tells the two apart, and a save adds nothing, which could double the account there.
TEST_F(AccountManagerTest, AStoreThatCannotBeReadIsNotAStoreWithoutAnAccount) {
    const int id = AddRaw("a@example.com");
    Sim::InjectFailure("AccountAccessor::GetAccountsByAccountProviderN", E_SYSTEM, 2);
    EXPECT_EQ(E_SYSTEM, svc()->SaveAccount(L"b@example.com"));
    bool exists = true;
    EXPECT_EQ(E_SYSTEM, svc()->CheckUserNameExist(exists));
    EXPECT_FALSE(exists);
    EXPECT_EQ(E_SUCCESS, svc()->CheckUserNameExist(exists));
    EXPECT_TRUE(exists);
    std::vector<Sim::AccountRow> rows;
    Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(id, rows[0].id);
    EXPECT_EQ("a@example.com", rows[0].userName);
}

// The device has one signed-in user: saving keeps the first named account (renamed to the
// user saved, unchanged when it is that user) and removes the others an earlier sign-in doubled.
TEST_F(AccountManagerTest, SavingKeepsOneAccountOfTheProvider) {
    const int emptyId = AddRaw("");
    const int first = AddRaw("a@example.com");
    const int doubled = AddRaw("a@example.com");
    ASSERT_EQ(svc()->SaveAccount(L"b@example.com"), E_SUCCESS);
    std::vector<Sim::AccountRow> rows;
    Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(emptyId, rows[0].id);
    EXPECT_EQ(first, rows[1].id);
    EXPECT_EQ("b@example.com", rows[1].userName);
    Sim::AccountRow row;
    EXPECT_NE(Sim::AccountStore::Get(doubled, row), E_SUCCESS);

    ASSERT_EQ(svc()->SaveAccount(L"b@example.com"), E_SUCCESS);
    EXPECT_EQ(svc()->GetAccountId(), first);
    std::vector<Sim::AccountRow> after;
    Sim::AccountStore::ListByProvider(Sim::kUiAppId, after);
    EXPECT_EQ(2u, after.size());
}

TEST_F(AccountManagerTest, SingletonLifeCycle) {
    CVKSvcAccountManager* pFirst = CVKSvcAccountManager::GetInstance();
    EXPECT_EQ(CVKSvcAccountManager::CreateInstance(), E_SUCCESS);
    EXPECT_EQ(CVKSvcAccountManager::GetInstance(), pFirst);
    EXPECT_EQ(static_cast<CVKAccountManager*>(pFirst), CVKAccountManager::GetInstance());
    CVKSvcAccountManager::Destroy();
    EXPECT_EQ(CVKSvcAccountManager::GetInstance(), nullptr);
    CVKSvcAccountManager::Destroy();  // nothing left: no effect
}
