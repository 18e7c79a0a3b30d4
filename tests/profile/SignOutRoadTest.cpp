// The account-detail front page and the whole sign-out road through the real programs:
// the user taps the header's sign-out button; Varnek removes the platform account and
// hands the sign-out to VarnekService, which signs out at the server, removes the
// registry file and tells the running programs "SignOut".
#include "FailureRule.h"
#include "FilesNaming.h"
#include "HeldLock.h"
#include "ProfileHarness.h"
#include "WireByHand.h"

#include "CVKAccountDetailFrontForm.h"

#include <Sim/AccountStore.h>
#include <Sim/Launcher.h>
#include <Sim/LockWithin.h>
#include <Sim/Notifications.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Ui/UiTypes.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace VarnekTest { namespace {

using nlohmann::json;

class SignOutRoadTest : public ProfileHarness {
protected:
    // The servers' last two requests are the sign-out's, and they ended the session.
    void ExpectTheServersSignedOut() {
        std::vector<std::string> kinds;
        for (const auto& r : servers.Requests()) kinds.push_back(r.kind);
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_EQ("deauthenticate", kinds[kinds.size() - 2]);
        EXPECT_EQ("delete-device", kinds.back());
        EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    }
};

TEST_F(SignOutRoadTest, SignOutFromTheFrontPageEndsTheSignInEverywhere) {
    SignIn(DefaultUser());
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    json screen = Screen();
    EXPECT_EQ(kLoginId, FieldOf(screen, "LabelEmailId", "text"));
    EXPECT_EQ("Tizen", FieldOf(screen, "LabelTitle", "text"));

    ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    // The calling application hears that the sign-out was done.
    const AppAnswer signedOut = WaitAnswer();
    ASSERT_TRUE(signedOut.arrived);
    EXPECT_EQ(0, signedOut.result);
    EXPECT_EQ("0", signedOut.Get("resultCode"));

    // Another program hears of it.
    EXPECT_EQ((std::vector<std::string>{"SignOut"}), Broadcasts(1));
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    ExpectTheServersSignedOut();
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
    // The service was asked by the UI program itself.
    EXPECT_NE(std::string::npos, ProgramLog(kServiceApp).find("sign out operation"));

    // A later token request finds nobody signed in.
    Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8, {{"client_id", "c7client1"}, {"client_secret", "s3cret"}});
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("Varnek does not exist", answer.Get("errorMessage"));
}

