// The platform account store as the two programs and other apps use it:
// AccountManager / AccountAccessor over the device's shared SQLite file.
#include <HeldLock.h>
#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/LockWithin.h>
#include <Sim/TestClock.h>
#include <TestDevice.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Social.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Tizen::Social;
using Tizen::Base::String;
using Tizen::Base::Collection::IList;

namespace {

class AccountStoreTest : public VarnekTest::DeviceTest {
protected:
    AccountStoreTest() : __previousAppId(Sim::Device::CurrentAppId()) { Sim::Device::SetCurrentAppId(Sim::kUiAppId); }
    ~AccountStoreTest() override {
        Sim::Device::SetCurrentAppId(__previousAppId);
        Sim::ClearInjectedFailures();
    }

    static int Add(const char* userName) {
        Account account{String(userName)};
        EXPECT_EQ(AccountManager::GetInstance()->AddAccount(account), E_SUCCESS) << userName;
        return account.GetId();
    }

    struct Seen {
        int id;
        std::string name;
        bool operator==(const Seen& o) const { return id == o.id && name == o.name; }
    };

    // The provider's accounts as AccountAccessor lists them.
    static std::vector<Seen> List(const char* provider = Sim::kUiAppId) {
        std::unique_ptr<IList> pList(AccountAccessor::GetInstance()->GetAccountsByAccountProviderN(String(provider)));
        EXPECT_EQ(GetLastResult(), E_SUCCESS);
        std::vector<Seen> seen;
        if (!pList) {
            ADD_FAILURE() << "no list";
            return seen;
        }
        for (int i = 0; i < pList->GetCount(); ++i) {
            const Account* pAccount = dynamic_cast<const Account*>(pList->GetAt(i));
            if (!pAccount) {
                ADD_FAILURE() << "item " << i << " is not an Account";
                continue;
            }
            EXPECT_EQ(pAccount->GetAccountProviderAppId(), String(provider));
            seen.push_back({pAccount->GetId(), pAccount->GetUserName().ToUtf8()});
        }
        return seen;
    }

private:
    std::string __previousAppId;
};

}  // namespace

TEST_F(AccountStoreTest, AddListRemoveKeepsInsertionOrderAndNeverReusesIds) {
    EXPECT_TRUE(List().empty());  // an empty list, not null

    Account account{String("first@example.com")};
    EXPECT_EQ(account.GetId(), -1);
    ASSERT_EQ(AccountManager::GetInstance()->AddAccount(account), E_SUCCESS);
    EXPECT_GT(account.GetId(), 0);
    EXPECT_EQ(account.GetAccountProviderAppId(), String(Sim::kUiAppId));

    const int a = account.GetId();
    const int b = Add("zweiter@beispiel.de");
    const int c = Add("\xEC\x82\xAC\xEC\x9A\xA9\xEC\x9E\x90@example.kr");  // Korean user name
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(List(), (std::vector<Seen>{{a, "first@example.com"},
                                         {b, "zweiter@beispiel.de"},
                                         {c, "\xEC\x82\xAC\xEC\x9A\xA9\xEC\x9E\x90@example.kr"}}));

    EXPECT_EQ(AccountManager::GetInstance()->RemoveAccount(b), E_SUCCESS);
    EXPECT_EQ(AccountManager::GetInstance()->RemoveAccount(c), E_SUCCESS);  // the newest one
    EXPECT_EQ(AccountManager::GetInstance()->RemoveAccount(c), E_OBJ_NOT_FOUND);
    EXPECT_EQ(AccountManager::GetInstance()->RemoveAccount(12345), E_OBJ_NOT_FOUND);
    EXPECT_EQ(AccountManager::GetInstance()->RemoveAccount(-1), E_OBJ_NOT_FOUND);

    const int d = Add("again@example.com");
    EXPECT_GT(d, c);  // the removed ids are not handed out again
    EXPECT_EQ(List(), (std::vector<Seen>{{a, "first@example.com"}, {d, "again@example.com"}}));

    // The store is the device's file outside the package data folder.
    EXPECT_TRUE(std::filesystem::exists(device.Path("db/accounts.db")));
    EXPECT_EQ(Sim::AccountStore::Path(), device.Path("db/accounts.db"));
}

