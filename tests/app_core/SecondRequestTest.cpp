// A second application's request reaches Varnek while a first one is on a screen: the first
// caller is answered as if its user had gone back, and the screen the second request asks for
// shows as on a fresh start (no history behind it): its back answers the second caller and
// ends the program. A caller waiting out the sign-in-again pause gets its notification and
// answer at once. Driven as the calling applications and the user meet it: real program,
// AppControl requests, the device tool's screen dump, back key and clock.
#include "BackAsAUser.h"
#include "VarnekProcessTest.h"

#include <Sim/Device.h>
#include <Tizen/App/AppTypes.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace VarnekTest { namespace {

using Map = std::map<std::string, std::string>;
using nlohmann::json;

constexpr int kBackKey = 157;
const Map kClient = {{"client_id", "c7client10"}, {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}};
const Map kWentBack = {{"resultCode", "2"}};

struct Request {
    std::string operation;
    bool accountDetail;  // configure with the signed-in account's id and "to_accontDetail"
    const char* scene;   // the screen it opens
};

struct SecondRequestCase {
    const char* name;
    int width;
    Request first, second;
};

void PrintTo(const SecondRequestCase& c, std::ostream* os) { *os << c.name; }

Request View() { return {VarnekProcessTest::View(), false, "ACCOUNTSCENE"}; }
Request AccountDetail() { return {VarnekProcessTest::AccountConfigure(), true, "ACCOUNTDETAILSCENE"}; }

std::vector<SecondRequestCase> Cases() {
    return {
        // The account screen of app A, then app B's plain view request.
        {"AccountDetailThenView", 480, AccountDetail(), View()},
        {"AccountDetailThenViewWide", 720, AccountDetail(), View()},
        // Two apps ask for the sign-in at once (the same screen again).
        {"ViewThenView", 720, View(), View()},
        {"ViewThenAccountDetail", 480, View(), AccountDetail()},
    };
}

class SecondRequestTest : public VarnekProcessTest, public ::testing::WithParamInterface<SecondRequestCase> {
protected:
    Answer& SendRequest(const Request& request, int accountId) {
        Map extra = kClient;
        if (request.accountDetail)
            extra = {{AccountIdKey(), std::to_string(accountId)}, {"service_category", "to_accontDetail"}};
        return Send(request.operation, extra);
    }
    bool WaitScene(const std::string& scene, json* pScreen) {
        return WaitScreen([&scene](const json& s) { return s.value("scene", "") == scene; }, pScreen);
    }
};

TEST_P(SecondRequestTest, FirstCallerHearsBackAndTheSecondScreenWorksBackIncluded) {
    const SecondRequestCase& c = GetParam();
    ASSERT_TRUE(Sim::Device::SetFact("screen_width", std::to_string(c.width)));
    const int accountId = SignInOnDevice();
    json screen;

    Answer& first = SendRequest(c.first, accountId);
    ASSERT_TRUE(WaitScene(c.first.scene, &screen)) << screen.dump();
    EXPECT_FALSE(first.arrived);

    Answer& second = SendRequest(c.second, accountId);
    ASSERT_TRUE(Wait(first)) << "the first caller is left waiting";
    EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_FAILED, first.result);
    EXPECT_EQ(kWentBack, first.map);
    // The second screen stands alone, as on a fresh start.
    ASSERT_TRUE(WaitScreen(
        [&c](const json& s) {
            return s.value("scene", "") == c.second.scene && s.contains("history") && s["history"].empty() &&
                   s.contains("popups") && s["popups"].empty();
        },
        &screen))
        << screen.dump();
    EXPECT_FALSE(second.arrived);
    EXPECT_TRUE(IsRunning());

    // The user goes back: the second caller hears it and the program ends.
    bool consumed = false;
    EXPECT_TRUE(BackAsAUser(kVarnek, &consumed));
    EXPECT_TRUE(consumed);
    ASSERT_TRUE(Wait(second)) << "the second caller is left waiting";
    EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_FAILED, second.result);
    EXPECT_EQ(kWentBack, second.map);
    EXPECT_TRUE(WaitEnded()) << "the program still runs";
}

INSTANTIATE_TEST_SUITE_P(Requests, SecondRequestTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SecondRequestCase>& info) {
                             return std::string(info.param.name);
                         });

