// Sign-in roads of the real program with the local account servers: the road another
// application starts, which country the sign-in asks the servers for first (SIM, network
// country code, country zone), the back action in each way the sign-in screen is reached, and
// the re-sign-in that a notification opens with the signed-out address filled in.
#include "VarnekUiTest.h"

#include "CVKValueCipher.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/Notifications.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Io/Registry.h>

namespace VarnekTest {
namespace {

using nlohmann::json;
using UiDriverTest::Field;

class SignInRoadTest : public VarnekUiTest {
protected:
    std::string Registry(const std::string& key) const {
        Tizen::Io::Registry registry;
        if (registry.Construct(Tizen::Base::String((device.DataPath() + "JXRegistry.ini").c_str()), "r") != E_SUCCESS)
            return "<none>";
        Tizen::Base::String value;
        if (registry.GetValue(L"UserInfo", Tizen::Base::String(key.c_str()), value) != E_SUCCESS) return "<none>";
        if (CVKValueCipher::IsEncryptedRegistryKey(L"UserInfo", Tizen::Base::String(key.c_str()))) {
            Tizen::Base::String plain;
            if (CVKValueCipher::Decrypt(value, plain, "[test]") != E_SUCCESS) return "<undecryptable>";
            return plain.ToUtf8();
        }
        return value.ToUtf8();
    }
    std::vector<std::string> Accounts() const {
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows);
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.userName);
        return names;
    }
};

// The main road: another application's request, the user signs in, the caller has its result,
// the device is signed in, and the password is nowhere but in the request that carried it.
TEST_F(SignInRoadTest, AnotherApplicationsSignInEndsWithItsResultAndASignedInDevice) {
    const std::string userId = AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ("0", answer.Get("resultCode"));
    EXPECT_EQ(kLoginId, answer.Get("emailId"));
    EXPECT_EQ(userId, answer.Get("userId"));
    EXPECT_TRUE(answer.Has("accountId"));
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}), RequestKinds());
    EXPECT_EQ(kLoginId, Registry("loginId"));
    EXPECT_EQ(userId, Registry("userId"));
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    EXPECT_EQ(std::vector<std::string>(), FilesHolding(kPassword));
}

// ---- Which request the sign-in starts with --------------------------------------------------

struct RoutingCase {
    const char* name;
    bool sim;
    const char* mcc;
    bool served;                       // false: the not-available message, nothing sent
    std::vector<std::string> kinds;    // the first requests of the sign-in
};

class SignInRoutingTest : public VarnekUiTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(SignInRoutingTest, TheSimOrTheNetworkDecidesTheCountry) {
    const RoutingCase& c = GetParam();
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", c.sim ? "true" : "false"));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", c.mcc));
    AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    if (!c.served) {
        const json screen = ui.Screen();
        EXPECT_EQ(Text("IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY"), PopupText(screen));
        ClosePopup();
        EXPECT_EQ("ACCOUNTSCENE", ui.Scene());   // no landing screen to go back to
        EXPECT_TRUE(servers->Requests().empty());
        return;
    }
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("0", answer.Get("resultCode"));
    const std::vector<std::string> kinds = RequestKinds();
    ASSERT_GE(kinds.size(), c.kinds.size());
    EXPECT_EQ(c.kinds, std::vector<std::string>(kinds.begin(), kinds.begin() + static_cast<long>(c.kinds.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Countries, SignInRoutingTest,
    ::testing::Values(RoutingCase{"ServedSim", true, "234", true, {"checklist", "auth-with-device"}},
                      RoutingCase{"SimOfACountryNotServed", true, "412", false, {}},
                      RoutingCase{"NoSim", false, "234", true, {"country-zone", "checklist", "auth-with-device"}},
                      RoutingCase{"SimCodeNotInTheTable", true, "999", true, {"country-zone", "checklist"}}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

// Once the network's country is known, a second try does not ask for it again.
TEST_F(SignInRoadTest, AKnownCountryZoneIsNotAskedForAgain) {
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "false"));
    AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, "Wrong-Pw1");
    json screen;
    ASSERT_TRUE(ui.WaitFor([](const json& s) { return !PopupText(s).empty() && s["popups"].size() == 1; }, 20000,
                           &screen));
    ClosePopup();
    const std::size_t first = servers->Requests().size();
    EXPECT_EQ("country-zone", servers->Requests().at(0).kind);
    SignInWith(kLoginId, kPassword);
    ASSERT_TRUE(AppCaller::Wait(request, 30000).arrived);
    const std::vector<std::string> kinds = RequestKinds();
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}),
              std::vector<std::string>(kinds.begin() + static_cast<long>(first), kinds.end()));
}

// ---- Back ----------------------------------------------------------------------------------

