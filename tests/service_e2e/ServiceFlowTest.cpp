// The service's checks, its launches of the UI program (the real Varnek where it can answer,
// the scripted one for the rest), the sign-out and the failure roads.
#include "ServiceHarness.h"

#include "DriverTestHelpers.h"
#include "FilesNaming.h"

#include "CVKSignOutBound.h"
#include "CVKValueCipher.h"
#include "FailureRule.h"
#include "HeldLock.h"
#include "HeldReply.h"
#include "ResourceText.h"
#include "WireByHand.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/LockWithin.h>
#include <Sim/TestClock.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Io.h>

#include <memory>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace VarnekTest { namespace {

using Kinds = std::vector<std::string>;

class ServiceFlowTest : public ServiceHarness {
protected:
    Kinds RequestKinds() const {
        Kinds kinds;
        for (const auto& r : servers.Requests()) kinds.push_back(r.kind);
        return kinds;
    }
    void Fail(const std::string& kind, int status, const std::string& code, const std::string& message,
              bool drop = false, int delayMs = 0) {
        Servers::FailureRule rule;
        rule.kind = kind;
        rule.status = status;
        rule.code = code;
        rule.message = message;
        rule.drop = drop;
        rule.delayMs = delayMs;
        servers.AddFailure(rule);
    }
    static std::string Extra(const nlohmann::json& request, const std::string& key) {
        return request["extra"].contains(key) ? request["extra"][key].get<std::string>() : "<absent>";
    }
};

// The launches the real UI program can answer: it runs in place of the scripted one and is
// driven through its UI driver as a user would.
class ServiceWithUiTest : public ServiceFlowTest {
protected:
    void SetUp() override {
        ServiceFlowTest::SetUp();
        if (!HasFatalFailure()) UseRealUi();
    }
    // The pause before the sign-in-again notification, in milliseconds.
    static constexpr int VARNEK_RESIGN_PAUSE_MS = 3000;
    // The programs this test starts while it lives run on the manual loop clock.
    struct ManualClock {
        ManualClock() { ::setenv("VARNEK_MANUAL_CLOCK", "1", 1); }
        ~ManualClock() { ::unsetenv("VARNEK_MANUAL_CLOCK"); }
    };
    std::string UiLog() const {
        std::ifstream in(device.Path(std::string("run/") + Sim::kUiAppId + ".log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<Sim::NotificationRecord> WaitNotifications(std::size_t count) const {
        for (int waited = 0; waited < 20000 && PostedNotifications().size() < count; waited += 20) ::usleep(20000);
        return PostedNotifications();
    }
    void RemovePlatformAccounts() {
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows);
        for (const auto& row : rows) ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Remove(row.id, Sim::kUiAppId));
    }
};

// ---- The verification check and the setup-wizard check ----------------------------------

TEST_F(ServiceFlowTest, VerificationCheckAnswersTheChecklistOutcome) {
    Servers::UserRecord unverified;
    unverified.emailValidated = false;
    SignIn(true, unverified);
    auto extra = Credentials();
    extra["other_action"] = "verification_check";
    ServiceAnswer answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ("false", answer.Get("checkValue"));
    EXPECT_EQ("N", RegistryValue("UserInfo", "EmailValidation"));
    ASSERT_TRUE(WaitServiceEnded());

    servers.Store().UpdateUser([&] {
        auto user = *servers.Store().FindUserById(userId);
        user.emailValidated = true;
        return user;
    }());
    answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("true", answer.Get("checkValue"));
    EXPECT_EQ("Y", RegistryValue("UserInfo", "EmailValidation"));
    EXPECT_EQ((Kinds{"checklist", "checklist"}), RequestKinds());
    EXPECT_TRUE(UiRequests().empty());
}

// The setup-wizard check: all done, and the UI program posts the account-created notification
// (the service has answered already); something to do, and the answer says so at once.
TEST_F(ServiceWithUiTest, SetupWizardCheckLaunchesSuccessOrAnswersThatSomethingIsRequired) {
    SignIn();
    auto extra = Credentials();
    extra["check_notification"] = "notification";
    extra["notification_case"] = "from setup_wizard";
    extra["other_action"] = "verification_check";  // ignored: the setup-wizard check wins
    ServiceAnswer answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_FALSE(answer.Has("checkValue"));
    const std::vector<Sim::NotificationRecord> posted = WaitNotifications(1);
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(Sim::kUiAppId, posted[0].appId);
    EXPECT_EQ(ResourceText("IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_YOU_CAN_NOW_ENJOY_A_VARIETY_OF_SERVICES"),
              posted[0].message);
    EXPECT_NE(std::string::npos, posted[0].launchArguments.find("NOTICASE2"));
    EXPECT_EQ(std::string::npos, posted[0].launchArguments.find(kClientSecret));
    EXPECT_NE(std::string::npos, UiLog().find("notificationCase is noti_success"));
    ASSERT_TRUE(WaitServiceEnded());

    // Something to do (e-mail validation): answered at once, no launch.
    auto user = *servers.Store().FindUserById(userId);
    user.emailValidated = false;
    servers.Store().UpdateUser(user);
    answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("Try Authentication Information", answer.Get("errorMessage"));
    EXPECT_EQ(1u, PostedNotifications().size());
}

// ---- Launches of the UI program ---------------------------------------------------------

