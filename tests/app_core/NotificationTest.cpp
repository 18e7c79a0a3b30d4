// Notifications: VarnekService asks the real program for one (view request with
// "check_notification" and "notification_case"); the program posts it with launch
// data that names only the case and a one-time key, answers and ends. Opening the
// notification starts the program again with that data; the first scene follows
// the case. Requests from anyone but VarnekService, forged or reused launch data
// and the unlabelled NOTICASE1 are refused. The sign-in-again notification follows
// the signed-out message after a three-second pause on the program's clock.
#include "VarnekProcessTest.h"

#include "CVKFormFactory.h"
#include "CVKNotificationLaunchData.h"
#include "SmallFileSystem.h"

#include <Sim/AccountStore.h>

#include <Sim/EventLoop.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <sys/stat.h>

namespace VarnekTest { namespace {

using Map = std::map<std::string, std::string>;
using nlohmann::json;
using Tizen::Base::String;

const char* const kClientId = "c7client1";
const char* const kClientSecret = "0123456789ABCDEF0123456789ABCDEF";

Map NotificationRequest(const std::string& notificationCase) {
    return {{"client_id", kClientId},
            {"client_secret", kClientSecret},
            {"check_notification", "notification"},
            {"notification_case", notificationCase},
            {"noti_mcc", "234"},
            {"noti_loginid", "someone.else@example.com"},
            {"noti_userid", "forged-user"},
            {"noti_accesstoken", "forged-token"}};
}

class NotificationTest : public VarnekProcessTest {
protected:
    void SetUp() override {
        VarnekProcessTest::SetUp();
        if (HasFatalFailure()) return;
        InstallSelfAs(kService);
        SignInOnDevice();
    }

    // The service's request for notificationCase: the answer, once the program ended.
    Answer AskForNotification(const std::string& notificationCase) {
        const Answer answer = Call(View(), NotificationRequest(notificationCase), kService);
        EXPECT_TRUE(WaitEnded());
        return answer;
    }

    // Opens the notification as the user would; the program starts with its launch data.
    void Open(const nlohmann::json& notification) {
        int exitCode = -1;
        Tool("open-notification " + std::to_string(notification["id"].get<long long>()), &exitCode);
        ASSERT_EQ(0, exitCode);
    }

    // What the program keeps under its unused keys (one file each).
    std::string KeyFiles(std::size_t* pCount = nullptr) const {
        std::string all;
        std::size_t count = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(device.DataPath() + "NotificationKeys", ec)) {
            std::ifstream in(entry.path());
            all += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ++count;
            EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                      std::filesystem::status(entry.path()).permissions());
        }
        if (pCount != nullptr) *pCount = count;
        return all;
    }
};

struct PostCase {
    const char* name;
    const char* notificationCase;
    const char* message;
};

