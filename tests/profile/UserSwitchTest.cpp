// A user switch while VarnekService is busy: another application's token request (or the
// sign-out itself) is held at the servers while the user signs out on the account screen and
// another user signs in on the sign-in screen (once Varnek's wait for the service's answer has
// ended, when the reply is held past the service's bound for the sign-out and Varnek's longer
// wait). Whichever comes back first, the device keeps the user it shows. A token request served
// before the sign-out (its reply back while the first user is still signed in: the sign-out
// waits for its turn, and nothing of the sign-in goes before the service takes it over) gets
// the first user's token, which the sign-out then ends; a reply back after the other user signed
// in is dropped (its caller hears that nobody is signed in). The first user's session ends at
// the servers with its own token, at the latest when the service serves its next request (the
// service keeps a session its sign-out could not end in time on its mark), and the second user's
// sign-in is never removed.
#include "ProfileHarness.h"

#include "AppCaller.h"
#include "CVKAccountDetailFrontForm.h"
#include "CVKSignInForm.h"
#include "CVKSignOutBound.h"

#include <Sim/AccountStore.h>
#include <Sim/TestClock.h>
#include <Tizen/App/AppControlIds.h>

namespace VarnekTest { namespace {

struct SwitchCase {
    const char* name;
    // The server request that is held: the token request's checklist or renewal ("sign-in"),
    // or the sign-out's deauthentication (then no token request is made).
    const char* heldKind;
    // The held reply comes back once the other user has signed in; else as soon as the first
    // user has signed out on the account screen (before the other one signs in).
    bool afterTheOtherSignIn;
    int width;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class UserSwitchTest : public ProfileHarness, public ::testing::WithParamInterface<SwitchCase> {
protected:
    static constexpr const char* kOtherLoginId = "sam.roe@example.com";
    static constexpr const char* kOtherPassword = "Other-pass2";
    static constexpr const char* kClientId = "c7client1";
    static constexpr const char* kClientSecret = "0123456789ABCDEF0123456789ABCDEF";

    bool HoldsTheTokenRequest() const { return std::string(GetParam().heldKind) != "deauthenticate"; }
    std::map<std::string, std::string> Client() const {
        return {{"client_id", kClientId}, {"client_secret", kClientSecret}};
    }
    // Varnek hands the sign-out over and waits for the busy service's answer, which its caller hears.
    void SignOutOnTheAccountScreen() {
        LaunchAccountDetailFront();
        ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
        ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
        ASSERT_TRUE(WaitScreen(HasWaitingPopup)) << LastScreen().dump(1);
    }
    void TheOtherUserSignsIn() {
        Launch(Tizen::App::OPERATION_VIEW_UTF8, Client());
        ASSERT_TRUE(WaitScene("ACCOUNTSCENE")) << LastScreen().dump(1);
        ASSERT_TRUE(Type("emailAddressEditField", kOtherLoginId));
        ASSERT_TRUE(Type("passwordEditField", kOtherPassword));
        ASSERT_TRUE(TapAction(CVKSignInForm::ACTION_ID_SIGN_IN));
        const AppAnswer answer = WaitAnswer(30000);
        ASSERT_TRUE(answer.arrived) << ProgramLog(kUiApp);
        ASSERT_EQ(0, answer.result) << answer.Get("errorMessage");
        ASSERT_TRUE(WaitProgramEnded(kUiApp));
    }
    // The sign-out waits for the busy service, and a new request would wait behind it. Time
    // passes for both programs: the service's bound for the sign-out (the test clock), then
    // Varnek's longer wait (its loop clock). The screen says that the sign-out failed and its
    // caller hears so.
    void PassTheSignOutsBound() {
        ASSERT_TRUE(Sim::TestClock::Advance(CVKSignOutBound::SERVICE_MS));
        ASSERT_TRUE(AdvanceClock(CVKSignOutBound::ANSWER_MS));
        ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << LastScreen().dump(1);
        const AppAnswer signedOut = WaitAnswer();
        ASSERT_TRUE(signedOut.arrived);
        EXPECT_EQ("1", signedOut.Get("resultCode"));
    }
    // The held reply comes back. Once the other user has signed in, the token request's caller
    // hears that nobody is signed in; before, it is served for the first user, still signed in,
    // and its token goes to firstAccessToken.
    void ReleaseTheHeldReply(AppCaller::SentRequest* pToken, std::string& firstAccessToken) {
        servers.ReleaseDelayed();
        if (pToken == nullptr) return;
        const CallAnswer answer = AppCaller::Wait(*pToken, 30000);
        ASSERT_TRUE(answer.arrived);
        if (!GetParam().afterTheOtherSignIn) {
            EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
            ASSERT_TRUE(answer.Has("accessToken"));
            firstAccessToken = answer.Get("accessToken");
            return;
        }
        EXPECT_EQ(1, answer.result);
        EXPECT_EQ("1", answer.Get("resultCode"));
        EXPECT_EQ("Varnek does not exist", answer.Get("errorMessage"));
        EXPECT_FALSE(answer.Has("accessToken"));
    }

    AppCaller caller;
};

TEST_P(UserSwitchTest, TheDeviceKeepsTheUserItShowsAndTheFirstSessionEndsAtTheServers) {
    const SwitchCase& c = GetParam();
    SetScreenWidth(c.width);
    SignIn(DefaultUser());
    const std::string firstUserId = userId;
    const std::string firstToken = userAuthToken;
    Servers::UserRecord other;
    other.loginId = kOtherLoginId;
    other.password = kOtherPassword;
    const std::string otherUserId = servers.AddUser(other);
    ASSERT_FALSE(otherUserId.empty());

    Hold(c.heldKind);
    AppCaller::SentRequest* pToken = nullptr;
    if (HoldsTheTokenRequest()) {
        // No token of this client is stored: the checklist, then the renewal.
        pToken = &caller.Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8, Client());
        ASSERT_TRUE(WaitRequests(c.heldKind));
    }
    ASSERT_NO_FATAL_FAILURE(SignOutOnTheAccountScreen());
    if (!HoldsTheTokenRequest()) {
        ASSERT_TRUE(WaitRequests("deauthenticate"));
    }
    std::string firstAccessToken;
    if (!c.afterTheOtherSignIn) {
        ASSERT_NO_FATAL_FAILURE(ReleaseTheHeldReply(pToken, firstAccessToken));
        const AppAnswer signedOut = WaitAnswer(30000);
        ASSERT_TRUE(signedOut.arrived);
        EXPECT_EQ("0", signedOut.Get("resultCode"));
        ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
        ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    } else {
        ASSERT_NO_FATAL_FAILURE(PassTheSignOutsBound());
    }
    ASSERT_NO_FATAL_FAILURE(TheOtherUserSignsIn());
    if (c.afterTheOtherSignIn) {
        ASSERT_NO_FATAL_FAILURE(ReleaseTheHeldReply(pToken, firstAccessToken));
    }
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);