// The platform account and the stored login differ: the service asks the UI program to sign the
// user in. The UI program, which finds an account of its own on the device, refuses; the service
// passes that answer on unchanged and ends, and the next request starts clean.
TEST_F(ServiceWithUiTest, AccountMismatchPassesTheUiAnswerOnAndTheNextRequestStartsClean) {
    SignIn();
    SetRegistryValue("UserInfo", "loginId", "other@example.com", false);
    auto extra = Credentials();
    extra["additional"] = "user_id";
    ServiceAnswer answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);  // anything but SUCCEEDED is passed on as FAILED
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "1"}, {"errorMessage", "Varnek already exist"}}),
              answer.extra);
    EXPECT_TRUE(servers.Requests().empty());
    EXPECT_NE(std::string::npos, UiLog().find("serviceCategory is from_applications"));
    EXPECT_TRUE(ui.WaitEnded());

    // Nothing is left for the service to do: it ends. A request it then serves carries nothing
    // of the first one.
    EXPECT_TRUE(WaitServiceEnded());
    SetRegistryValue("UserInfo", "loginId", kLoginId, false);
    answer = CallView(Credentials());
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ(accessToken, answer.Get("accessToken"));
    EXPECT_FALSE(answer.Has("additionalValues"));
    EXPECT_FALSE(answer.Has("accountId"));
}

// While the UI program works on caller A's sign-in, the running service serves caller B. The
// real UI program refuses such a launch at once (the platform holds an account of it), so the
// scripted one plays a user who answers when the test lets it (ReleaseUiAnswer).
class ServiceOverlapTest : public ServiceFlowTest {
protected:
    const std::map<std::string, std::string> uiAnswer{{"resultCode", "0"}, {"emailId", kLoginId}};

    // A's token request meets an account mismatch and launches the UI program, which holds
    // its answer; once the launch is open the account matches again.
    SentRequest& LaunchForA() {
        SignIn();
        SetRegistryValue("UserInfo", "loginId", "other@example.com", false);
        SetUiAnswer(0, uiAnswer, true);
        SentRequest& a = Send(ViewOperation(), Credentials());
        EXPECT_EQ(1u, WaitUiRequests(1).size());
        SetRegistryValue("UserInfo", "loginId", kLoginId, false);
        return a;
    }
    void ExpectServedOnItsOwn(const ServiceAnswer& b) {
        ASSERT_TRUE(b.arrived);
        EXPECT_EQ(0, b.result);
        EXPECT_EQ(accessToken, b.Get("accessToken"));
        EXPECT_FALSE(b.Has("emailId"));
    }
    void ExpectTheUiAnswer(const ServiceAnswer& a) {
        ASSERT_TRUE(a.arrived);
        EXPECT_EQ(0, a.result);
        EXPECT_EQ(uiAnswer, a.extra);
    }
};

TEST_F(ServiceOverlapTest, UiAnswerAfterAnotherRequestWasServedGoesToTheLauncher) {
    SentRequest& a = LaunchForA();
    ExpectServedOnItsOwn(CallView(Credentials()));
    EXPECT_FALSE(a.answer.arrived);
    EXPECT_EQ((Kinds{"checklist"}), RequestKinds());

    // A request that needs the UI program while it is busy is refused at once.
    SetRegistryValue("UserInfo", "loginId", "other@example.com", false);
    const ServiceAnswer c = CallView(Credentials());
    ASSERT_TRUE(c.arrived);
    EXPECT_EQ(1, c.result);
    EXPECT_EQ("Processing Failed", c.Get("errorMessage"));
    EXPECT_EQ(1u, UiRequests().size());
    EXPECT_FALSE(a.answer.arrived);

    ASSERT_TRUE(ReleaseUiAnswer());
    ExpectTheUiAnswer(Wait(a));
    EXPECT_TRUE(WaitServiceEnded());  // answered meanwhile: the service ends once A has its answer
}

TEST_F(ServiceOverlapTest, UiAnswerDuringAnotherRequestGoesToTheLauncher) {
    Fail("checklist", 0, "", "", false, kHeldReplyMs);  // B's checklist is held until A has its answer
    SentRequest& a = LaunchForA();
    SentRequest& b = Send(ViewOperation(), Credentials());
    ASSERT_TRUE(servers.WaitForRequests(1, 20000));  // B's checklist is at the servers
    ASSERT_TRUE(ReleaseUiAnswer());
    ExpectTheUiAnswer(Wait(a));
    EXPECT_FALSE(b.answer.arrived);
    servers.ReleaseDelayed();
    ExpectServedOnItsOwn(Wait(b));
    EXPECT_TRUE(WaitServiceEnded());
}

// Two instances of the service at once: A waits for the UI program's answer when another
// application removes its socket's name, so the next request starts instance B. A ends (once it
// has passed the answer on) while B's checklist is at the servers: the reply B then receives is
// B's own, and B serves its caller with it.
TEST_F(ServiceOverlapTest, AnInstanceThatEndsLeavesTheNextInstanceItsReply) {
    SentRequest& a = LaunchForA();
    const std::string socket = device.Path(std::string("run/") + Sim::kServiceAppId + ".sock");
    const pid_t first = WireByHand::ListenerPid(socket);
    ASSERT_GT(first, 0);
    ASSERT_EQ(0, ::unlink(socket.c_str()));
    Fail("checklist", 0, "", "", false, kHeldReplyMs);  // B's checklist is held until A has ended
    SentRequest& b = Send(ViewOperation(), Credentials());
    ASSERT_TRUE(servers.WaitForRequests(1, 20000));
    ASSERT_NE(first, WireByHand::ListenerPid(socket)) << "B is another instance";
    ASSERT_TRUE(ReleaseUiAnswer());
    ExpectTheUiAnswer(Wait(a));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([first] { return ::kill(first, 0) != 0; }, 20000))
        << "A has not ended";
    EXPECT_FALSE(b.answer.arrived);
    servers.ReleaseDelayed();
    ExpectServedOnItsOwn(Wait(b));
    EXPECT_TRUE(WaitServiceEnded());
}

