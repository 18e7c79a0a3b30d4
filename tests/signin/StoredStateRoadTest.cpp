// The signed-in state kept in two stores, the registry file and the platform account, on the
// roads that put them to the test: Varnek ended (as by kill -9) between the writes of a sign-in,
// a damaged registry file beside a platform account, and a second sign-in on a signed-in device.
// Whatever happened, the next start of Varnek leaves both stores telling the same story and no
// token reply in the data folder, callers get a token or "Varnek does not exist" accordingly, and
// a sign-in leaves exactly one platform account.
#include "FilesNaming.h"
#include "StoppedProcess.h"
#include "StoreRoadTest.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Ui/UiTypes.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace VarnekTest { namespace {

class StoredStateTest : public StoreRoadTest {
protected:
    void TearDown() override {
        ::unsetenv("VARNEK_STOP_AT");
        StoreRoadTest::TearDown();
    }

    bool TokenReplyLeft() const {
        return device.ReplyFileExists("Authentication.json") || device.ReplyFileExists("AUTHWITHUSERDEVICE.json");
    }

    // The process of Varnek that stopped itself at the pause point (its log line names it);
    // -1 when none did within 20 s (the limit only bounds a failure).
    pid_t PausedAt(const std::string& point) const {
        const std::string line = "[VKApp][VKSP] pause point " + point + ": the program stops here";
        for (int waited = 0; waited < 2000; ++waited) {
            std::istringstream log(Log(Sim::kUiAppId));
            for (std::string text; std::getline(log, text);) {
                if (text.find(line) == std::string::npos) continue;
                // "<time> <pid> <level> ...": the second field.
                std::istringstream fields(text);
                std::string time;
                long pid = -1;
                if (fields >> time >> pid && WaitStopped(static_cast<pid_t>(pid))) return static_cast<pid_t>(pid);
                return -1;
            }
            ::usleep(10000);
        }
        return -1;
    }
};

// Until the process of Varnek that ended itself at the stop point has ended whole (gone, or a
// zombie: its files, and the locks on them, closed), so that the next start does not meet the
// lock of its reply folder; false when it did not within 20 s (the limit only bounds a failure).
bool EndedWhole(const std::string& log, const std::string& point) {
    const std::string line = "[VKApp][VKSP] stop point " + point + ": the program ends here";
    std::istringstream lines(log);
    for (std::string text; std::getline(lines, text);) {
        if (text.find(line) == std::string::npos) continue;
        std::istringstream fields(text);
        std::string time;
        long pid = -1;
        if (!(fields >> time >> pid)) return false;
        for (int waited = 0; waited < 20000; ++waited) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string state;
            if (!std::getline(stat, state)) return true;
            const std::size_t close = state.rfind(')');
            if (close != std::string::npos && state.size() > close + 2 &&
                (state[close + 2] == 'Z' || state[close + 2] == 'X'))
                return true;
            ::usleep(1000);
        }
        return false;
    }
    return false;
}

// Varnek is ended at a point between the servers' answer to a sign-in and its stores: as the
// reply's first bytes are written, once it is read, between the two stores, just after the reply
// is removed, and with both stores written. Until it starts again callers hear what the stores
// say together; its next start settles them (a platform account whose sign-in did not reach the
// registry file is removed) and removes the token reply it did not read. The session the servers
// opened for a sign-in that did not reach both stores is ended at the servers too (its token and
// its device record); one the device holds stays.
struct StopCase {
    const char* name;
    const char* point;
    bool signedIn;  // the sign-in had reached both stores
};

class SignInStopTest : public StoredStateTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SignInStopTest, TheNextStartLeavesBothStoresAndTheServersAgreed) {
    const StopCase& c = GetParam();
    const std::string userId = AddUser();
    ::setenv("VARNEK_STOP_AT", c.point, 1);
    LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    ASSERT_TRUE(ui.WaitEnded(30000));
    ::unsetenv("VARNEK_STOP_AT");
    ASSERT_NE(std::string::npos, Log(Sim::kUiAppId).find(std::string("stop point ") + c.point));
    ASSERT_TRUE(EndedWhole(Log(Sim::kUiAppId), c.point));
    ASSERT_EQ(1u, servers->Store().Devices(userId).size());  // the servers signed the device in

