// Locks of the device's files held by another process for as long as it likes (here the test,
// with flock, or with a SQLite connection holding the account store): a caller's token request is
// answered all the same, within the platform's bound on the lock once in all, and nothing is half
// written.
#include "StoreRoadTest.h"

#include "HeldLock.h"

#include <Sim/AccountStore.h>
#include <Sim/LockWithin.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Io/Registry.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace VarnekTest { namespace {

struct HeldLockCase {
    const char* name;
    const char* lockFile;  // under the device's root
    HeldLock::Kind kind;
    // The token is served (its new value stored); otherwise the caller hears "Processing
    // Failed" and the registry file stays as it was.
    bool served;
};

class HeldLockRoadTest : public StoreRoadTest, public ::testing::WithParamInterface<HeldLockCase> {
protected:
    std::string RegistryBytes() const {
        std::ifstream in(RegistryPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The service's launch lock, which a caller that must start the service takes: the launch goes
// on without it and the token is served. The registry file's lock, which the service takes for
// each read and write of the file: the service gives up the change and says so, the file stays
// whole. The account store's lock, which the service's start and each of its reads of the store
// meet: the service cannot tell whether the user is signed in and says so as for the registry's;
// the same with the read-mark locks of the store's shared memory held instead (SQLite retries
// them on its own, before any busy handler). Each road waits one bound of the lock in all: the
// clock is moved that far and no further.
TEST_P(HeldLockRoadTest, ATokenRequestIsAnsweredWhileALockIsHeld) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
    const std::string before = RegistryBytes();
    ASSERT_FALSE(before.empty());

    HeldLock lock(device.Path(GetParam().lockFile), Sim::kLockWaitMs + HeldLock::kStepMs, GetParam().kind);
    ASSERT_TRUE(lock.Held());
    const CallAnswer token = AskForToken();
    EXPECT_GT(lock.WaitsSeen(), 0) << "nobody waited for the lock";
    lock.Release();
    ASSERT_TRUE(token.arrived) << "the caller is left waiting";
    if (GetParam().served) {
        EXPECT_EQ(0, token.result) << token.Get("errorMessage");
        EXPECT_TRUE(token.Has("accessToken"));
    } else {
        EXPECT_EQ(1, token.result);
        EXPECT_EQ("Processing Failed", token.Get("errorMessage"));
        EXPECT_EQ(before, RegistryBytes());
    }
    EXPECT_TRUE(WaitAppEnded(Sim::kServiceAppId));
    ExpectTheToken();  // once the lock is free, as ever
}

INSTANTIATE_TEST_SUITE_P(
    Locks, HeldLockRoadTest,
    ::testing::Values(
        HeldLockCase{"ServiceLaunchLock", "run/q7rm21vx9k.VarnekService.lock", HeldLock::Kind::kFileLock, true},
        HeldLockCase{"RegistryLock", "opt/apps/q7rm21vx9k/data/JXRegistry.ini.lock", HeldLock::Kind::kFileLock, false},
        HeldLockCase{"AccountStoreLock", "db/accounts.db", HeldLock::Kind::kDatabase, false},
        HeldLockCase{"AccountStoreReadMarks", "db/accounts.db-shm", HeldLock::Kind::kWalReadMarks, false}),
    [](const ::testing::TestParamInfo<HeldLockCase>& info) { return std::string(info.param.name); });

class HeldStoreRoadTest : public StoreRoadTest {};

// The platform's request for the account screen of the signed-in account while another process
// holds the account store: Varnek cannot read the account's name and refuses the request as one
// for an account that is not its own, once one bound of the lock has passed in all (its start
// and the request meet the store several times), and ends.
TEST_F(HeldStoreRoadTest, AnAccountScreenRequestIsAnsweredWhileTheStoreIsHeld) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));

    HeldLock lock(device.Path("db/accounts.db"), Sim::kLockWaitMs + HeldLock::kStepMs, HeldLock::Kind::kDatabase);
    ASSERT_TRUE(lock.Held());
    const std::string firstAccount = "1";  // of a fresh device (checked below)
    const CallAnswer answer = caller.Call(Sim::kUiAppId, Tizen::App::OPERATION_ACCOUNT_CONFIGURE_UTF8,
                                          {{Tizen::App::DATA_KEY_ACCOUNT_ID_UTF8, firstAccount}}, 30000);
    EXPECT_GT(lock.WaitsSeen(), 0) << "nobody waited for the lock";
    lock.Release();
    ASSERT_TRUE(answer.arrived) << "the caller is left waiting";
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));
    EXPECT_TRUE(WaitAppEnded(Sim::kUiAppId));
    std::vector<Sim::AccountRow> rows;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows));
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(firstAccount, std::to_string(rows[0].id));
}

// The servers sign the user in while another process holds a store of the device (the account
// store, held before Varnek starts; the registry file's lock, taken once the sign-in screen
// shows), so the device cannot store the sign-in: the caller hears "Processing Failed", the user
// is told, nothing of the sign-in stays on the device, and the session the servers opened is
// handed to VarnekService's sign-out, which ends it at the servers (its token and its device
// record) and keeps it on no mark once they have answered.
struct UnstoredCase {
    const char* name;
    const char* lockFile;  // under the device's root
    HeldLock::Kind kind;
    bool beforeTheStart;  // held before Varnek starts, else once the sign-in screen shows
};

class UnstoredSignInTest : public StoreRoadTest, public ::testing::WithParamInterface<UnstoredCase> {};