// The servers no longer accept the session: the UI program shows the signed-out message,
// posts the sign-in-again notification after its pause (on the manual clock) and answers; the
// service then answers its caller that the user must sign in again (no token, so no success).
TEST_F(ServiceWithUiTest, RevokedSessionLaunchesReSignInAndAnswersThatTheUserMustSignInAgain) {
    SignIn();
    servers.Store().RevokeUserAuthToken(userAuthToken);
    ManualClock clock;
    auto extra = Credentials();
    extra["expired_access_token"] = accessToken;
    SentRequest& request = Send(ViewOperation(), extra);
    ASSERT_TRUE(ui.WaitRunning());
    ASSERT_TRUE(ui.AdvanceClock(VARNEK_RESIGN_PAUSE_MS));
    const ServiceAnswer answer = Wait(request);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "1"},
                                                  {"errorMessage", "Sign in again to use Varnek services"}}),
              answer.extra);
    EXPECT_EQ((Kinds{"checklist", "sign-in"}), RequestKinds());
    const std::vector<Sim::NotificationRecord> posted = PostedNotifications();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(ResourceText("IDS_QELMAC_BODY_SIGN_IN_AGAIN_TO_USE_VARNEK_SERVICES"), posted[0].message);
    EXPECT_NE(std::string::npos, posted[0].launchArguments.find("NOTIRESIGN"));
    EXPECT_EQ(std::string::npos, posted[0].launchArguments.find(kLoginId));
    EXPECT_NE(std::string::npos, UiLog().find("notificationCase is resign_in"));
    EXPECT_EQ(accessToken, RegistryValue(kClientId, "access_token"));  // nothing overwritten
}

TEST_F(ServiceWithUiTest, TermsAndProfileLaunchTheNotificationAndAnswerAtOnce) {
    Servers::UserRecord user;
    user.tncAccepted = false;
    user.missingFields = {"birthDate"};
    SignIn(true, user);
    const ServiceAnswer answer = CallView(Credentials());
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("Try Authentication Information", answer.Get("errorMessage"));
    EXPECT_FALSE(answer.Has("accessToken"));
    // The UI program posts the terms notification (the first case it names), whose launch
    // carries no secret, token or login id.
    const std::vector<Sim::NotificationRecord> posted = WaitNotifications(1);
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(ResourceText("IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_HAVE_BEEN_UPDATED_READ_AND_AGREE_IN_ORDER_TO_"
                           "CONTINUE_WITH_VARNEK_SERVICES"),
              posted[0].message);
    for (const std::string& secret : {std::string(kClientSecret), accessToken, std::string(kLoginId), userId})
        EXPECT_EQ(std::string::npos, posted[0].launchArguments.find(secret)) << secret;
    EXPECT_NE(std::string::npos, UiLog().find("notificationCase is noti_tncnoti_profile"));
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ("N", RegistryValue("UserInfo", "TnCValidation"));
}

// The account has been deactivated at the servers: the service removes the platform account
// and asks the UI program for its popup. The user reads it and closes it; the program ends and
// the service passes its answer on.
TEST_F(ServiceWithUiTest, DeactivatedAccountRemovesThePlatformAccountAndLaunchesThePopup) {
    Servers::UserRecord user;
    user.deactivated = true;
    SignIn(true, user);
    SentRequest& request = Send(ViewOperation(), Credentials());
    const std::string deactivated = ResourceText(
        "IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT");
    // The service launches the popup, then removes the account: both are waited for.
    nlohmann::json screen;
    ASSERT_TRUE(ui.WaitFor(
        [&](const nlohmann::json& s) {
            return s.contains("popups") && UiDriverTest::Field(s["popups"], "TextLabel", "text") == deactivated &&
                   PlatformAccountCount() == 0;
        },
        20000, &screen))
        << screen.dump() << " accounts: " << PlatformAccountCount();
    EXPECT_EQ("TEMPDEACTIVATEDPOPUPSCENE", screen.value("scene", ""));
    EXPECT_NE(std::string::npos, UiLog().find("notificationCase is DeactivatedPopup"));
    EXPECT_FALSE(request.answer.arrived);  // the service waits for the user

    ASSERT_TRUE(ui.Tap("Normal_Button"));
    const ServiceAnswer answer = Wait(request);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "1"}, {"errorMessage", ""}}), answer.extra);
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_FALSE(RegistryExists()) << "the registry goes with the platform account";
    EXPECT_TRUE(PostedNotifications().empty());
    EXPECT_EQ((Kinds{"checklist"}), RequestKinds());
    // Varnek has ended and its answer is passed on: nothing is left for the service to do.
    EXPECT_TRUE(WaitServiceEnded()) << "the service still runs after passing Varnek's answer on";
}