    const CallAnswer before = AskForToken();
    EXPECT_EQ(c.signedIn ? 0 : 1, before.result);
    if (!c.signedIn) {
        EXPECT_EQ("Varnek does not exist", before.Get("errorMessage"));
    }

    // The user opens the sign-in again: Varnek's start settles the stores.
    AppCaller::SentRequest& again = LaunchSignIn();
    EXPECT_FALSE(TokenReplyLeft());
    if (c.signedIn) {
        EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
        EXPECT_EQ(kLoginId, LoginId());
        EXPECT_EQ(std::string::npos, Log(Sim::kUiAppId).find("a sign-in not stored by an earlier run"));
        EXPECT_EQ(1u, servers->Store().Devices(userId).size());
    } else {
        EXPECT_EQ(std::vector<std::string>(), Accounts());
        EXPECT_EQ("<none>", LoginId());
        // VarnekService signs the session out at the servers.
        ASSERT_TRUE(ui.WaitFor([&](const nlohmann::json&) { return !servers->Requests("delete-device").empty(); }))
            << Log(Sim::kUiAppId) << Log(Sim::kServiceAppId);
        ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
        ASSERT_NO_FATAL_FAILURE(ExpectTheSessionEndedAtTheServers(userId));
    }
    // And signs in: one account, and the token is served.
    EXPECT_EQ(0, SignInOnTheScreen(again).result);
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    const CallAnswer token = AskForToken();
    EXPECT_EQ(0, token.result) << token.Get("errorMessage");
    EXPECT_TRUE(token.Has("accessToken"));
}

INSTANTIATE_TEST_SUITE_P(Points, SignInStopTest,
                         ::testing::Values(StopCase{"ReplyWritten", "ReplyWritten:AUTHWITHUSERDEVICE.json", false},
                                           StopCase{"ReplyReceived", "SignInReplyReceived", false},
                                           StopCase{"BetweenStores", "SignInBetweenStores", false},
                                           StopCase{"ReplyRemoved", "SignInReplyRemoved", true},
                                           StopCase{"StoresWritten", "SignInStoresWritten", true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// Another program removes the signed-in state while Varnek's start, which has found both stores
// holding it, is held up (VarnekService does so for an account the servers deactivated, as it
// launches Varnek for the popup that says so): the start brings no platform account back, the
// request it was launched for shows the sign-in, and a sign-in leaves one account.
TEST_F(StoredStateTest, AStartBringsBackNoAccountRemovedWhileItRan) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    std::vector<Sim::AccountRow> rows;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows));
    ASSERT_EQ(1u, rows.size());

    ::setenv("VARNEK_STOP_AT", "StartFoundBothStores", 1);
    // The other program (a thread of the test) waits for the start to be held up, removes the
    // state and lets the start go on, whether the request's sender is still waiting for Varnek to
    // take the request then (it may take it after the pause point) or not.
    pid_t paused = -1;
    result removed = E_FAILURE;
    int unlinked = -1;
    std::thread other([&] {
        paused = PausedAt("StartFoundBothStores");
        if (paused <= 0) return;
        removed = Sim::AccountStore::Remove(rows[0].id, Sim::kUiAppId);
        unlinked = ::unlink(RegistryPath().c_str());
        ::kill(paused, SIGCONT);
    });
    // Sent as Launch does, without waiting for a program that is held up to serve its UI driver.
    AppCaller::SentRequest& request =
        caller.Send(Sim::kUiAppId, OperationView(), {{"client_id", kClientId}, {"client_secret", kClientSecret}});
    other.join();
    ::unsetenv("VARNEK_STOP_AT");
    ASSERT_GT(paused, 0) << Log(Sim::kUiAppId);
    ASSERT_EQ(E_SUCCESS, removed);
    ASSERT_EQ(0, unlinked);

    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE")) << ui.Screen().dump(1) << Log(Sim::kUiAppId);
    EXPECT_EQ(std::vector<std::string>(), Accounts());
    EXPECT_EQ("<none>", LoginId());
    EXPECT_EQ(0, SignInOnTheScreen(request).result);
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
}

// A registry file that cannot be read beside the platform account: callers are told nobody is
// signed in (not sent to Varnek, which would refuse with "Varnek already exist"), the next start
// of Varnek takes the device for signed out, and the sign-in takes it back with one account.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

