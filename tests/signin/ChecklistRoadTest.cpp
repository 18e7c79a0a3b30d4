// Sign-ins whose terms checklist asks the user for something first, through the real program
// and its screens against the local account servers: updated terms the user agrees to on the
// terms screen, and the identity check passed on its web page. Each road ends signed in: the
// caller's result map, the registry file (tokens and user id that decrypt with the package's
// cipher to what the servers issued), the platform account, the "SignIn" broadcast another
// program hears, and the requests the servers received in order.
#include "VarnekUiTest.h"

#include "CVKTNCForm.h"
#include "CVKValueCipher.h"
#include "RegistryFile.h"
#include "DeviceTool.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/Launcher.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Ui/UiTypes.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace VarnekTest { namespace {

using nlohmann::json;
using Map = std::map<std::string, std::string>;

const char* const kListenerAppId = "signin.Listener";

// Another program listening on its "VarnekPort" message port (the device tool's listen)
// until one message arrived.
class PortListener {
public:
    explicit PortListener(const std::string& root)
        : __worker([this, root] {
              RunDeviceTool(root, std::string("listen ") + kListenerAppId + " VarnekPort --timeout 30", &__out);
              __done = true;
          }) {}
    ~PortListener() { __worker.join(); }
    // Whether it listens (its port is announced in run/).
    static bool WaitListening(const std::string& root) {
        const std::string ports = root + "/run/" + kListenerAppId + ".ports";
        for (int waited = 0; waited < 20000; waited += 20) {
            if (std::filesystem::exists(ports)) return true;
            ::usleep(20000);
        }
        return false;
    }
    // What it heard, once it ended (null when it did not end in time).
    json Heard(int timeoutMs = 40000) {
        for (int waited = 0; waited < timeoutMs && !__done; waited += 20) ::usleep(20000);
        return __done ? json::parse(__out, nullptr, false) : json();
    }

private:
    std::atomic<bool> __done{false};
    std::string __out;
    std::thread __worker;
};

class ChecklistRoadTest : public VarnekUiTest {
protected:
    void SetUp() override {
        VarnekUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(0, RunDeviceTool(device.Root(), std::string("install-app ") + kListenerAppId + " >/dev/null"));
    }

    void StartListener() {
        listener.reset(new PortListener(device.Root()));
        ASSERT_TRUE(PortListener::WaitListening(device.Root())) << "the listener does not listen";
    }

    // A value of the registry file, decrypted where the program encrypts it.
    std::string Registry(const std::string& section, const std::string& key) const {
        return ReadRegistryValue(device.DataPath(), section, key);
    }

    std::vector<Sim::AccountRow> Accounts() const {
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows);
        return rows;
    }

    // The device is signed in as userId: the registry's state, whose tokens are the ones the
    // servers issued to this user, and nothing secret in the clear.
    void ExpectSignedIn(const std::string& userId) {
        EXPECT_EQ(kLoginId, Registry("UserInfo", "loginId"));
        EXPECT_EQ(userId, Registry("UserInfo", "userId"));
        EXPECT_EQ("234", Registry("UserInfo", "mobileCountryCode"));
        EXPECT_NE("<none>", Registry("UserInfo", "deviceID"));
        const std::string userAuthToken = Registry("UserInfo", "userauth_token");
        const std::string accessToken = Registry(kClientId, "access_token");
        EXPECT_EQ(userId, servers->Store().UserOfUserAuthToken(userAuthToken).value_or("<unknown token>"));
        EXPECT_EQ(userId, servers->Store().UserOfAccessToken(accessToken).value_or("<unknown token>"));
        for (const char* flag : {"TnCValidation", "NameValidation", "EmailValidation"})
            EXPECT_EQ("Y", Registry("UserInfo", flag)) << flag;
        ASSERT_FALSE(userAuthToken.empty());
        ASSERT_FALSE(accessToken.empty());
        EXPECT_TRUE(FilesHolding(userAuthToken).empty());
        EXPECT_TRUE(FilesHolding(accessToken).empty());
        EXPECT_TRUE(FilesHolding(kPassword).empty());
        const std::vector<Sim::AccountRow> accounts = Accounts();
        ASSERT_EQ(1u, accounts.size());
        EXPECT_EQ(kLoginId, accounts[0].userName);
    }

    std::unique_ptr<PortListener> listener;
};

const char* const kTermsPopup =
    "IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_HAVE_BEEN_UPDATED_READ_AND_AGREE_IN_ORDER_TO_CONTINUE_WITH_VARNEK_SERVICES";
const char* const kIdentityPopup = "IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES";