// The account screen is open for app A (the account-configure request) when the servers
// deactivate the account and another app asks the service for its token. The service's
// request for the deactivated message reaches the running Varnek: A hears that its user left
// the screen, the message shows over an empty scene, and closing it answers the token caller.
// Both stores are gone and both programs end.
TEST_F(ServiceWithUiTest, DeactivatedAccountWhileTheAccountScreenIsOpenAnswersBothCallers) {
    SignIn();
    std::vector<Sim::AccountRow> rows;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows));
    ASSERT_EQ(1u, rows.size());
    SentRequest& accountScreen = caller.Send(
        Sim::kUiAppId, Tizen::App::OPERATION_ACCOUNT_CONFIGURE_UTF8,
        {{Tizen::App::DATA_KEY_ACCOUNT_ID_UTF8, std::to_string(rows[0].id)}, {"service_category", "to_accontDetail"}});
    ASSERT_TRUE(ui.WaitScene("ACCOUNTDETAILSCENE"));

    Servers::UserRecord user = *servers.Store().FindUserById(userId);
    user.deactivated = true;
    servers.Store().UpdateUser(user);
    SentRequest& token = Send(ViewOperation(), Credentials());
    const ServiceAnswer left = Wait(accountScreen);
    ASSERT_TRUE(left.arrived) << "the account screen's caller is left waiting";
    EXPECT_EQ(1, left.result);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "2"}}), left.extra);
    const std::string deactivated = ResourceText(
        "IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT");
    nlohmann::json screen;
    ASSERT_TRUE(ui.WaitFor(
        [&](const nlohmann::json& s) {
            return s.value("scene", "") == "TEMPDEACTIVATEDPOPUPSCENE" && s.contains("popups") &&
                   UiDriverTest::Field(s["popups"], "TextLabel", "text") == deactivated;
        },
        20000, &screen))
        << screen.dump();
    EXPECT_TRUE(screen["history"].empty()) << screen.dump();
    EXPECT_FALSE(token.answer.arrived);  // the service waits for the user

    ASSERT_TRUE(ui.Tap("Normal_Button"));
    const ServiceAnswer answer = Wait(token);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "1"}, {"errorMessage", ""}}), answer.extra);
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_FALSE(RegistryExists());
    EXPECT_TRUE(WaitServiceEnded());
}

// ---- Sign-out (only the UI program may ask) -----------------------------------------------

// The "State" values broadcast to this process's port "VarnekPort".
class StateRecorder : public Tizen::Io::IMessagePortListener {
public:
    void OnMessageReceivedN(Tizen::Io::RemoteMessagePort*, Tizen::Base::Collection::IMap* pMessage) override {
        std::unique_ptr<Tizen::Base::Collection::IMap> owned(pMessage);
        const Tizen::Base::String key(L"State");
        const auto* pValue = dynamic_cast<const Tizen::Base::String*>(owned ? owned->GetValue(key) : nullptr);
        states.push_back(pValue != nullptr ? pValue->ToUtf8() : "<none>");
    }
    std::vector<std::string> states;
};

class ServiceSignOutTest : public ServiceFlowTest {
protected:
    void SetUp() override {
        ServiceFlowTest::SetUp();
        // This test process plays the UI program: the platform names it as the caller.
        InstallApp(Sim::kUiAppId, std::filesystem::read_symlink("/proc/self/exe").string(), ViewOperation());
        Sim::Device::SetCurrentAppId(Sim::kUiAppId);
        Tizen::Io::LocalMessagePort* pPort = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
        ASSERT_NE(nullptr, pPort);
        pPort->AddMessagePortListener(broadcasts);
        SignIn();
    }
    void TearDown() override {
        Tizen::Io::LocalMessagePort* pPort = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
        if (pPort != nullptr) pPort->RemoveMessagePortListener(broadcasts);
        ServiceFlowTest::TearDown();
        // The next test's device gets its own listening endpoint.
        Sim::StopAppEndpoint();
    }
    // The broadcasts received, once count have arrived (or the time is up).
    std::vector<std::string> Broadcasts(std::size_t count) {
        Sim::EventLoop::Main().RunUntil([&] { return broadcasts.states.size() >= count; }, 5000);
        return broadcasts.states;
    }
    StateRecorder broadcasts;
    static std::map<std::string, std::string> SignOutExtra() {
        return {{"client_id", "q7rm21vx9k"},
                {"client_secret", kClientSecret},
                {"service_category", "sign_out"},
                {"other_action", "sign_out"}};
    }
    ServiceAnswer SignOut() { return Call(SignOutOperation(), SignOutExtra()); }
    // Writes the service's mark ("SignOutLeft") with one session line of these values, each
    // encrypted as the service writes it ("-" for an empty one), as an earlier run left it.
    void PlantMark(const std::vector<std::string>& values) {
        std::string line = "session";
        for (const std::string& value : values) {
            Tizen::Base::String cipherText;
            if (!value.empty()) {
                ASSERT_EQ(E_SUCCESS, CVKValueCipher::Encrypt(Tizen::Base::String(value.c_str()), cipherText, "[test]"));
            }
            line += " " + (value.empty() ? std::string("-") : cipherText.ToUtf8());
        }
        const std::string path = device.DataPath() + "SignOutLeft";
        std::ofstream(path) << line << "\n";
        ASSERT_EQ(0, ::chmod(path.c_str(), 0600));
    }
    // Ends the running service at once (SIGKILL to the peer of a connection to its socket).
    void KillService() {
        const pid_t pid = WireByHand::ListenerPid(device.Path(std::string("run/") + Sim::kServiceAppId + ".sock"));
        ASSERT_GT(pid, 0);
        ASSERT_EQ(0, ::kill(pid, SIGKILL));
    }
};

TEST_F(ServiceSignOutTest, DeauthenticatesDeletesTheDeviceAndRemovesTheLocalState) {
    // What a write of the mark killed before its rename left (a copy nobody writes any more).
    const std::string leftCopy = device.WriteDataFile("SignOutLeft.tmpK1lled", "session half");
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "0"}}), answer.extra);
    ASSERT_EQ((Kinds{"deauthenticate", "delete-device"}), RequestKinds());
    EXPECT_EQ("userauth_token=" + userAuthToken, servers.Requests()[0].body);
    EXPECT_EQ("/profile/user/" + userId + "/devices/" + deviceId, servers.Requests()[1].path);
    EXPECT_EQ("serviceRequired=Y", servers.Requests()[1].query);
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
    EXPECT_FALSE(std::filesystem::exists(leftCopy)) << "a copy a killed write of the mark left stays";
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    EXPECT_EQ((std::vector<std::string>{"SignOut"}), Broadcasts(1));
}