class PostedNotificationTest : public NotificationTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(PostedNotificationTest, PostedWithCaseAndOneTimeKeyThenAnswered) {
    const PostCase& c = GetParam();
    const Answer answer = AskForNotification(c.notificationCase);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((Map{{"resultCode", "0"}}), answer.map);
    const auto posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(c.message, posted[0]["message"].get<std::string>());
    EXPECT_EQ(1, posted[0]["badge"].get<int>());
    const std::string launchData = posted[0]["launch_arguments"].get<std::string>();
    EXPECT_TRUE(std::regex_match(
        launchData, std::regex(std::string("NOTICASE2;noticase:") + c.notificationCase + ";KEY:[0-9a-f]{32}")))
        << launchData;
    // The client pair stays in the program's data folder, tokens and ids nowhere.
    std::size_t count = 0;
    const std::string keys = KeyFiles(&count);
    EXPECT_EQ(1u, count);
    EXPECT_NE(std::string::npos, keys.find(std::string("\n") + kClientSecret + "\n")) << keys;
    EXPECT_EQ(std::string::npos, keys.find("forged")) << keys;
    EXPECT_EQ(std::string::npos, keys.find("someone.else")) << keys;
    EXPECT_TRUE(LogHas("[service_category : 10]"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostedNotificationTest,
    ::testing::Values(
        PostCase{"Terms", "noti_tnc",
                 "Terms and conditions have been updated. Read and agree to them in order to continue with Varnek "
                 "services."},
        PostCase{"Profile", "noti_profile", "All the required fields must be filled in."},
        PostCase{"Created", "noti_success", "Your Varnek has been created. You can now enjoy a variety of services."},
        PostCase{"TermsAndProfile", "noti_tncnoti_profile",
                 "Terms and conditions have been updated. Read and agree to them in order to continue with Varnek "
                 "services."},
        PostCase{"IdentityCheck", "noti_realname", ""}, PostCase{"Email", "noti_email", ""}),
    [](const ::testing::TestParamInfo<PostCase>& info) { return std::string(info.param.name); });

TEST_F(NotificationTest, OnlyVarnekServiceMayAskForNotifications) {
    const Answer answer = Call(View(), NotificationRequest("noti_tnc"), kCaller);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", "Params check_notification is invalid"}}), answer.map);
    EXPECT_TRUE(WaitEnded());
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(NotificationTest, SetupWizardCaseAnswersWithoutNotification) {
    const Answer answer = AskForNotification("setup_wizard");
    EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", ""}}), answer.map);
    EXPECT_TRUE(LogHas("[service_category : 9]"));
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(NotificationTest, DeactivatedCaseShowsItsPopup) {
    // The popup stands on its scene; closing it ends the program, the service answered first.
    Answer& answer = Send(View(), NotificationRequest("DeactivatedPopup"), kService);
    ASSERT_TRUE(WaitLog("[service_category : 1006]"));
    int exitCode = -1;
    EXPECT_TRUE(WaitScreen([](const json& s) { return s.value("scene", "") == "TEMPDEACTIVATEDPOPUPSCENE"; }));
    Tool(std::string("tap ") + kVarnek + " Normal_Button", &exitCode);
    EXPECT_EQ(0, exitCode);
    ASSERT_TRUE(Wait(answer));
    EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", ""}}), answer.map);
    EXPECT_TRUE(WaitEnded());
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(NotificationTest, SignInAgainFollowsTheSignedOutMessageAfterThreeSeconds) {
    Answer& answer = Send(View(), NotificationRequest("resign_in"), kService);
    ASSERT_TRUE(WaitLog("[service_category : 11]"));
    ASSERT_TRUE(WaitLog("OnAppInitialized"));
    // The message shows at once; the program waits on its clock, not blocked.
    WaitUntil([this] { return !Texts().empty(); });
    EXPECT_EQ(std::vector<std::string>{"Your Varnek has been signed out. Sign in again to use Varnek services."},
              Texts());
    EXPECT_TRUE(Notifications().empty());
    int exitCode = -1;
    Tool(std::string("advance-clock ") + kVarnek + " 2999", &exitCode);
    ASSERT_EQ(0, exitCode);
    Tool(std::string("wait-idle ") + kVarnek);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_FALSE(answer.arrived);
    EXPECT_TRUE(IsRunning());

    Tool(std::string("advance-clock ") + kVarnek + " 1", &exitCode);
    ASSERT_TRUE(Wait(answer));
    EXPECT_EQ((Map{{"resultCode", "0"}}), answer.map);
    const auto posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ("Sign in again to use Varnek services.", posted[0]["message"].get<std::string>());
    EXPECT_TRUE(std::regex_match(posted[0]["launch_arguments"].get<std::string>(),
                                 std::regex("NOTIRESIGN;noticase:resign_in;KEY:[0-9a-f]{32}")));
    EXPECT_TRUE(WaitEnded());

    // Opened, it leads to the sign-in scene.
    Open(posted[0]);
    ASSERT_TRUE(WaitLog("[service_category : 1003]"));
    json screen;
    WaitScreen([](const json& s) { return s.value("scene", "") == "ACCOUNTSCENE"; }, &screen);
    EXPECT_EQ("ACCOUNTSCENE", screen.value("scene", ""));
}

TEST_F(NotificationTest, OpenedTermsNotificationShowsTheTermsScene) {
    AskForNotification("noti_tnc");
    const auto posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    Open(posted[0]);
    ASSERT_TRUE(WaitLog("[service_category : 1001]"));
    const nlohmann::json screen = Screen();
    EXPECT_EQ("TNCSCENE", screen.value("scene", "")) << screen.dump();
    EXPECT_TRUE(IsRunning());
    // The client pair came back from the data folder (never from the notification).
    EXPECT_TRUE(LogHas("[c_i : exist] [c_s : exist]"));
    EXPECT_TRUE(Notifications().empty());  // opened: out of the tray
    std::size_t count = 1;
    KeyFiles(&count);
    EXPECT_EQ(0u, count) << "the key is spent";
}

struct OpenCase {
    const char* name;
    const char* notificationCase;
    const char* firstForm;  // the first scene's form
    const char* firstScene;
    const char* thenScene;  // where the road goes on from it once its screen is in ("" stays)
};

class OpenedNotificationTest : public NotificationTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenedNotificationTest, FirstSceneOfTheCaseAndTheKeyOnlyOnce) {
    const OpenCase& c = GetParam();
    AskForNotification(c.notificationCase);
    const auto posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    const std::string launchData = posted[0]["launch_arguments"].get<std::string>();
    Open(posted[0]);
    ASSERT_TRUE(WaitLog("[service_category : 1001]"));
    // The first scene is shown, or was and the road went on from it (the e-mail
    // case fetches the webmail link and goes on to the verification screen). A
    // dump the busy program did not give in time is not an answer yet.
    const auto shown = [&c](const json& screen) {
        if (!screen.is_object()) return false;
        if (screen.value("scene", "") == c.firstScene) return true;
        const json history = screen.value("history", json::array());
        return std::find(history.begin(), history.end(), json(c.firstScene)) != history.end();
    };
    json screen;
    EXPECT_TRUE(WaitScreen(shown, &screen)) << screen.dump();
    if (*c.thenScene != '\0') {
        WaitScreen([&c](const json& s) { return s.value("scene", "") == c.thenScene; }, &screen);
        EXPECT_EQ(c.thenScene, screen.value("scene", "")) << screen.dump();
    }
    ASSERT_TRUE(EndProgram());

    // The same launch data again (a copy kept by someone): the key is spent.
    EXPECT_FALSE(LogHas("notification launch refused"));
    LaunchWithoutCaller({{NotificationKey(), launchData}});
    EXPECT_TRUE(WaitEnded());
    EXPECT_TRUE(LogHas("notification launch refused"));
    EXPECT_TRUE(LogHas("[service_category : 0]"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenedNotificationTest,
    ::testing::Values(OpenCase{"Email", "noti_email", "TEMPEMAILFORM", "TEMPEMAILSCENE", "EMAILVERIFICATIONSCENE"},
                      OpenCase{"Profile", "noti_profile", "TEMPPROFILEFORM", "TEMPPROFILESCENE", ""},
                      OpenCase{"IdentityCheck", "noti_realname", "NAMEVALIDATIONWEBFORM", "NAMEVALIDATIONWEBSCENE", ""},
                      OpenCase{"EmailBeforeProfile", "noti_profilenoti_email", "TEMPEMAILFORM", "TEMPEMAILSCENE",
                               "EMAILVERIFICATIONSCENE"},
                      OpenCase{"IdentityCheckBeforeTerms", "noti_realnamenoti_tnc", "NAMEVALIDATIONWEBFORM",
                               "NAMEVALIDATIONWEBSCENE", ""},
                      // A case naming none of the screens is taken for the e-mail verification.
                      OpenCase{"NoneOfTheCases", "noti_other", "TEMPEMAILFORM", "TEMPEMAILSCENE",
                               "EMAILVERIFICATIONSCENE"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(NotificationTest, OpenedAccountCreatedNotificationStartsTheStore) {
    AskForNotification("noti_success");
    const auto posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    Open(posted[0]);
    EXPECT_TRUE(WaitEnded());
    // The store application was started by Varnek with its view operation.
    const std::string request =
        "OnAppControlRequestReceived id=1 op=http://tizen.org/appcontrol/operation/varnekstoreview "
        "client=q7rm21vx9k.Varnek";
    EXPECT_TRUE(WaitUntil([&] {
        for (const std::string& event : StoreEvents())
            if (event.find(request) != std::string::npos) return true;
        return false;
    }));
    EXPECT_TRUE(LogHas("[service_category : 1001]"));
}

struct ForgedCase {
    const char* name;
    const char* launchData;
};

class ForgedLaunchTest : public NotificationTest, public ::testing::WithParamInterface<ForgedCase> {};

TEST_P(ForgedLaunchTest, RefusedWithoutScene) {
    LaunchWithoutCaller({{NotificationKey(), GetParam().launchData}});
    EXPECT_TRUE(WaitEnded());
    EXPECT_TRUE(LogHas("[service_category : 0]"));
    EXPECT_FALSE(LogHas("form not in this program"));
    EXPECT_TRUE(Notifications().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForgedLaunchTest,
    ::testing::Values(
        ForgedCase{"UnknownKey", "NOTICASE2;noticase:noti_profile;KEY:0123456789abcdef0123456789abcdef"},
        ForgedCase{"NoKey", "NOTICASE2;noticase:noti_profile;APPID:evil1;APPSECRET:evil;LOGINID:a@b.c;ACCESSTOKEN:x"},
        ForgedCase{"Unlabelled", "NOTICASE1evil1;secret1"},
        ForgedCase{"NoMarker", "noticase:noti_tnc;KEY:0123456789abcdef0123456789abcdef"}),
    [](const ::testing::TestParamInfo<ForgedCase>& info) { return std::string(info.param.name); });

// A launch carrying the key of a real notification behind another marker or case is refused
// and does not use the key up: the notification still opens its screen afterwards.
TEST_F(NotificationTest, ForgedLaunchWithARealKeyLeavesItToItsNotification) {
    AskForNotification("noti_tnc");
    const auto posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    const std::string launchData = posted[0]["launch_arguments"].get<std::string>();
    const std::size_t keyAt = launchData.find(";KEY:");
    ASSERT_NE(std::string::npos, keyAt) << launchData;
    const std::string key = launchData.substr(keyAt + 5);
    for (const std::string& forged :
         {"NOTIRESIGN;noticase:resign_in;KEY:" + key, "NOTIEMAILSUCCESS;noticase:email_success;KEY:" + key,
          "NOTICASE2;noticase:noti_profile;KEY:" + key, "NOTICASE2;KEY:" + key}) {
        SCOPED_TRACE(forged);
        LaunchWithoutCaller({{NotificationKey(), forged}});
        EXPECT_TRUE(WaitEnded());
        std::size_t count = 0;
        KeyFiles(&count);
        EXPECT_EQ(1u, count) << "the key is spent";
    }
    EXPECT_TRUE(LogHas("launch key of another notification refused"));
    EXPECT_FALSE(LogHas("[service_category : 1001]"));
    Open(posted[0]);
    ASSERT_TRUE(WaitLog("[service_category : 1001]"));
    json screen;
    EXPECT_TRUE(WaitScreen([](const json& s) { return s.value("scene", "") == "TNCSCENE"; }, &screen)) << screen.dump();
}

// A sign-out that did not get to the registry file (the platform account is gone) is found by
// the next start, which ends the sign-in: the notifications posted for the user go with it,
// and their keys. The one opened then leads where a start with nobody signed in leads.
TEST_F(NotificationTest, ASignOutFoundAtTheStartTakesTheNotificationsWithIt) {
    AskForNotification("noti_tnc");
    AskForNotification("noti_profile");
    const auto posted = Notifications();
    ASSERT_EQ(2u, posted.size());
    std::size_t count = 0;
    KeyFiles(&count);
    ASSERT_EQ(2u, count);
    std::vector<Sim::AccountRow> accounts;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListByProvider(kVarnek, accounts));
    ASSERT_EQ(1u, accounts.size());
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Remove(accounts[0].id, kVarnek));

    Open(posted[0]);
    EXPECT_TRUE(WaitEnded());
    EXPECT_TRUE(LogHas("[service_category : 0]"));
    EXPECT_FALSE(LogHas("[service_category : 1001]"));
    EXPECT_TRUE(Notifications().empty());
    KeyFiles(&count);
    EXPECT_EQ(0u, count);
}

// The data folder is full: the key of a notification cannot be kept, so no notification is
// posted (one would open nothing), and the service hears that it was not.
TEST_F(NotificationTest, NoNotificationWithoutItsKey) {
    SmallFileSystem disk(device.DataPath());
    if (disk.Unsupported()) GTEST_SKIP() << disk.Error();
    ASSERT_TRUE(disk.Mounted()) << disk.Error();
    ASSERT_TRUE(disk.Fill());
    const Answer answer = AskForNotification("noti_tnc");
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.map.at("resultCode"));
    EXPECT_TRUE(Notifications().empty());
    EXPECT_TRUE(LogHas("not posted"));

    // With room again the next request posts it.
    disk.Free();
    AskForNotification("noti_tnc");
    EXPECT_EQ(1u, Notifications().size());
}

// Another application of the device planted something at the keys' folder: a link to a folder
// of its own (holding more files than Varnek keeps), or a FIFO. Varnek neither follows nor waits
// on it: no notification, the service hears that none was posted, and the link's target keeps
// every file and its mode.
TEST_F(NotificationTest, NoNotificationThroughAPlantedKeysFolder) {
    namespace fs = std::filesystem;
    const std::string target = device.Path("elsewhere");
    const int files = CVKNotificationLaunchData::MAX_KEYS + 4;
    ASSERT_TRUE(fs::create_directories(target));
    for (int i = 0; i < files; ++i) std::ofstream(target + "/file" + std::to_string(i)) << "kept " << i;
    fs::permissions(target, fs::perms(0755), fs::perm_options::replace);
    const std::string folder = device.DataPath() + "NotificationKeys";
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a FIFO");
        fs::remove_all(folder);
        if (link)
            fs::create_directory_symlink(target, folder);
        else
            ASSERT_EQ(0, ::mkfifo(folder.c_str(), 0600));
        const Answer answer = AskForNotification("noti_tnc");
        EXPECT_EQ(1, answer.result);
        EXPECT_EQ("1", answer.map.at("resultCode"));
        EXPECT_TRUE(Notifications().empty());
        EXPECT_TRUE(LogHas("not posted"));
    }
    std::size_t kept = 0;
    for (const auto& entry : fs::directory_iterator(target)) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ("kept " + entry.path().filename().string().substr(4), text);
        ++kept;
    }
    EXPECT_EQ(static_cast<std::size_t>(files), kept);
    EXPECT_EQ(fs::perms(0755), fs::status(target).permissions());
}

// A FIFO planted at a key's name is not waited on: opening its notification goes as a launch
// with an unknown key goes (nothing shown, the program ends), and the next request is served.
TEST_F(NotificationTest, AFifoAtAKeysNameIsAnUnknownKey) {
    AskForNotification("noti_tnc");
    const auto posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    const std::string launchData = posted[0]["launch_arguments"].get<std::string>();
    const std::size_t keyAt = launchData.find(";KEY:");
    ASSERT_NE(std::string::npos, keyAt) << launchData;
    const std::string file = device.DataPath() + "NotificationKeys/" + launchData.substr(keyAt + 5);
    ASSERT_TRUE(std::filesystem::remove(file));
    ASSERT_EQ(0, ::mkfifo(file.c_str(), 0600));

    Open(posted[0]);
    EXPECT_TRUE(WaitEnded());
    EXPECT_TRUE(LogHas("launch key unknown"));
    EXPECT_TRUE(LogHas("[service_category : 0]"));
    EXPECT_FALSE(LogHas("[service_category : 1001]"));
    const Answer answer = AskForNotification("noti_profile");
    EXPECT_EQ((Map{{"resultCode", "0"}}), answer.map);
    const auto now = Notifications();
    EXPECT_EQ(1, std::count_if(now.begin(), now.end(), [](const json& n) {
                  return n["launch_arguments"].get<std::string>().find("noticase:noti_profile;") != std::string::npos;
              }));
}

// A forged launch by a calling application is answered before the program ends.
TEST_F(NotificationTest, ForgedLaunchFromACallerIsAnswered) {
    const Answer answer = Call(Main(), {{NotificationKey(), "NOTIRESIGN;noticase:resign_in;KEY:00"}});
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", ""}}), answer.map);
    EXPECT_TRUE(WaitEnded());
}

}}  // namespace VarnekTest