// Updated terms: the sign-in stops at the terms message, the user reads on to the terms screen
// and agrees there; the agreement goes to the servers with a new checklist, which lets the
// sign-in go on. The landing screen's sign-in (an application's request) ends with the
// caller's full result map.
TEST_F(ChecklistRoadTest, TermsAgreedOnTheTermsScreenCompleteTheSignIn) {
    Servers::UserRecord user;
    user.tncAccepted = false;
    const std::string userId = AddUser(user);
    StartListener();
    AppCaller::SentRequest& request =
        Launch({{"client_id", kClientId}, {"client_secret", kClientSecret}, {"service_category", "from_applications"}});
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    ASSERT_TRUE(ui.Tap("Sign_Button"));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    SignInWith(kLoginId, kPassword);

    const std::string termsPopup = Text(kTermsPopup);
    json screen;
    ASSERT_TRUE(ui.WaitFor([&](const json& s) { return PopupText(s) == termsPopup; }, 30000, &screen))
        << screen.dump(1);
    EXPECT_EQ((std::vector<std::string>{"checklist"}), RequestKinds());
    EXPECT_TRUE(Accounts().empty());
    ClosePopup();
    ASSERT_TRUE(ui.WaitScene("TNCSCENE")) << ui.Screen().dump(1);
    EXPECT_FALSE(request.answer.arrived);

    // Agree stays off until the terms are ticked.
    EXPECT_FALSE(ui.TapAction(CVKTNCForm::ACTION_ID_AGREE));
    EXPECT_EQ((std::vector<std::string>{"checklist"}), RequestKinds());
    ASSERT_TRUE(ui.Tap("Terms_Agree"));
    ASSERT_TRUE(ui.TapAction(CVKTNCForm::ACTION_ID_AGREE));

    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    const std::vector<Sim::AccountRow> accounts = Accounts();
    ASSERT_EQ(1u, accounts.size());
    EXPECT_EQ((Map{{"resultCode", "0"},
                   {"emailId", kLoginId},
                   {"userId", userId},
                   {"accountId", std::to_string(accounts[0].id)}}),
              answer.extra);
    EXPECT_TRUE(ui.WaitEnded());

    // The checklist, the agreement (a checklist that accepts the terms), authentication.
    EXPECT_EQ((std::vector<std::string>{"checklist", "checklist", "auth-with-device"}), RequestKinds());
    const auto checklists = servers->Requests("checklist");
    ASSERT_EQ(2u, checklists.size());
    EXPECT_EQ(std::string::npos, checklists[0].body.find("<tncAccepted>Y</tncAccepted>"));
    EXPECT_NE(std::string::npos, checklists[1].body.find("<tncAccepted>Y</tncAccepted>"));
    EXPECT_TRUE(servers->Store().FindUserByLogin(kLoginId)->tncAccepted);
    ExpectSignedIn(userId);

    const json heard = listener->Heard();
    ASSERT_TRUE(heard.contains("messages")) << heard.dump();
    ASSERT_EQ(1u, heard["messages"].size());
    EXPECT_EQ(Sim::kUiAppId, heard["messages"][0]["sender"].get<std::string>());
    EXPECT_EQ((Map{{"State", "SignIn"}}), heard["messages"][0]["message"].get<Map>());
}

// The identity check (a Korean account that has not passed it), on the narrow screen: the
// sign-in stops at its message, the identity page opens, the page reports a passed check
// over its bridge, the servers record it, and the sign-in goes on to the end.
class IdentityRoadTest : public ChecklistRoadTest {
protected:
    int Width() const override { return 480; }
};

TEST_F(IdentityRoadTest, APassedIdentityCheckCompletesTheSignIn) {
    Servers::UserRecord user;
    user.countryCode = "KOR";
    user.nameChecked = false;
    const std::string userId = AddUser(user);
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);

    const std::string identityPopup = Text(kIdentityPopup);
    json screen;
    ASSERT_TRUE(ui.WaitFor([&](const json& s) { return PopupText(s) == identityPopup; }, 30000, &screen))
        << screen.dump(1);
    ClosePopup();
    ASSERT_TRUE(ui.WaitScene("NAMEVALIDATIONWEBSCENE")) << ui.Screen().dump(1);
    ASSERT_TRUE(servers->WaitForRequests(2, 20000));
    // Loaded: the busy popup over the page has gone (until then the page takes no bridge call).
    ASSERT_TRUE(ui.WaitFor([](const json& s) { return s.value("popups", json::array()).empty(); }, 20000, &screen))
        << screen.dump(1);
    EXPECT_EQ((std::vector<std::string>{"checklist", "account-page"}), RequestKinds());
    EXPECT_FALSE(request.answer.arrived);

    // The page's answer of a passed check (the servers' identity settings).
    const json passed = {{"close", "Y"},         {"result", "true"},        {"familyName", "Kim"},
                         {"givenName", "Minsu"}, {"birthDate", "19900101"}, {"nameCheckMethod", "4"},
                         {"CI", "test-ci-0001"}, {"DI", "test-di-0001"},    {"closedAction", "NameCheckSuccess"}};
    const json bridged = ui.Request({{"cmd", "bridge"}, {"json", passed.dump()}});
    ASSERT_EQ(true, bridged.value("ok", false)) << bridged.dump();

    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((Map{{"resultCode", "0"}}), answer.extra);
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ((std::vector<std::string>{"checklist", "account-page", "check-real-name", "auth-with-device"}),
              RequestKinds());
    const auto checks = servers->Requests("check-real-name");
    ASSERT_EQ(1u, checks.size());
    EXPECT_NE(std::string::npos, checks[0].body.find("test-ci-0001"));
    EXPECT_TRUE(servers->Store().FindUserByLogin(kLoginId)->nameChecked);
    ExpectSignedIn(userId);
}