// The registry file's lock held by another process for as long as it likes: the servers are
// told all the same, within one bound of the lock in all, and the caller hears that the sign-out
// was not done (the file stays); the service's next start, with the lock free, finishes it.
TEST_F(ServiceSignOutTest, WithTheRegistryLockHeldTheServersAreToldAndTheNextRequestFinishesIt) {
    HeldLock lock(device.DataPath() + "JXRegistry.ini.lock", Sim::kLockWaitMs + HeldLock::kStepMs);
    ASSERT_TRUE(lock.Held());
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived) << "the sign-out waits for the lock more than one bound";
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("Processing Failed", answer.Get("errorMessage"));
    EXPECT_EQ((Kinds{"deauthenticate", "delete-device"}), RequestKinds());
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    EXPECT_TRUE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    ASSERT_TRUE(WaitServiceEnded());
    lock.Release();

    const ServiceAnswer next = CallView(Credentials());
    ASSERT_TRUE(next.arrived);
    EXPECT_EQ(1, next.result);
    EXPECT_EQ("Varnek does not exist", next.Get("errorMessage"));
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ((std::vector<std::string>{"SignOut"}), Broadcasts(1));
}

// The service ends (killed) while the servers hold back their answer to its sign-out: the device
// is signed out, and no file of the data folder holds the session's values or the client secret
// in clear text; the next request to the service is answered as usual and ends the session at
// the servers before the service ends.
TEST_F(ServiceSignOutTest, ASignOutCutShortIsEndedAtTheServersByTheNextRequest) {
    HoldNextReply(servers, "deauthenticate");
    SentRequest& signOut = Send(SignOutOperation(), SignOutExtra());
    ASSERT_TRUE(servers.WaitForRequests(1, 20000));
    KillService();
    const ServiceAnswer cut = Wait(signOut);
    ASSERT_TRUE(cut.arrived);
    EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_TERMINATED, cut.result);
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_EQ(std::vector<std::string>{},
              FilesNaming(device.DataPath(), {userId, userAuthToken, deviceId, kClientSecret}));

    const ServiceAnswer next = CallView(Credentials());
    ASSERT_TRUE(next.arrived);
    EXPECT_EQ(1, next.result);
    EXPECT_EQ("Varnek does not exist", next.Get("errorMessage"));
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    servers.ReleaseDelayed();
}

// The servers do not end the session: they refuse a request, or answer 200 with a body that does
// not say it is done (an error, a reply cut short). The caller hears the failure; the device is
// signed out all the same (the listeners are told), and the session stays on the mark, so the
// next request tells the servers again and, once they have ended it, the mark goes.
struct NotEndedCase {
    const char* name;
    Servers::FailureRule rule;  // for one request
    const char* message;        // the answer's errorMessage
    Kinds kinds;                // the sign-out's requests
};

class NotEndedSignOutTest : public ServiceSignOutTest, public ::testing::WithParamInterface<NotEndedCase> {};

TEST_P(NotEndedSignOutTest, TheCallerHearsTheFailureAndTheNextRequestEndsTheSession) {
    const NotEndedCase& c = GetParam();
    servers.AddFailure(c.rule);
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));
    EXPECT_EQ(c.message, answer.Get("errorMessage"));
    EXPECT_EQ(c.kinds, RequestKinds());
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_EQ((std::vector<std::string>{"SignOut"}), Broadcasts(1));
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_TRUE(std::filesystem::exists(device.DataPath() + "SignOutLeft"));
    servers.ClearRequests();

    const ServiceAnswer next = CallView(Credentials());
    ASSERT_TRUE(next.arrived);
    EXPECT_EQ("Varnek does not exist", next.Get("errorMessage"));
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ((Kinds{"deauthenticate", "delete-device"}), RequestKinds());
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
    EXPECT_FALSE(std::filesystem::exists(device.DataPath() + "SignOutLeft"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NotEndedSignOutTest,
    ::testing::Values(
        NotEndedCase{"DeauthenticationRefused", {"deauthenticate", 500, "AUT_9999", "server down", 0, false, 1},
                     "server down", Kinds{"deauthenticate"}},
        NotEndedCase{"DeauthenticationErrorIn200", {"deauthenticate", 200, "AUT_5000", "not ended", 0, false, 1},
                     "not ended", Kinds{"deauthenticate"}},
        NotEndedCase{"DeauthenticationCutShort", {"deauthenticate", 200, "", "", 0, false, 1, R"({"result":"tr)"},
                     "Processing Failed", Kinds{"deauthenticate"}},
        // The device deletion carries no error text that the service reads.
        NotEndedCase{"DeviceDeletionRefused", {"delete-device", 500, "PRF_9999", "device gone", 0, false, 1},
                     "Processing Failed", Kinds{"deauthenticate", "delete-device"}},
        NotEndedCase{"DeviceDeletionErrorIn200", {"delete-device", 200, "PRF_9999", "kept", 0, false, 1},
                     "Processing Failed", Kinds{"deauthenticate", "delete-device"}},
        NotEndedCase{"DeviceDeletionMalformed", {"delete-device", 200, "", "", 0, false, 1, "<boolean>tru"},
                     "Processing Failed", Kinds{"deauthenticate", "delete-device"}}),
    [](const ::testing::TestParamInfo<NotEndedCase>& info) { return std::string(info.param.name); });

// The servers refuse the session's end again when the next request tells them: it stays on the
// mark, and the request after that tells them once more.
class RefusedAgainTest : public ServiceSignOutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedAgainTest, TheSessionStaysOnTheMarkUntilTheServersHaveEndedIt) {
    servers.AddFailure({GetParam(), 500, "ZZZ_9999", "down", 0, false, 2});
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    ASSERT_TRUE(WaitServiceEnded());
    for (int request = 1; request <= 2; ++request) {
        const ServiceAnswer next = CallView(Credentials());
        ASSERT_TRUE(next.arrived);
        EXPECT_EQ("Varnek does not exist", next.Get("errorMessage"));
        ASSERT_TRUE(WaitServiceEnded());
        const bool ended = request == 2;
        EXPECT_EQ(!ended, std::filesystem::exists(device.DataPath() + "SignOutLeft")) << "request " << request;
        EXPECT_EQ(ended, servers.Store().Devices(userId).empty()) << "request " << request;
    }
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    EXPECT_EQ(0u, servers.Failures().size());
}

