// A second application's request reaches Varnek while a first one is on a screen: the first
// caller is answered as if its user had gone back, and the screen the second request asks for
// shows as on a fresh start (no history behind it): its back answers the second caller and
// ends the program. A caller waiting out the sign-in-again pause gets its notification and
// answer at once. Driven as the calling applications and the user meet it: real program,
// AppControl requests, the device tool's screen dump, back key and clock.
#include "VarnekProcessTest.h"

#include <Sim/Device.h>
#include <Tizen/App/AppTypes.h>

#include <gtest/gtest.h>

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
    int exitCode = -1;
    const json key = Tool("key " + std::string(kVarnek) + " " + std::to_string(kBackKey), &exitCode);
    EXPECT_EQ(true, key.value("consumed", false)) << key.dump();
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

}}  // namespace VarnekTest