// Another application's sign-in (category 1) and an account check without an account
// (category 3): back answers the caller with "back" and ends the program.
TEST_F(SignInRoadTest, BackAnswersTheCallerWhenItAskedForTheSignIn) {
    for (const std::map<std::string, std::string>& more :
         std::vector<std::map<std::string, std::string>>{{}, {{"service_category", "account_verify"}}}) {
        SCOPED_TRACE(more.empty() ? "client app" : "account_verify");
        AppCaller::SentRequest& request = LaunchSignIn(more);
        bool consumed = false;
        ASSERT_TRUE(ui.Key(157, &consumed));
        EXPECT_TRUE(consumed);
        const CallAnswer answer = AppCaller::Wait(request);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(1, answer.result);
        EXPECT_EQ("2", answer.Get("resultCode"));
        EXPECT_TRUE(ui.WaitEnded());
    }
    EXPECT_TRUE(servers->Requests().empty());
}

// From the landing screen (category 6) the sign-in screen goes back one scene; once the user
// started to create an account it goes back to the landing screen by name.
TEST_F(SignInRoadTest, BackFromTheLandingScreensSignInReturnsToIt) {
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "412"));   // not served: Create account stops at its message
    AppCaller::SentRequest& request = Launch({{"client_id", kClientId},
                                              {"client_secret", kClientSecret},
                                              {"service_category", "from_applications"}});
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    ASSERT_TRUE(ui.Tap("Sign_Button"));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    ASSERT_TRUE(ui.Key(157));
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    EXPECT_FALSE(request.answer.arrived);

    ASSERT_TRUE(ui.Tap("Create_Button"));   // the sign-up flow starts (and stops at the message)
    EXPECT_EQ(Text("IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY"), PopupText(ui.Screen()));
    ClosePopup();
    ASSERT_TRUE(ui.Tap("Sign_Button"));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    ASSERT_TRUE(ui.TapAction(201));   // Cancel is the back action too
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    EXPECT_TRUE(ui.Screen()["history"].empty());

    // Back on the landing screen answers the caller.
    ASSERT_TRUE(ui.Key(157));
    const CallAnswer answer = AppCaller::Wait(request);
    EXPECT_EQ("2", answer.Get("resultCode"));
}

// In the setup wizard the sign-in screen goes back to the wizard, whose back key is Previous.
TEST_F(SignInRoadTest, BackInTheSetupWizardReturnsToItAndItsBackIsPrevious) {
    AppCaller::SentRequest& request = Launch({{"client_id", kClientId},
                                              {"client_secret", kClientSecret},
                                              {"service_category", "setup_wizard"}});
    ASSERT_TRUE(ui.WaitScene("SIGNINUPWIZARDSCENE"));
    ASSERT_TRUE(ui.Tap("Sign_Button"));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    ASSERT_TRUE(ui.Key(157));
    ASSERT_TRUE(ui.WaitScene("SIGNINUPWIZARDSCENE"));
    ASSERT_TRUE(ui.Key(157));
    const CallAnswer answer = AppCaller::Wait(request);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("4", answer.Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
}

// ---- Re-sign-in --------------------------------------------------------------------------

// The service asks Varnek to have the user sign in again; the notification it posts opens the
// sign-in screen with the signed-out address fixed, and the password alone signs in.
TEST_F(SignInRoadTest, ReSignInNotificationFillsInTheAddressAndSignsIn) {
    const std::string userId = AddUser();
    const CallAnswer posted =
        caller.Call(Sim::kUiAppId, OperationView(),
                    {{"client_id", kClientId},
                     {"client_secret", kClientSecret},
                     {"check_notification", "notification"},
                     {"notification_case", "resign_in"},
                     {"noti_loginid", kLoginId}},
                    1000);
    EXPECT_FALSE(posted.arrived);   // first the signed-out message, the notification after a pause
    ASSERT_TRUE(ui.WaitRunning());
    ASSERT_TRUE(ui.AdvanceClock(3000));
    std::vector<Sim::NotificationRecord> rows;
    ASSERT_TRUE(ui.WaitEnded());
    Sim::Notifications::List(rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(std::string::npos, rows[0].launchArguments.find(kLoginId));   // the address stays on the device

    ASSERT_EQ(E_SUCCESS, Sim::Notifications::OpenNotification(rows[0].id));
    ASSERT_TRUE(ui.WaitRunning());
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    json screen = ui.Screen();
    EXPECT_EQ(kLoginId, Field(screen, "emailAddressEditField", "text"));
    EXPECT_EQ(false, Field(screen, "emailAddressEditField", "enabled"));
    EXPECT_EQ(Text("IDS_QELMAC_POP_YOUR_VARNEK_HAS_BEEN_SIGNED_OUT_AUTOMATICALLY_AS_THE_SESSION_HAS_EXPIRED_TO_"
                   "CONTINUE_USING_VARNEK_SERVICES_SIGN_IN_AGAIN"),
              PopupText(screen));
    ClosePopup();
    EXPECT_EQ("passwordEditField", ui.Screen()["focused"]);   // the address cannot be changed
    EXPECT_FALSE(ui.Type("emailAddressEditField", "other@example.com", true));
    ASSERT_TRUE(ui.Type("passwordEditField", kPassword, true));
    ASSERT_TRUE(ui.TapAction(204));
    ASSERT_TRUE(ui.WaitEnded(30000));
    EXPECT_EQ(kLoginId, Registry("loginId"));
    EXPECT_EQ(userId, Registry("userId"));
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
}

}  // namespace
}  // namespace VarnekTest