INSTANTIATE_TEST_SUITE_P(Requests, RefusedAgainTest, ::testing::Values("deauthenticate", "delete-device"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "deauthenticate" ? "Deauthentication"
                                                                                : "DeviceDeletion";
                         });

// The servers say that the session, or the device, no longer exists (the token unknown: 401
// "AUT_1302"; no such device: 404): that part of the sign-out has ended there. The caller hears
// the sign-out's success and the mark goes.
class EndedBeforeTest : public ServiceSignOutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndedBeforeTest, WhatTheServersNoLongerKnowCountsAsEnded) {
    const bool tokenGone = GetParam();
    if (tokenGone) {
        ASSERT_TRUE(servers.Store().RevokeUserAuthToken(userAuthToken));
    } else {
        ASSERT_TRUE(servers.Store().DeleteDevice(userId, deviceId));
    }
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
    EXPECT_EQ((Kinds{"deauthenticate", "delete-device"}), RequestKinds());
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_FALSE(std::filesystem::exists(device.DataPath() + "SignOutLeft"));
}

INSTANTIATE_TEST_SUITE_P(Gone, EndedBeforeTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Session" : "Device");
});

TEST_F(ServiceSignOutTest, TokensInTheDeauthenticationReplyDoNotBringTheRegistryBack) {
    servers.Store().SetSetting(Servers::AccountStore::kDeauthenticateTokens, "1");
    Fail("delete-device", 500, "PRF_9999", "device gone");
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_FALSE(answer.Has("accessToken"));
    EXPECT_EQ((Kinds{"deauthenticate", "delete-device"}), RequestKinds());
    EXPECT_FALSE(RegistryExists());
}

TEST_F(ServiceSignOutTest, LostConnectionIsReportedAndTheLocalSignOutStillHappens) {
    Fail("deauthenticate", 0, "", "", true);
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("3", answer.Get("resultCode"));
    EXPECT_EQ("Network is not available", answer.Get("errorMessage"));
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_EQ((std::vector<std::string>{"SignOut"}), Broadcasts(1));
}

TEST_F(ServiceSignOutTest, TestIdGoesOnThePostAndTheDeleteWithTheirHeadersInOrder) {
    WriteTestProperties("<testid>T-77</testid>");
    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    ASSERT_EQ((Kinds{"deauthenticate", "delete-device"}), RequestKinds());
    const auto deauth = servers.Requests()[0];
    EXPECT_EQ("POST", deauth.method);
    EXPECT_EQ((std::vector<std::string>{"Host", "SQELOG", "Content-Type", "Content-Length", "x-osp-appId"}),
              deauth.HeaderNames());
    EXPECT_EQ("T-77", deauth.Header("SQELOG"));
    EXPECT_EQ("application/x-www-form-urlencoded", deauth.Header("Content-Type"));
    EXPECT_EQ(std::to_string(deauth.body.size()), deauth.Header("Content-Length"));
    EXPECT_EQ("q7rm21vx9k", deauth.Header("x-osp-appId"));
    const auto deletion = servers.Requests()[1];
    EXPECT_EQ("DELETE", deletion.method);
    EXPECT_EQ((std::vector<std::string>{"Host", "SQELOG", "Authorization", "x-osp-userId", "x-osp-appId"}),
              deletion.HeaderNames());
    EXPECT_EQ("T-77", deletion.Header("SQELOG"));
    EXPECT_EQ(userId, deletion.Header("x-osp-userId"));
    EXPECT_EQ("q7rm21vx9k", deletion.Header("x-osp-appId"));  // the caller's client id
    EXPECT_EQ(0u, deletion.Header("Authorization").rfind("Basic ", 0));
}

// The servers hold back their answer to the sign-out: the service gives its sign-out one bound
// from the moment the request reaches it (CVKSignOutBound::SERVICE_MS, on the test clock as its
// network time-outs), both server requests inside it, and then answers that it did not finish.
// The device is signed out; the session stays on the mark and the next request ends it at the
// servers. Another application's token request that waits behind the sign-out is answered within
// the same bound.
TEST_F(ServiceSignOutTest, TheSignOutEndsWithinItsBoundAndTheRequestBehindItIsAnsweredInIt) {
    HoldNextReply(servers, "deauthenticate");
    SentRequest& signOut = Send(SignOutOperation(), SignOutExtra());
    ASSERT_TRUE(servers.WaitForRequests(1, 20000));
    SentRequest& token = Send(ViewOperation(), Credentials());
    for (int waited = 0; waited < 20000 && ServiceLog().find("waits for reqId") == std::string::npos; waited += 20)
        Sim::EventLoop::Main().RunFor(20);
    ASSERT_NE(std::string::npos, ServiceLog().find("waits for reqId")) << ServiceLog();

    ASSERT_TRUE(Sim::TestClock::Advance(CVKSignOutBound::SERVICE_MS));
    const ServiceAnswer cut = Wait(signOut);
    ASSERT_TRUE(cut.arrived) << "the sign-out outlasts its bound";
    EXPECT_EQ(1, cut.result);
    // The servers are slow, not out of reach: the sign-out did not finish.
    EXPECT_EQ("1", cut.Get("resultCode"));
    EXPECT_EQ("Sign out did not finish in time", cut.Get("errorMessage"));
    const ServiceAnswer behind = Wait(token);
    ASSERT_TRUE(behind.arrived) << "the request behind the sign-out outlasts the sign-out's bound";
    EXPECT_EQ("Varnek does not exist", behind.Get("errorMessage"));
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ((Kinds{"deauthenticate"}), RequestKinds());

    const ServiceAnswer next = CallView(Credentials());
    ASSERT_TRUE(next.arrived);
    EXPECT_EQ("Varnek does not exist", next.Get("errorMessage"));
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ((Kinds{"deauthenticate", "deauthenticate", "delete-device"}), RequestKinds());
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
    servers.ReleaseDelayed();
}