// VarnekService's sign-in-again request is in its pause (the signed-out message shows, the
// notification follows on the program's clock) when another app's request comes: the
// notification goes at once with its answer, and the new request's screen shows.
TEST_F(VarnekProcessTest, ARequestDuringTheSignInAgainPausePostsTheNotificationFirst) {
    InstallSelfAs(kService);
    SignInOnDevice();
    Map resignCase = kClient;
    resignCase["check_notification"] = "notification";
    resignCase["notification_case"] = "resign_in";
    Answer& resign = Send(View(), resignCase, kService);
    ASSERT_TRUE(WaitLog("[service_category : 11]"));
    ASSERT_TRUE(WaitUntil([this] { return !Texts().empty(); }));
    EXPECT_FALSE(resign.arrived);

    Answer& view = Send(View(), kClient);
    ASSERT_TRUE(Wait(resign)) << "the service is left waiting";
    EXPECT_EQ((Map{{"resultCode", "0"}}), resign.map);
    const std::vector<json> posted = Notifications();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ("Sign in again to use Varnek services.", posted[0]["message"].get<std::string>());
    json screen;
    ASSERT_TRUE(WaitScreen([](const json& s) { return s.value("scene", "") == "ACCOUNTSCENE"; }, &screen))
        << screen.dump();

    // The pause's end brings nothing more: the new caller still has its screen.
    int exitCode = -1;
    Tool(std::string("advance-clock ") + kVarnek + " 3000", &exitCode);
    ASSERT_EQ(0, exitCode);
    Tool(std::string("wait-idle ") + kVarnek);
    EXPECT_EQ(1u, Notifications().size());
    EXPECT_FALSE(view.arrived);
    EXPECT_TRUE(IsRunning());
}

// A request that shows no screen of its own while a screen is in hand: VarnekService's
// notification request (another application asked it for a token while the user's terms are
// outstanding), and requests that Varnek refuses. Each is answered at once; the screen in
// hand stays as it was and its caller still waits, until the user goes back.
struct BesideCase {
    const char* name;
    int width;
    bool accountDetail;  // the screen in hand: Settings' account screen, or another application's sign-in
    enum Kind { Notification, UnknownAccount, NoSecret, WizardWithAccount } kind;
    std::map<std::string, std::string> answer;
};

void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class BesideRequestTest : public VarnekProcessTest, public ::testing::WithParamInterface<BesideCase> {};

TEST_P(BesideRequestTest, AnsweredWhileTheScreenInHandAndItsCallerStay) {
    const BesideCase& c = GetParam();
    ASSERT_TRUE(Sim::Device::SetFact("screen_width", std::to_string(c.width)));
    InstallSelfAs(kService);
    const int accountId = SignInOnDevice();
    const char* const scene = c.accountDetail ? "ACCOUNTDETAILSCENE" : "ACCOUNTSCENE";
    Answer& first = c.accountDetail ? Send(AccountConfigure(), {{AccountIdKey(), std::to_string(accountId)},
                                                                {"service_category", "to_accontDetail"}})
                                    : Send(View(), kClient);
    // The screen once its own work is done (the account list asks the servers first).
    const auto settled = [scene](const json& s) {
        return s.value("scene", "") == scene && s.value("popups", json()) == json::array();
    };
    json before;
    ASSERT_TRUE(WaitScreen(settled, &before)) << before.dump();

    Answer* pSecond = nullptr;
    switch (c.kind) {
        case BesideCase::Notification: {
            Map request = kClient;
            request["check_notification"] = "notification";
            request["notification_case"] = "noti_tnc";
            request["noti_mcc"] = "234";
            pSecond = &Send(View(), request, kService);
            break;
        }
        case BesideCase::UnknownAccount:
            pSecond = &Send(AccountConfigure(), {{AccountIdKey(), std::to_string(accountId + 100)}});
            break;
        case BesideCase::NoSecret: pSecond = &Send(View(), {{"client_id", "c7client10"}}); break;
        case BesideCase::WizardWithAccount:
            pSecond = &Send(View(), {{"service_category", "setup_wizard"},
                                     {"client_id", "c7client10"},
                                     {"client_secret", "0123456789ABCDEF"}});
            break;
    }
    ASSERT_TRUE(Wait(*pSecond)) << "the second caller is left waiting";
    EXPECT_EQ(c.answer, pSecond->map);
    EXPECT_EQ(c.kind == BesideCase::Notification ? 1u : 0u, Notifications().size());

    // The screen in hand is as it was, and its caller still waits.
    json after;
    ASSERT_TRUE(WaitScreen(settled, &after)) << after.dump();
    EXPECT_EQ(before.value("history", json()), after.value("history", json())) << after.dump();
    EXPECT_TRUE(IsRunning());
    EXPECT_FALSE(first.arrived);

    // The user goes back: the first caller hears it, once, and the program ends.
    bool consumed = false;
    EXPECT_TRUE(BackAsAUser(kVarnek, &consumed));
    EXPECT_TRUE(consumed);
    ASSERT_TRUE(Wait(first)) << "the first caller is left waiting";
    EXPECT_EQ(kWentBack, first.map);
    EXPECT_TRUE(WaitEnded()) << "the program still runs";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BesideRequestTest,
    ::testing::Values(
        BesideCase{"NotificationBesideAccountDetail", 480, true, BesideCase::Notification, {{"resultCode", "0"}}},
        BesideCase{"NotificationBesideAccountDetailWide", 720, true, BesideCase::Notification, {{"resultCode", "0"}}},
        BesideCase{"NotificationBesideSignIn", 720, false, BesideCase::Notification, {{"resultCode", "0"}}},
        BesideCase{"UnknownAccountBesideAccountDetail",
                   480,
                   true,
                   BesideCase::UnknownAccount,
                   {{"resultCode", "1"}, {"errorMessage", ""}}},
        BesideCase{"UnknownAccountBesideAccountDetailWide",
                   720,
                   true,
                   BesideCase::UnknownAccount,
                   {{"resultCode", "1"}, {"errorMessage", ""}}},
        BesideCase{"NoSecretBesideAccountDetail",
                   720,
                   true,
                   BesideCase::NoSecret,
                   {{"resultCode", "1"}, {"errorMessage", "Params  is invalid"}}},
        BesideCase{"WizardBesideSignIn",
                   480,
                   false,
                   BesideCase::WizardWithAccount,
                   {{"resultCode", "1"}, {"errorMessage", "Varnek already exist"}}}),
    [](const ::testing::TestParamInfo<BesideCase>& info) { return std::string(info.param.name); });