TEST_F(AccountStoreTest, OtherProvidersAccountsStayInvisibleAndEmptyNamesAreListed) {
    int other = 0, empty = 0, mine = 0, otherToo = 0;
    ASSERT_EQ(Sim::AccountStore::Insert("x8ab41zq2p.Mail", "someone@mail.example", other), E_SUCCESS);
    ASSERT_EQ(Sim::AccountStore::Insert(Sim::kUiAppId, "", empty), E_SUCCESS);
    mine = Add("me@example.com");
    ASSERT_EQ(Sim::AccountStore::Insert("q7rm21vx9k.VarnekService", "filed@by.hand", otherToo), E_SUCCESS);

    EXPECT_EQ(List(), (std::vector<Seen>{{empty, ""}, {mine, "me@example.com"}}));
    EXPECT_EQ(List("x8ab41zq2p.Mail"), (std::vector<Seen>{{other, "someone@mail.example"}}));
    EXPECT_TRUE(List("nobody.App").empty());

    std::vector<Sim::AccountRow> all;
    ASSERT_EQ(Sim::AccountStore::ListAll(all), E_SUCCESS);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].id, other);
    EXPECT_EQ(all[0].providerAppId, "x8ab41zq2p.Mail");
    EXPECT_EQ(all[3].providerAppId, "q7rm21vx9k.VarnekService");
}

TEST_F(AccountStoreTest, GetAccountGivesTheAccountOrAnEmptyOneWithFailure) {
    const int id = Add("me@example.com");
    int other = 0;
    ASSERT_EQ(Sim::AccountStore::Insert("x8ab41zq2p.Mail", "someone@mail.example", other), E_SUCCESS);

    Account found = AccountAccessor::GetInstance()->GetAccount(id);
    EXPECT_EQ(GetLastResult(), E_SUCCESS);
    EXPECT_EQ(found.GetId(), id);
    EXPECT_EQ(found.GetUserName(), String("me@example.com"));
    EXPECT_EQ(found.GetAccountProviderAppId(), String(Sim::kUiAppId));

    // Reading by id is not limited to the caller's provider.
    EXPECT_EQ(AccountAccessor::GetInstance()->GetAccount(other).GetUserName(), String("someone@mail.example"));

    for (int unknown : {other + 1, 0, -1, 999999}) {
        SetLastResult(E_SUCCESS);
        const Account missing = AccountAccessor::GetInstance()->GetAccount(unknown);
        EXPECT_EQ(GetLastResult(), E_OBJ_NOT_FOUND) << unknown;
        EXPECT_TRUE(missing.GetUserName().IsEmpty()) << unknown;
        EXPECT_EQ(missing.GetId(), -1) << unknown;
    }
}

TEST_F(AccountStoreTest, UpdateAccountChangesOnlyTheOwnersRow) {
    Account account{String("old@example.com")};
    ASSERT_EQ(AccountManager::GetInstance()->AddAccount(account), E_SUCCESS);
    account.SetUserName(String("new@example.com"));
    EXPECT_EQ(AccountManager::GetInstance()->UpdateAccount(account), E_SUCCESS);
    EXPECT_EQ(List(), (std::vector<Seen>{{account.GetId(), "new@example.com"}}));

    Sim::Device::SetCurrentAppId("x8ab41zq2p.Mail");
    account.SetUserName(String("hijacked@example.com"));
    EXPECT_EQ(AccountManager::GetInstance()->UpdateAccount(account), E_ILLEGAL_ACCESS);
    EXPECT_EQ(AccountManager::GetInstance()->UpdateAccount(Account(String("never@added"))), E_OBJ_NOT_FOUND);
    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    EXPECT_EQ(List(), (std::vector<Seen>{{account.GetId(), "new@example.com"}}));
}