// Nobody is signed in: the sign-out has no session to end. It is answered as a sign-out is ("0"),
// the servers hear nothing and no mark is left, so the next request tells them nothing either.
TEST_F(ServiceSignOutTest, WithNobodySignedInNothingGoesToTheServersAndNoMarkIsLeft) {
    ASSERT_TRUE(std::filesystem::remove(device.DataPath() + "JXRegistry.ini"));
    std::vector<Sim::AccountRow> rows;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows));
    for (const auto& row : rows) ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Remove(row.id, Sim::kUiAppId));

    const ServiceAnswer answer = SignOut();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "0"}}), answer.extra);
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ(Kinds{}, RequestKinds());
    EXPECT_FALSE(std::filesystem::exists(device.DataPath() + "SignOutLeft"));

    const ServiceAnswer next = CallView(Credentials());
    ASSERT_TRUE(next.arrived);
    EXPECT_EQ("Varnek does not exist", next.Get("errorMessage"));
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ(Kinds{}, RequestKinds());
}

// A mark an earlier run left with a line that names neither a user nor a device (the client pair
// only) holds no session: the next request tells the servers nothing of it, and the mark goes.
TEST_F(ServiceSignOutTest, AMarkLineWithoutUserAndDeviceIsNoSession) {
    ASSERT_NO_FATAL_FAILURE(PlantMark({"", "", "", "q7rm21vx9k", kClientSecret}));

    const ServiceAnswer answer = CallView(Credentials());
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ((Kinds{"checklist"}), RequestKinds());
    EXPECT_FALSE(std::filesystem::exists(device.DataPath() + "SignOutLeft"));
    EXPECT_TRUE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
}

// The service ended between putting its sign-out's session on the mark and removing anything
// (the mark holds the session the device still holds): the next request finishes the sign-out
// on the device first, so it is answered as with nobody signed in, and then ends the session at
// the servers. Never a session ended at the servers while the device still shows it signed in.
TEST_F(ServiceSignOutTest, ASignOutEndedBeforeItsRemovalsIsFinishedByTheNextRequest) {
    ASSERT_NO_FATAL_FAILURE(PlantMark({userId, userAuthToken, deviceId, "q7rm21vx9k", kClientSecret}));

    const ServiceAnswer next = CallView(Credentials());
    ASSERT_TRUE(next.arrived);
    EXPECT_EQ(1, next.result);
    EXPECT_EQ("Varnek does not exist", next.Get("errorMessage"));
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    EXPECT_EQ((Kinds{"deauthenticate", "delete-device"}), RequestKinds());
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
    EXPECT_FALSE(std::filesystem::exists(device.DataPath() + "SignOutLeft"));
    EXPECT_EQ((std::vector<std::string>{"SignOut"}), Broadcasts(1));
}

// ---- Server errors, time-out, certificate ---------------------------------------------------

struct ErrorCase {
    const char* name;
    const char* kind;
    int status;
    const char* code;
    const char* message;
    bool drop;
    bool timeOut;        // the server holds its answer until the service's time-out
    bool expired;        // renewal road (the failure is on "sign-in")
    int expectedResult;  // resultCode
    const char* expectedMessage;
};