// The setup wizard's screen is left for another caller: the wizard hears what the screen's own
// back gives it, Previous (4), never 2.
class WizardLeftTest : public VarnekProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(WizardLeftTest, TheWizardHearsPrevious) {
    ASSERT_TRUE(Sim::Device::SetFact("screen_width", std::to_string(GetParam())));
    Answer& wizard = Send(
        View(),
        {{"service_category", "setup_wizard"}, {"client_id", "c7client10"}, {"client_secret", "0123456789ABCDEF"}});
    json screen;
    ASSERT_TRUE(WaitScreen([](const json& s) { return s.value("scene", "") == "SIGNINUPWIZARDSCENE"; }, &screen))
        << screen.dump();
    Answer& view = Send(View(), kClient);
    ASSERT_TRUE(Wait(wizard)) << "the wizard is left waiting";
    EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_FAILED, wizard.result);
    EXPECT_EQ((Map{{"resultCode", "4"}}), wizard.map);
    ASSERT_TRUE(WaitScreen([](const json& s) { return s.value("scene", "") == "ACCOUNTSCENE"; }, &screen))
        << screen.dump();
    EXPECT_FALSE(view.arrived);
}

INSTANTIATE_TEST_SUITE_P(Widths, WizardLeftTest, ::testing::Values(480, 720));

// Three applications' requests reach a Varnek that is starting, and so come in one turn after
// the first: a sign-in request, a setup-wizard request (refused: an account exists) and
// Settings' account screen. The refusal does not end the program under the third request:
// every caller is answered exactly once, and the account screen is the one in hand. The test
// holds the program in its start (the registry file's lock) until all three are queued.
TEST_F(VarnekProcessTest, RequestsArrivingTogetherAreEachAnsweredOnce) {
    const int accountId = SignInOnDevice();
    InstallSelfAs("e2e.Wizard");
    InstallSelfAs("e2e.Settings");
    const std::string lockPath = device.DataPath() + "JXRegistry.ini.lock";
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(0, ::flock(lockFd, LOCK_EX));
    Answer& view = Send(View(), kClient);
    Answer& wizard =
        Send(View(),
             {{"service_category", "setup_wizard"}, {"client_id", "c7client10"}, {"client_secret", "0123456789ABCDEF"}},
             "e2e.Wizard");
    Answer& settings =
        Send(AccountConfigure(), {{AccountIdKey(), std::to_string(accountId)}, {"service_category", "to_accontDetail"}},
             "e2e.Settings");
    ::close(lockFd);

    ASSERT_TRUE(Wait(view)) << "the sign-in caller is left waiting";
    EXPECT_EQ(kWentBack, view.map);
    ASSERT_TRUE(Wait(wizard)) << "the wizard is left waiting";
    EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", "Varnek already exist"}}), wizard.map);
    json screen;
    ASSERT_TRUE(WaitScreen([](const json& s) { return s.value("scene", "") == "ACCOUNTDETAILSCENE"; }, &screen))
        << screen.dump();
    Tool(std::string("wait-idle ") + kVarnek);
    EXPECT_TRUE(IsRunning());
    EXPECT_FALSE(settings.arrived) << settings.result;

    int exitCode = -1;
    Tool("key " + std::string(kVarnek) + " " + std::to_string(kBackKey), &exitCode);
    ASSERT_TRUE(Wait(settings)) << "Settings is left waiting";
    EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_FAILED, settings.result);
    EXPECT_EQ(kWentBack, settings.map);
    EXPECT_TRUE(WaitEnded());
}

}}  // namespace VarnekTest