    // The device shows the other user, and every store holds that user's sign-in.
    std::vector<Sim::AccountRow> rows;
    Sim::AccountStore::ListByProvider(kUiApp, rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(kOtherLoginId, rows[0].userName);
    EXPECT_EQ(kOtherLoginId, RegistryValue("UserInfo", "loginId"));
    EXPECT_EQ(otherUserId, RegistryValue("UserInfo", "userId"));
    const std::string otherToken = RegistryValue("UserInfo", "userauth_token");
    EXPECT_EQ(otherUserId, servers.Store().UserOfUserAuthToken(otherToken).value_or("<revoked>"));
    const std::string storedAccess = RegistryValue(kClientId, "access_token");
    if (storedAccess != "<none>") {
        EXPECT_EQ(otherUserId, servers.Store().UserOfAccessToken(storedAccess).value_or("?"));
    }
    EXPECT_FALSE(servers.Store().Devices(otherUserId).empty());

    // The running programs heard of the sign-out only while nobody else was signed in.
    const std::vector<std::string> expected = c.afterTheOtherSignIn && HoldsTheTokenRequest()
                                                  ? std::vector<std::string>{"SignIn"}
                                                  : std::vector<std::string>{"SignOut", "SignIn"};
    EXPECT_EQ(expected, Broadcasts(expected.size()));

    // The next token request is served for the other user (and the service then tells the
    // servers of a session on its mark).
    AppCaller::SentRequest& next = caller.Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8, Client());
    const CallAnswer answer = AppCaller::Wait(next, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
    EXPECT_EQ(otherUserId, servers.Store().UserOfAccessToken(answer.Get("accessToken")).value_or("?"));
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);

    // The first user's session ended at the servers, with its own token, and so did the token
    // handed out for it before the sign-out. The sign-out tells the servers once; a
    // deauthentication held past the service's bound is cut short and its session kept on the
    // mark, so the service tells the servers again as it serves the next request.
    const auto deauthentications = servers.Requests("deauthenticate");
    ASSERT_EQ(HoldsTheTokenRequest() ? 1u : 2u, deauthentications.size());
    for (const auto& deauthentication : deauthentications)
        EXPECT_EQ("userauth_token=" + firstToken, deauthentication.body);
    EXPECT_FALSE(servers.Store().UserOfUserAuthToken(firstToken).has_value());
    EXPECT_TRUE(servers.Store().Devices(firstUserId).empty());
    if (!firstAccessToken.empty()) {
        EXPECT_FALSE(servers.Store().UserOfAccessToken(firstAccessToken).has_value());
    }
    EXPECT_EQ(otherUserId, servers.Store().UserOfUserAuthToken(otherToken).value_or("<revoked>"));
}

INSTANTIATE_TEST_SUITE_P(
    Service, UserSwitchTest,
    ::testing::Values(SwitchCase{"ChecklistBackAfterTheOtherSignIn", "checklist", true, 480},
                      SwitchCase{"RenewalBackAfterTheOtherSignIn", "sign-in", true, 720},
                      SwitchCase{"ChecklistBackBeforeTheOtherSignIn", "checklist", false, 720},
                      SwitchCase{"RenewalBackBeforeTheOtherSignIn", "sign-in", false, 480},
                      SwitchCase{"SignOutBackAfterTheOtherSignIn", "deauthenticate", true, 720}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