// Which callers may remove the UI program's accounts: only the programs of its package.
TEST_F(AccountStoreTest, OnlyThePackagesProgramsMayRemoveItsAccounts) {
    struct Case {
        const char* callerAppId;
        result expected;
    };
    const Case cases[] = {
        {"q7rm21vx9k.Varnek", E_SUCCESS},
        {"q7rm21vx9k.VarnekService", E_SUCCESS},
        {"x8ab41zq2p.Mail", E_ILLEGAL_ACCESS},
        {"q7rm21vx9kX.Varnek", E_ILLEGAL_ACCESS},  // a package id that only starts the same
        {"q7rm21vx9k", E_ILLEGAL_ACCESS},          // the bare package id is no app of it
        {"", E_INVALID_STATE},                     // a process without app id
    };
    for (const Case& c : cases) {
        Sim::Device::SetCurrentAppId(Sim::kUiAppId);
        const int id = Add("victim@example.com");
        Sim::Device::SetCurrentAppId(c.callerAppId);
        EXPECT_EQ(AccountManager::GetInstance()->RemoveAccount(id), c.expected) << c.callerAppId;
        Sim::Device::SetCurrentAppId(Sim::kUiAppId);
        const bool stillThere = AccountAccessor::GetInstance()->GetAccount(id).GetId() == id;
        EXPECT_EQ(stillThere, c.expected != E_SUCCESS) << c.callerAppId;
    }
}

TEST_F(AccountStoreTest, TheServiceFilesUnderTheUiProgramAndOthersUnderThemselves) {
    Sim::Device::SetCurrentAppId(Sim::kServiceAppId);
    Account fromService{String("svc@example.com")};
    ASSERT_EQ(AccountManager::GetInstance()->AddAccount(fromService), E_SUCCESS);
    EXPECT_EQ(fromService.GetAccountProviderAppId(), String(Sim::kUiAppId));

    Sim::Device::SetCurrentAppId("x8ab41zq2p.Mail");
    Account fromOther{String("mail@example.com")};
    ASSERT_EQ(AccountManager::GetInstance()->AddAccount(fromOther), E_SUCCESS);
    EXPECT_EQ(fromOther.GetAccountProviderAppId(), String("x8ab41zq2p.Mail"));

    EXPECT_EQ(List(), (std::vector<Seen>{{fromService.GetId(), "svc@example.com"}}));
    EXPECT_TRUE(List(Sim::kServiceAppId).empty());

    Sim::Device::SetCurrentAppId("");
    Account orphan{String("orphan@example.com")};
    EXPECT_EQ(AccountManager::GetInstance()->AddAccount(orphan), E_INVALID_STATE);
    EXPECT_EQ(orphan.GetId(), -1);
}

TEST_F(AccountStoreTest, StoreFailuresReachTheCaller) {
    Add("me@example.com");
    Sim::InjectFailure("AccountAccessor::GetAccountsByAccountProviderN", E_SYSTEM);
    EXPECT_EQ(AccountAccessor::GetInstance()->GetAccountsByAccountProviderN(String(Sim::kUiAppId)), nullptr);
    EXPECT_EQ(GetLastResult(), E_SYSTEM);

    Sim::InjectFailure("AccountManager::AddAccount", E_FAILURE);
    Account account{String("x@example.com")};
    EXPECT_EQ(AccountManager::GetInstance()->AddAccount(account), E_FAILURE);
    EXPECT_EQ(account.GetId(), -1);

    // An unreadable store file (a folder in its place): null list with a failure.
    std::filesystem::remove(device.Path("db/accounts.db"));
    std::filesystem::create_directories(device.Path("db/accounts.db/blocked"));
    EXPECT_EQ(AccountAccessor::GetInstance()->GetAccountsByAccountProviderN(String(Sim::kUiAppId)), nullptr);
    EXPECT_TRUE(IsFailed(GetLastResult()));
    EXPECT_TRUE(IsFailed(AccountManager::GetInstance()->AddAccount(account)));
}