// The identity check is not passed: the user leaves the identity page with back. The sign-in
// screen says the check is needed, and its button opens the page again; back on that message
// closes it and leaves the user on the sign-in screen, whose back answers the caller as it does
// elsewhere ("2", the user went back) and ends the program. Nothing was signed in.
class IdentityBackTest : public ChecklistRoadTest, public ::testing::WithParamInterface<int> {
protected:
    int Width() const override { return GetParam(); }
    // Waits for the sign-in screen with the identity message on top.
    bool WaitIdentityMessage(json* pScreen) {
        const std::string identityPopup = Text(kIdentityPopup);
        return ui.WaitFor(
            [&](const json& s) { return s.value("scene", "") == "ACCOUNTSCENE" && PopupText(s) == identityPopup; },
            30000, pScreen);
    }
    // The back key; a popup and the sign-in screen take it (the identity page passes it on to
    // its form once loaded).
    void Back(const char* where, bool taken = true) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(ui.WaitIdle());
        bool consumed = false;
        ASSERT_TRUE(ui.Back(&consumed));
        if (taken) {
            EXPECT_TRUE(consumed);
        }
    }
    // The identity page is up and has asked the servers for its page (the count-th time).
    void WaitPage(std::size_t count) {
        ASSERT_TRUE(ui.WaitScene("NAMEVALIDATIONWEBSCENE")) << ui.Screen().dump(1);
        ASSERT_TRUE(servers->WaitForRequests(1 + count, 20000));
        EXPECT_EQ(count, servers->Requests("account-page").size());
    }
};

TEST_P(IdentityBackTest, BackOnTheIdentityMessageLeavesTheSignInScreenAndItsBackAnswers) {
    Servers::UserRecord user;
    user.countryCode = "KOR";
    user.nameChecked = false;
    AddUser(user);
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    json screen;
    ASSERT_TRUE(WaitIdentityMessage(&screen)) << screen.dump(1);
    ClosePopup();
    ASSERT_NO_FATAL_FAILURE(WaitPage(1));

    // Back from the page: the message again; its button opens the page again.
    ASSERT_NO_FATAL_FAILURE(Back("on the page", false));
    ASSERT_TRUE(WaitIdentityMessage(&screen)) << screen.dump(1);
    ClosePopup();
    ASSERT_NO_FATAL_FAILURE(WaitPage(2));
    ASSERT_NO_FATAL_FAILURE(Back("on the page again", false));
    ASSERT_TRUE(WaitIdentityMessage(&screen)) << screen.dump(1);

    // Back on the message: it closes, the sign-in screen stays, the caller still waits.
    ASSERT_NO_FATAL_FAILURE(Back("on the message"));
    ASSERT_TRUE(ui.WaitFor(
        [](const json& s) {
            return s.value("scene", "") == "ACCOUNTSCENE" && s.contains("popups") && s["popups"].empty();
        },
        30000, &screen))
        << screen.dump(1);
    ASSERT_TRUE(ui.WaitIdle());
    screen = ui.Screen();
    EXPECT_EQ("ACCOUNTSCENE", screen.value("scene", "")) << screen.dump(1);
    EXPECT_EQ("", PopupText(screen));
    EXPECT_FALSE(request.answer.arrived);

    ASSERT_NO_FATAL_FAILURE(Back("on the sign-in screen"));
    const CallAnswer answer = AppCaller::Wait(request);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("2", answer.Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_TRUE(Accounts().empty());
    EXPECT_TRUE(servers->Requests("auth-with-device").empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, IdentityBackTest, ::testing::Values(480, 720));

}}  // namespace VarnekTest