class DamagedRegistryTest : public StoredStateTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRegistryTest, TakenForSignedOutUntilTheUserSignsInAgain) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    ASSERT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    GetParam().damage(RegistryPath());

    const CallAnswer refused = AskForToken();
    EXPECT_EQ(1, refused.result);
    EXPECT_EQ("Varnek does not exist", refused.Get("errorMessage"));
    EXPECT_NE(std::string::npos, Log(Sim::kServiceAppId).find("signed-in state unreadable: taken for signed out"));

    AppCaller::SentRequest& request = LaunchSignIn();
    EXPECT_EQ(std::vector<std::string>(), Accounts());
    EXPECT_NE(std::string::npos, Log(Sim::kUiAppId).find("signed-in state unreadable: taken for signed out"));
    EXPECT_EQ(0, SignInOnTheScreen(request).result);
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    const CallAnswer token = AskForToken();
    EXPECT_EQ(0, token.result) << token.Get("errorMessage");
    EXPECT_TRUE(token.Has("accessToken"));
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedRegistryTest,
                         ::testing::Values(DamageCase{"Garbage",
                                                      [](const std::string& path) {
                                                          static const char kNoise[] = "\x8f\x01=\xfe[[\n\x00\x17;;";
                                                          std::ofstream(path, std::ios::binary | std::ios::trunc)
                                                              << std::string(kNoise, sizeof kNoise - 1);
                                                      }},
                                           DamageCase{"Empty",
                                                      [](const std::string& path) {
                                                          std::ofstream(path, std::ios::binary | std::ios::trunc);
                                                      }},
                                           // The login id's bytes are no UTF-8 text: the value cannot be read.
                                           DamageCase{"UnreadableLoginId",
                                                      [](const std::string& path) {
                                                          std::ofstream(path, std::ios::binary | std::ios::trunc)
                                                              << "[UserInfo]\nloginId=ann\xff\xfe@example.com\n";
                                                      }}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Something planted at the registry file's name that is no registry file to read (a FIFO, a link
// to a device or to the registry file itself, a folder, a file larger than any registry) is a store
// that cannot be read: a token request, and the platform's request for the account's settings, are
// answered at once with a failure that says so and does not send the caller to sign the user in,
// Varnek's start removes nothing, and once the file is back the token is served again.
struct PlantCase {
    const char* name;
    std::function<void(const std::string& path)> plant;
};

class PlantedRegistryTest : public StoredStateTest, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantedRegistryTest, IsAStoreThatCannotBeReadAndNothingIsRemoved) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    const std::string saved = RegistryPath() + ".saved";
    ASSERT_EQ(0, ::rename(RegistryPath().c_str(), saved.c_str()));
    GetParam().plant(RegistryPath());

    const CallAnswer refused = AskForToken();
    ASSERT_TRUE(refused.arrived);
    EXPECT_EQ(1, refused.result);
    EXPECT_EQ("Processing Failed", refused.Get("errorMessage"));
    std::vector<Sim::AccountRow> rows;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows));
    ASSERT_EQ(1u, rows.size());
    const std::string accountId = std::to_string(rows[0].id);
    const CallAnswer settings = caller.Call(Sim::kUiAppId, Tizen::App::OPERATION_ACCOUNT_CONFIGURE_UTF8,
                                            {{Tizen::App::DATA_KEY_ACCOUNT_ID_UTF8, accountId}}, 30000);
    ASSERT_TRUE(settings.arrived);
    EXPECT_EQ(1, settings.result);
    EXPECT_EQ("Processing Failed", settings.Get("errorMessage"));
    EXPECT_TRUE(WaitAppEnded(Sim::kUiAppId));

    // The user opens Varnek (another application's sign-in request) and leaves it again.
    AppCaller::SentRequest& request = LaunchSignIn();
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    ASSERT_TRUE(ui.Back());
    EXPECT_TRUE(AppCaller::Wait(request).arrived);
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    struct stat st {};
    EXPECT_EQ(0, ::lstat(RegistryPath().c_str(), &st));  // what was planted is still there
    EXPECT_NE(std::string::npos, Log(Sim::kUiAppId).find("registry file unreadable: signed-in state left as it is"));

    ASSERT_TRUE(std::filesystem::remove(RegistryPath()));
    ASSERT_EQ(0, ::rename(saved.c_str(), RegistryPath().c_str()));
    ExpectTheToken();
}