// Two processes on one device: each sees the other's accounts, and writes made at the
// same time all land with distinct ids.
TEST_F(AccountStoreTest, TwoProcessesShareOneStore) {
    const int first = Add("ui@example.com");
    constexpr int kEach = 25;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Sim::Device::SetCurrentAppId(Sim::kServiceAppId);
        bool ok = AccountAccessor::GetInstance()->GetAccount(first).GetUserName() == String("ui@example.com");
        for (int i = 0; i < kEach; ++i) {
            Account account{String("child@example.com")};
            ok = AccountManager::GetInstance()->AddAccount(account) == E_SUCCESS && ok;
        }
        ::_exit(ok ? 0 : 1);
    }
    for (int i = 0; i < kEach; ++i) Add("parent@example.com");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<Seen> seen = List();
    ASSERT_EQ(seen.size(), 1u + 2 * kEach);
    std::set<int> ids;
    int children = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ids.insert(seen[i].id);
        if (i > 0) {
            EXPECT_LT(seen[i - 1].id, seen[i].id);
        }
        children += seen[i].name == "child@example.com";
    }
    EXPECT_EQ(ids.size(), seen.size());
    EXPECT_EQ(children, kEach);
}

// An account saved by a process that is killed before it ends is there for the next reader,
// and a store file replaced under a running process (the device made again) is the one it
// uses from then on.
TEST_F(AccountStoreTest, SavesSurviveAKilledWriterAndAReplacedFileIsFollowed) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Account account{String("killed@example.com")};
        if (AccountManager::GetInstance()->AddAccount(account) == E_SUCCESS) ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ((std::vector<Seen>{{1, "killed@example.com"}}), List());
    EXPECT_EQ(2, Add("second@example.com"));

    for (const char* file : {"db/accounts.db", "db/accounts.db-wal", "db/accounts.db-shm"})
        std::filesystem::remove(device.Path(file));
    EXPECT_EQ(1, Add("fresh@example.com"));
    EXPECT_EQ((std::vector<Seen>{{1, "fresh@example.com"}}), List());
}