class ServiceErrorTest : public ServiceFlowTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ServiceErrorTest, AnswersTheFailureAndKeepsTheStoredToken) {
    const ErrorCase& c = GetParam();
    SignIn();
    Fail(c.kind, c.status, c.code, c.message, c.drop, c.timeOut ? kHeldReplyMs : 0);
    auto extra = Credentials();
    if (c.expired) extra["expired_access_token"] = accessToken;
    SentRequest& sentRequest = Send(ViewOperation(), extra);
    if (c.timeOut) {
        // The service's 30-second time-out runs on the device's test clock.
        ASSERT_TRUE(servers.WaitForRequests(1, 10000));
        ASSERT_TRUE(Sim::TestClock::Advance(30000));
    }
    const ServiceAnswer answer = Wait(sentRequest);
    servers.ReleaseDelayed();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ(std::to_string(c.expectedResult), answer.Get("resultCode"));
    EXPECT_EQ(c.expectedMessage, answer.Get("errorMessage"));
    EXPECT_FALSE(answer.Has("accessToken"));
    EXPECT_EQ(accessToken, RegistryValue(kClientId, "access_token"));
    EXPECT_TRUE(UiRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ServiceErrorTest,
    ::testing::Values(
        ErrorCase{"ChecklistServerError", "checklist", 500, "USR_1361", "no such user", false, false, false, 1,
                  "no such user"},
        ErrorCase{"ChecklistReSignInCodeIsAnError", "checklist", 401, "AUT_1302", "expired", false, false, false, 1,
                  "expired"},
        ErrorCase{"ChecklistErrorWithoutMessage", "checklist", 503, "USR_0000", "", false, false, false, 1,
                  "Processing Failed"},
        ErrorCase{"RenewalServerError", "sign-in", 400, "AAC_1000", "bad client", false, false, true, 1, "bad client"},
        // Replies of the wrong format with status 200: neither a checklist nor a token reply.
        ErrorCase{"ChecklistNotAChecklist", "checklist", 200, "USR_0000", "not a checklist", false, false, false, 1,
                  "Processing Failed"},
        ErrorCase{"RenewalNotATokenReply", "sign-in", 200, "AUT_0000", "no token", false, false, true, 1,
                  "Processing Failed"},
        ErrorCase{"DroppedConnection", "checklist", 0, "", "", true, false, false, 3, "Network is not available"},
        ErrorCase{"TimeOut", "checklist", 0, "", "", false, true, false, 3, "Network is not available"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceFlowTest, CountryZoneErrorAnswersItsMessageWithoutAChecklist) {
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "false"));
    SignIn();
    Fail("country-zone", 500, "LIC_1000", "zone unknown");
    const ServiceAnswer answer = CallView(Credentials());
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("1", answer.Get("resultCode"));
    EXPECT_EQ("zone unknown", answer.Get("errorMessage"));
    EXPECT_EQ((Kinds{"country-zone"}), RequestKinds());
}

TEST_F(ServiceFlowTest, WithoutSimTheZoneGetCarriesNoTestIdAndThePostsDo) {
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "false"));
    SignIn();
    WriteTestProperties("<testid>T-77</testid>");
    auto extra = Credentials();
    extra["expired_access_token"] = accessToken;
    const ServiceAnswer answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    ASSERT_EQ((Kinds{"country-zone", "checklist", "sign-in"}), RequestKinds());
    const auto zone = servers.Requests()[0];
    EXPECT_EQ("GET", zone.method);
    EXPECT_EQ((std::vector<std::string>{"Host", "Content-Type", "Authorization"}), zone.HeaderNames());
    EXPECT_EQ("text/xml", zone.Header("Content-Type"));
    EXPECT_EQ("T-77", servers.Requests()[1].Header("SQELOG"));
    EXPECT_EQ("SQELOG", servers.Requests()[1].HeaderNames().at(1));
    const auto signIn = servers.Requests()[2];
    EXPECT_EQ((std::vector<std::string>{"Host", "SQELOG", "Content-Type", "Content-Length", "x-osp-appId"}),
              signIn.HeaderNames());
    EXPECT_EQ("T-77", signIn.Header("SQELOG"));
    EXPECT_EQ("application/x-www-form-urlencoded", signIn.Header("Content-Type"));
    EXPECT_EQ("q7rm21vx9k", signIn.Header("x-osp-appId"));
    EXPECT_FALSE(device.ReplyFileExists("Result.xml"));  // the token reply is gone once read
}

TEST_F(ServiceFlowTest, ServerWithAnUntrustedCertificateIsNotTalkedTo) {
    SignIn();
    // Serve with the certificate of a CA the device does not trust.
    const std::string bad = device.Path("badcerts");
    std::filesystem::create_directories(bad);
    std::filesystem::copy_file(device.Path("ca/wrong-server.pem"), bad + "/server.pem");
    std::filesystem::copy_file(device.Path("ca/wrong-server.key"), bad + "/server.key");
    servers.Stop();
    ASSERT_NE(0, servers.Start(bad));
    WriteTestProperties();
    const ServiceAnswer answer = CallView(Credentials());
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("3", answer.Get("resultCode"));
    EXPECT_EQ("Network is not available", answer.Get("errorMessage"));
    EXPECT_TRUE(servers.Requests().empty());
}

TEST_F(ServiceWithUiTest, UndecryptableStoredSessionEndsInTheReSignInLaunch) {
    SignIn();
    SetRegistryValue("UserInfo", "userauth_token", "not-base64-ciphertext!", false);
    ManualClock clock;
    auto extra = Credentials();
    extra["expired_access_token"] = accessToken;
    SentRequest& request = Send(ViewOperation(), extra);
    ASSERT_TRUE(ui.WaitRunning());
    ASSERT_TRUE(ui.AdvanceClock(VARNEK_RESIGN_PAUSE_MS));
    const ServiceAnswer answer = Wait(request);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("Sign in again to use Varnek services", answer.Get("errorMessage"));
    EXPECT_FALSE(answer.Has("accessToken"));
    ASSERT_EQ((Kinds{"checklist", "sign-in"}), RequestKinds());
    EXPECT_NE(std::string::npos, servers.Requests()[1].body.find("&userauth_token=&signin_client_id="));
    const std::vector<Sim::NotificationRecord> posted = PostedNotifications();
    ASSERT_EQ(1u, posted.size());
    EXPECT_NE(std::string::npos, posted[0].launchArguments.find("NOTIRESIGN"));
    EXPECT_EQ(accessToken, RegistryValue(kClientId, "access_token"));
}

// No registry file beside the platform account: the signed-in state cannot be read, so the
// caller hears that nobody is signed in; nothing is asked of the servers, the UI program is not
// started and no registry file appears.
TEST_F(ServiceWithUiTest, MissingRegistryFileIsTakenForSignedOutAndCreatesNoFile) {
    SignIn();
    std::filesystem::remove(device.DataPath() + "JXRegistry.ini");
    const ServiceAnswer answer = CallView(Credentials());
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));
    // Not "Varnek already exist" from a launch of the UI program, which the account in
    // place would refuse every time: the caller lets the user sign in.
    EXPECT_EQ("Varnek does not exist", answer.Get("errorMessage"));
    EXPECT_TRUE(servers.Requests().empty());
    EXPECT_EQ(std::string::npos, UiLog().find("serviceCategory is from_applications"));
    EXPECT_FALSE(RegistryExists());
}

}}  // namespace VarnekTest