TEST_P(UnstoredSignInTest, ASignInThatCannotBeStoredLeavesTheServersNoSession) {
    const UnstoredCase& c = GetParam();
    const std::string userId = AddUser();
    {
        std::unique_ptr<HeldLock> pLock;
        if (c.beforeTheStart) pLock.reset(new HeldLock(device.Path(c.lockFile), -1, c.kind));
        AppCaller::SentRequest& request = LaunchSignIn();
        if (!pLock) pLock.reset(new HeldLock(device.Path(c.lockFile), -1, c.kind));
        HeldLock& lock = *pLock;
        ASSERT_TRUE(lock.Held());
        SignInWith(kLoginId, kPassword);
        const CallAnswer answer = AppCaller::Wait(request, 60000);
        ASSERT_TRUE(answer.arrived) << Log(Sim::kUiAppId);
        EXPECT_EQ(1, answer.result);
        EXPECT_EQ("1", answer.Get("resultCode"));
        EXPECT_EQ("Processing Failed", answer.Get("errorMessage"));
        const std::string failed = Text("IDS_QELMAC_POP_PROCESSING_FAILED");
        nlohmann::json screen;
        EXPECT_TRUE(ui.WaitFor([&](const nlohmann::json& s) { return PopupText(s) == failed; }, 30000, &screen))
            << screen.dump(1);
        // The servers opened the session; the service ends it there while the store is still held.
        EXPECT_TRUE(
            ui.WaitFor([&](const nlohmann::json&) { return !servers->Requests("delete-device").empty(); }, 60000))
            << Log(Sim::kUiAppId) << Log(Sim::kServiceAppId);
        EXPECT_TRUE(WaitAppEnded(Sim::kServiceAppId));
        EXPECT_GT(lock.WaitsSeen(), 0) << "nobody waited for the lock";
    }
    ClosePopup();
    EXPECT_TRUE(ui.WaitEnded());

    EXPECT_EQ(std::vector<std::string>(), Accounts());
    EXPECT_EQ("<none>", LoginId());
    EXPECT_FALSE(device.ReplyFileExists("AUTHWITHUSERDEVICE.json"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheSessionEndedAtTheServers(userId));
    // No session stays on the service's mark (an empty one may, for the registry file it
    // could not settle while the store was held).
    std::ifstream mark(device.DataPath() + "SignOutLeft");
    std::stringstream marked;
    marked << mark.rdbuf();
    EXPECT_EQ("", marked.str()) << "a session stayed on the mark";

    // Once the store is free the user signs in as ever.
    ExpectASignInThenTheToken();
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnstoredSignInTest,
    ::testing::Values(UnstoredCase{"AccountStore", "db/accounts.db", HeldLock::Kind::kDatabase, true},
                      UnstoredCase{"RegistryFile", "opt/apps/q7rm21vx9k/data/JXRegistry.ini.lock",
                                   HeldLock::Kind::kFileLock, false}),
    [](const ::testing::TestParamInfo<UnstoredCase>& info) { return std::string(info.param.name); });

// The same with VarnekService not installed, so the session cannot be handed on: the sign-in's
// reply, which holds it, outlives Varnek; once the service is back, the next start of Varnek hands
// the session to its sign-out, which ends it at the servers.
TEST_F(HeldStoreRoadTest, AnUnstoredSignInsSessionWaitsForTheServiceInItsReply) {
    const std::string userId = AddUser();
    const std::string packages = device.Path("packages.ini");
    std::stringstream installed;
    installed << std::ifstream(packages).rdbuf();
    {
        Tizen::Io::Registry table;
        ASSERT_EQ(E_SUCCESS, table.Construct(Tizen::Base::String(packages.c_str()), "a+"));
        ASSERT_EQ(E_SUCCESS, table.RemoveSection(L"q7rm21vx9k.VarnekService"));
        ASSERT_EQ(E_SUCCESS, table.Flush());
    }
    {
        HeldLock lock(device.Path("db/accounts.db"), -1, HeldLock::Kind::kDatabase);
        ASSERT_TRUE(lock.Held());
        AppCaller::SentRequest& request = LaunchSignIn();
        SignInWith(kLoginId, kPassword);
        const CallAnswer answer = AppCaller::Wait(request, 60000);
        ASSERT_TRUE(answer.arrived) << Log(Sim::kUiAppId);
        EXPECT_EQ("Processing Failed", answer.Get("errorMessage"));
        const std::string failed = Text("IDS_QELMAC_POP_PROCESSING_FAILED");
        EXPECT_TRUE(ui.WaitFor([&](const nlohmann::json& s) { return PopupText(s) == failed; }));
    }
    ClosePopup();
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_TRUE(device.ReplyFileExists("AUTHWITHUSERDEVICE.json")) << Log(Sim::kUiAppId);
    EXPECT_EQ(1u, servers->Store().Devices(userId).size());

    std::ofstream(packages, std::ios::binary | std::ios::trunc) << installed.str();
    AppCaller::SentRequest& again = LaunchSignIn();
    ASSERT_TRUE(ui.WaitFor([&](const nlohmann::json&) { return !servers->Requests("delete-device").empty(); }))
        << Log(Sim::kUiAppId) << Log(Sim::kServiceAppId);
    ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
    EXPECT_TRUE(servers->Store().Devices(userId).empty());
    EXPECT_FALSE(device.ReplyFileExists("AUTHWITHUSERDEVICE.json"));
    EXPECT_EQ(0, SignInOnTheScreen(again).result);
    ExpectTheToken();
}

}}  // namespace VarnekTest