// Another process of the user puts a link at the store's name: the store is never opened through
// it, so its target keeps its mode and bytes (and a link to nothing creates nothing), and every
// operation fails. Once the link is gone, the store at the name is made and used as ever, readable
// by the owner only.
TEST_F(AccountStoreTest, ALinkAtTheStoresNameIsNeverFollowed) {
    const std::string store = device.Path("db/accounts.db");
    const std::string kept = device.Path("outside/kept.txt"), none = device.Path("outside/none.db");
    std::filesystem::create_directories(device.Path("db"));
    std::filesystem::create_directories(device.Path("outside"));
    std::ofstream(kept) << "kept bytes";
    ASSERT_EQ(0, ::chmod(kept.c_str(), 0644));
    for (const std::string& target : {kept, none}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(0, ::symlink(target.c_str(), store.c_str()));
        std::vector<Sim::AccountRow> rows;
        EXPECT_NE(E_SUCCESS, Sim::AccountStore::ListAll(rows));
        Account account{String("planted@example.com")};
        EXPECT_NE(E_SUCCESS, AccountManager::GetInstance()->AddAccount(account));
        ASSERT_EQ(0, ::unlink(store.c_str()));
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat(kept.c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777);
    std::ifstream in(kept);
    EXPECT_EQ("kept bytes", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    EXPECT_FALSE(std::filesystem::exists(none));

    EXPECT_EQ(1, Add("fresh@example.com"));
    EXPECT_EQ((std::vector<Seen>{{1, "fresh@example.com"}}), List());
    ASSERT_EQ(0, ::lstat(store.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

// The store held by another connection (the whole file, in exclusive locking mode), or by another
// process holding the read-mark locks of its shared memory (which SQLite's own retries meet
// before any busy handler), is waited for as a lock of the device's files that another process
// holds: on the test clock, one bound at most; and a process's lock waits count in one bound
// together: once it has given up on one of the two locks, the other, found held, is tried once
// without waiting. A child process meets them in either order while this process holds both.
struct StoreLockCase {
    const char* name;
    bool storeFirst;
    VarnekTest::HeldLock::Kind storeLock;
};

class StoreLockTest : public AccountStoreTest, public ::testing::WithParamInterface<StoreLockCase> {
protected:
    // What the child saw: the store's answer, whether it took the file lock, the test clock
    // after the first wait and after the second.
    struct Outcome {
        result store = E_SUCCESS;
        bool fileLocked = true;
        std::int64_t clockAfterFirst = -1;
        std::int64_t clockAfterSecond = -1;
    };

    static Outcome MeetBoth(const std::string& lockPath, bool storeFirst) {
        Outcome seen;
        const auto store = [&seen] {
            std::vector<Sim::AccountRow> rows;
            seen.store = Sim::AccountStore::ListAll(rows);
        };
        const auto file = [&seen, &lockPath] {
            const int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
            seen.fileLocked = fd >= 0 && Sim::LockWithin(fd, LOCK_EX, Sim::kLockWaitMs);
            if (fd >= 0) ::close(fd);
        };
        storeFirst ? store() : file();
        seen.clockAfterFirst = Sim::TestClock::NowMs();
        storeFirst ? file() : store();
        seen.clockAfterSecond = Sim::TestClock::NowMs();
        return seen;
    }
};

TEST_P(StoreLockTest, TheStoresLockCountsInTheOneBoundOfALocksWait) {
    const std::string lockPath = device.DataPath() + "JXRegistry.ini.lock";
    const bool readMarks = GetParam().storeLock == VarnekTest::HeldLock::Kind::kWalReadMarks;
    // The store and its shared memory are there, as on a device where the programs have used it.
    if (readMarks) EXPECT_TRUE(List().empty());
    int go[2], answer[2];
    ASSERT_EQ(0, ::pipe2(go, O_CLOEXEC));
    ASSERT_EQ(0, ::pipe2(answer, O_CLOEXEC));
    const pid_t child = ::fork();  // before the holders' threads start
    ASSERT_GE(child, 0);
    if (child == 0) {
        char start = 0;
        if (::read(go[0], &start, 1) != 1) ::_exit(1);
        const Outcome seen = MeetBoth(lockPath, GetParam().storeFirst);
        ::_exit(::write(answer[1], &seen, sizeof seen) == sizeof seen ? 0 : 1);
    }
    ::close(answer[1]);
    Outcome seen;
    {
        // The store's holder moves the clock for the waits, far enough for two bounds; the file's
        // holder only holds.
        VarnekTest::HeldLock store(device.Path(readMarks ? "db/accounts.db-shm" : "db/accounts.db"),
                                   2 * (Sim::kLockWaitMs + VarnekTest::HeldLock::kStepMs), GetParam().storeLock);
        VarnekTest::HeldLock file(lockPath, 0);
        ASSERT_TRUE(store.Held() && file.Held());
        ASSERT_EQ(1, ::write(go[1], "g", 1));
        pollfd p{answer[0], POLLIN, 0};
        ASSERT_EQ(1, ::poll(&p, 1, 60000)) << "the child is still waiting";
        ASSERT_EQ(static_cast<ssize_t>(sizeof seen), ::read(answer[0], &seen, sizeof seen));
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    for (int fd : {go[0], go[1], answer[0]}) ::close(fd);

    EXPECT_EQ(E_SYSTEM, seen.store);
    EXPECT_FALSE(seen.fileLocked);
    EXPECT_GE(seen.clockAfterFirst, Sim::kLockWaitMs) << "the first lock was not waited for on the test clock";
    EXPECT_LT(seen.clockAfterSecond, 2 * Sim::kLockWaitMs) << "the second lock was waited for another bound";
    EXPECT_TRUE(List().empty());  // the store, free again, is read as ever
}

INSTANTIATE_TEST_SUITE_P(
    Locks, StoreLockTest,
    ::testing::Values(StoreLockCase{"StoreThenFileLock", true, VarnekTest::HeldLock::Kind::kDatabase},
                      StoreLockCase{"FileLockThenStore", false, VarnekTest::HeldLock::Kind::kDatabase},
                      StoreLockCase{"ReadMarksThenFileLock", true, VarnekTest::HeldLock::Kind::kWalReadMarks},
                      StoreLockCase{"FileLockThenReadMarks", false, VarnekTest::HeldLock::Kind::kWalReadMarks}),
    [](const ::testing::TestParamInfo<StoreLockCase>& info) { return std::string(info.param.name); });