INSTANTIATE_TEST_SUITE_P(
    Plant, PlantedRegistryTest,
    ::testing::Values(
        PlantCase{"Fifo", [](const std::string& path) { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)); }},
        PlantCase{"LinkToDevZero", [](const std::string& path) { ASSERT_EQ(0, ::symlink("/dev/zero", path.c_str())); }},
        PlantCase{"LinkToTheRegistryFile",
                  [](const std::string& path) { ASSERT_EQ(0, ::symlink((path + ".saved").c_str(), path.c_str())); }},
        PlantCase{"Folder", [](const std::string& path) { ASSERT_EQ(0, ::mkdir(path.c_str(), 0700)); }},
        PlantCase{"OverTheSizeLimit",
                  [](const std::string& path) {
                      std::ofstream(path, std::ios::binary) << "[UserInfo]\nloginId=" << VarnekUiTest::kLoginId << "\n";
                      ASSERT_EQ(0, ::truncate(path.c_str(), (off_t(64) << 20) + 1));  // sparse
                  }}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// Links planted at the lock files the programs and the launcher take (the registry's in the data
// folder, the service's launch lock in run/) are not followed: their targets are not created, and
// the token is served all the same.
TEST_F(StoredStateTest, PlantedLockLinksAreNotFollowed) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
    const std::string registryLockTarget = device.Path("planted-registry-lock");
    const std::string launchLockTarget = device.Path("planted-launch-lock");
    ::unlink((RegistryPath() + ".lock").c_str());
    ASSERT_EQ(0, ::symlink(registryLockTarget.c_str(), (RegistryPath() + ".lock").c_str()));
    const std::string launchLock = device.Path(std::string("run/") + Sim::kServiceAppId + ".lock");
    ::unlink(launchLock.c_str());
    ASSERT_EQ(0, ::symlink(launchLockTarget.c_str(), launchLock.c_str()));

    ExpectTheToken();
    struct stat st {};
    EXPECT_NE(0, ::lstat(registryLockTarget.c_str(), &st));
    EXPECT_NE(0, ::lstat(launchLockTarget.c_str(), &st));
}

// Signing in again on a signed-in device (another application's sign-in request) updates the
// platform account instead of adding a second one.
TEST_F(StoredStateTest, ASecondSignInKeepsOneAccount) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    ASSERT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    ExpectASignInThenTheToken();
}

// Replies about a user left in the data folder with nobody signed in (by a sign-out of an earlier
// version, which kept them, or a run ended in the middle of one): the next start of Varnek removes
// every reply that names the user, and the replies that name nobody with them (no reply outlives
// the run that read it).
TEST_F(StoredStateTest, AStartWithNobodySignedInRemovesTheRepliesThatNameAUser) {
    const std::string userId = "u7left9behind";
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    const std::string checklist =
        head + "<TncMandatoryResultVO><userID>" + userId +
        "</userID><userCountryCode>GBR</userCountryCode><mobileCountryCode>234"
        "</mobileCountryCode><requireTncAccepted>N</requireTncAccepted></TncMandatoryResultVO>";
    const std::map<std::string, std::string> left = {
        {"TnCMandatory.xml", checklist},
        {"Result.xml", checklist},
        {"UserInfo.xml", head + "<UserVO><userID>" + userId + "</userID><loginID>" + kLoginId +
                             "</loginID><givenName>Ann</givenName></UserVO>"},
        {"SignUPDevice.xml", head + "<string>" + userId + "</string>"},
        {"CheckEmailDuplication.xml", head + "<string>" + userId + "</string>"},
        {"CountryList.xml", head + "<countryList><country><countryName>United Kingdom</countryName>"
                                   "<mobileCountryCode>234</mobileCountryCode></country></countryList>"}};
    for (const auto& [name, content] : left) {
        std::ofstream(device.DataPath() + name, std::ios::binary) << content;
    }
    ASSERT_EQ(5u, FilesNaming(device.DataPath(), {userId, kLoginId}).size());

    LaunchSignIn();
    EXPECT_EQ(std::vector<std::string>(), FilesNaming(device.DataPath(), {userId, kLoginId}));
    EXPECT_FALSE(device.ReplyFileExists("CountryList.xml"));
}

}}  // namespace VarnekTest