// The registry file's lock held by another process for as long as it likes: the sign-out from
// the front page waits for it one bound in all, across both programs (the test clock moves that
// far and no further), and the servers are told all the same; the platform account is gone, the
// screen says that the sign-out failed and the calling application hears that it was not done;
// the popup's button ends the program. The file stays whole as it was and no longer counts as a
// sign-in, so a caller hears that nobody is signed in (a road of its own, one bound again). Once
// the lock is free, the service's next start removes the file.
TEST_F(SignOutRoadTest, SignOutWithTheRegistryLockHeldIsNotHeldByIt) {
    SignIn(DefaultUser());
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    const auto registryBytes = [this] {
        std::ifstream in(device.DataPath() + "JXRegistry.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = registryBytes();
    ASSERT_FALSE(before.empty());
    const std::string lockPath = device.DataPath() + "JXRegistry.ini.lock";
    auto lock = std::make_unique<HeldLock>(lockPath, Sim::kLockWaitMs + HeldLock::kStepMs);
    ASSERT_TRUE(lock->Held());

    ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << ProgramLog(kUiApp);
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    EXPECT_GT(lock->WaitsSeen(), 0) << "nobody waited for the lock";
    const AppAnswer signedOut = WaitAnswer();
    ASSERT_TRUE(signedOut.arrived);
    EXPECT_EQ(1, signedOut.result);
    EXPECT_EQ("1", signedOut.Get("resultCode"));
    EXPECT_EQ("Processing Failed", signedOut.Get("errorMessage"));
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_EQ(before, registryBytes());
    ExpectTheServersSignedOut();

    for (const bool held : {true, false}) {
        // Each request is a road of its own, with its own bound.
        lock.reset();
        if (held) {
            lock = std::make_unique<HeldLock>(lockPath, Sim::kLockWaitMs + HeldLock::kStepMs);
            ASSERT_TRUE(lock->Held());
        }
        Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8, {{"client_id", "c7client1"}, {"client_secret", "s3cret"}});
        const AppAnswer answer = WaitAnswer();
        ASSERT_TRUE(answer.arrived) << (held ? "lock held" : "lock free");
        EXPECT_EQ(1, answer.result);
        EXPECT_EQ("Varnek does not exist", answer.Get("errorMessage"));
        ASSERT_TRUE(WaitProgramEnded(kServiceApp));
        EXPECT_EQ(held, RegistryExists());
    }
    EXPECT_EQ((std::vector<std::string>{"SignOut"}), Broadcasts(1));
}

// VarnekService ends without answering while the servers have not answered its sign-out yet
// (killed): the calling application hears that the sign-out was not done, the screen says that
// it failed, and its button ends Varnek.
TEST_F(SignOutRoadTest, AServiceThatEndsWithoutAnsweringIsNotReportedAsDone) {
    ASSERT_NO_FATAL_FAILURE(TapSignOutWithTheServersHeld());
    // The service's process: the one listening at its socket.
    const pid_t service = WireByHand::ListenerPid(device.Path("run/q7rm21vx9k.VarnekService.sock"));
    ASSERT_GT(service, 0);
    ASSERT_EQ(0, ::kill(service, SIGKILL));

    const AppAnswer signedOut = WaitAnswer();
    ASSERT_TRUE(signedOut.arrived);
    EXPECT_EQ(1, signedOut.result);
    EXPECT_EQ("1", signedOut.Get("resultCode"));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << LastScreen().dump(1);
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    servers.ReleaseDelayed();
}

// What a sign-out leaves: until then only the registry file names the user in the data folder
// (the replies the servers sent about the user, the service's "Result.xml" of its account check
// and Varnek's "TnCMandatory.xml" of the account list's, both with the user id in clear, went as
// soon as they were read); after it, no file there names the user.
enum class SignOutRoad {
    SignOutButton,       // the header's sign-out button: Varnek hands the sign-out to VarnekService
    DeactivatedAccount,  // the list finds the account deactivated: Varnek signs the device out itself
};

class WhatSignOutLeavesTest : public SignOutRoadTest, public ::testing::WithParamInterface<SignOutRoad> {
protected:
    std::vector<std::string> FilesNamingTheUser() const {
        std::string lower = kLoginId;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return FilesNaming(device.DataPath(), {userId, kLoginId, lower});
    }
    // From the account's front page.
    void SignOut(SignOutRoad road) {
        if (road == SignOutRoad::SignOutButton) {
            ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
            ASSERT_TRUE(WaitProgramEnded(kUiApp));
            ASSERT_TRUE(WaitProgramEnded(kServiceApp));
            return;
        }
        // The user opens the list again; closing the popup signs the device out.
        Fail("checklist", 400, "USR_3113", "Deactivated");
        ASSERT_TRUE(Tap("LabelEmailId"));
        // The deactivated popup, not the waiting popup that stands before it.
        ASSERT_TRUE(WaitPopup(Text(
            "IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT")))
            << LastScreen().dump(1);
        ASSERT_TRUE(Tap("Normal_Button"));
        ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    }
};

TEST_P(WhatSignOutLeavesTest, NoFileOfTheDataFolderNamesTheUser) {
    SignIn(DefaultUser());
    // Another application asks for its token twice: the second time the service only checks
    // the account, with the token it stored the first time.
    for (int i = 0; i < 2; ++i) {
        Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8, {{"client_id", "c7client1"}, {"client_secret", "s3cret"}});
        const AppAnswer answer = WaitAnswer(30000);
        ASSERT_TRUE(answer.arrived);
        ASSERT_EQ(0, answer.result) << answer.Get("errorMessage");
        ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    }
    // The user opens the account: its card, the list (checked at the servers), back to the card.
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    ASSERT_TRUE(Tap("LabelEmailId"));
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    ASSERT_TRUE(WaitRequests("checklist", 3));
    SettledScreen();
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
    EXPECT_EQ(std::vector<std::string>{"JXRegistry.ini"}, FilesNamingTheUser());

    SignOut(GetParam());
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_EQ(std::vector<std::string>(), FilesNamingTheUser());
}

// The terms notification that another application's token request had Varnek post stays in
// the tray until the sign-out, and its key file (the application's client pair, in clear) in
// the data folder; after it neither is there.
TEST_P(WhatSignOutLeavesTest, NoNotificationOfVarnekNorItsKeyStays) {
    Servers::UserRecord user = DefaultUser();
    user.tncAccepted = false;
    SignIn(user);
    Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8,
         {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}});
    ASSERT_TRUE(WaitAnswer(30000).arrived);
    ASSERT_TRUE(WaitProgramEnded(kUiApp));
    ASSERT_TRUE(WaitProgramEnded(kServiceApp));
    const auto varnekNotifications = [] {
        std::vector<Sim::NotificationRecord> posted;
        EXPECT_EQ(E_SUCCESS, Sim::Notifications::List(posted));
        return std::count_if(posted.begin(), posted.end(), [](const auto& n) { return n.appId == kUiApp; });
    };
    const auto keyFiles = [this] {
        std::error_code ec;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(device.DataPath() + "NotificationKeys", ec))
            names.push_back(entry.path().filename().string());
        return names;
    };
    ASSERT_EQ(1, varnekNotifications());
    ASSERT_EQ(1u, keyFiles().size());
    // The user accepts the terms elsewhere; the account screens then open without them.
    user = *servers.Store().FindUserById(userId);
    user.tncAccepted = true;
    ASSERT_TRUE(servers.Store().UpdateUser(user));

    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    SignOut(GetParam());
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, varnekNotifications());
    EXPECT_EQ(std::vector<std::string>(), keyFiles());
}

// Another application of the device made the keys' folder a link to a folder of its own: the
// sign-out removes no file of it.
TEST_P(WhatSignOutLeavesTest, NothingOfALinkedKeysFolderGoes) {
    namespace fs = std::filesystem;
    SignIn(DefaultUser());
    const std::string target = device.Path("elsewhere");
    ASSERT_TRUE(fs::create_directories(target));
    const std::vector<std::string> files = {"one", "two"};
    for (const std::string& name : files) std::ofstream(target + "/" + name) << name;
    fs::create_directory_symlink(target, device.DataPath() + "NotificationKeys");

    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    SignOut(GetParam());
    EXPECT_FALSE(RegistryExists());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(target)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(files, left);
}

INSTANTIATE_TEST_SUITE_P(Roads, WhatSignOutLeavesTest,
                         ::testing::Values(SignOutRoad::SignOutButton, SignOutRoad::DeactivatedAccount),
                         [](const ::testing::TestParamInfo<SignOutRoad>& info) {
                             return info.param == SignOutRoad::SignOutButton ? std::string("SignOutButton")
                                                                             : std::string("DeactivatedAccount");
                         });

// VarnekService gone from the device, or installed but not startable.
class SignOutWithoutServiceTest : public SignOutRoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SignOutWithoutServiceTest, NothingIsRemovedAndTheProgramGoesOn) {
    const bool installedButBroken = GetParam();
    SignIn(DefaultUser());
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
    {
        Tizen::Io::Registry packages;
        ASSERT_EQ(E_SUCCESS, packages.Construct(Tizen::Base::String(device.Path("packages.ini").c_str()), "a+"));
        if (installedButBroken) {
            ASSERT_EQ(E_SUCCESS, packages.SetValue(Tizen::Base::String(kServiceApp), L"executable",
                                                   Tizen::Base::String(device.Path("no-such-program").c_str())));
        } else {
            ASSERT_EQ(E_SUCCESS, packages.RemoveSection(Tizen::Base::String(kServiceApp)));
        }
        ASSERT_EQ(E_SUCCESS, packages.Flush());
    }
    ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << LastScreen().dump(1);
    EXPECT_TRUE(Sim::IsAppRunning(kUiApp));
    EXPECT_EQ("ACCOUNTDETAILFRONTSCENE", LastScreen()["scene"]);
    // The device stays signed in as a whole: registry file and platform account.
    EXPECT_TRUE(RegistryExists());
    std::vector<Sim::AccountRow> rows;
    Sim::AccountStore::ListByProvider(kUiApp, rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(kLoginId, rows[0].userName);
    EXPECT_FALSE(WaitAnswer(0).arrived) << "the caller is not answered on this road";
    EXPECT_TRUE(Broadcasts(1, 0).empty());
    EXPECT_TRUE(servers.Requests("deauthenticate").empty());
    // Nothing was removed for the hand-over, installed or not; the log says which failed.
    const std::string log = ProgramLog(kUiApp);
    EXPECT_EQ(installedButBroken, log.find("Fail to LaunchAppControl") != std::string::npos) << log;
    EXPECT_EQ(!installedButBroken, log.find("VarnekService cannot be launched") != std::string::npos);
    // The popup closes and the page stays usable.
    ASSERT_TRUE(Tap("Normal_Button"));
    EXPECT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));
    ASSERT_TRUE(Tap("LabelEmailId"));
    EXPECT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
}

INSTANTIATE_TEST_SUITE_P(Service, SignOutWithoutServiceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InstalledButNotStartable") : std::string("NotInstalled");
                         });

}}  // namespace VarnekTest
