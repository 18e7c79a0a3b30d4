// The account screen's sign-out while its calling application waits for the answer: Varnek
// hands the sign-out to VarnekService and waits for the service's answer with the waiting popup,
// the servers' end of the sign-out held meanwhile. The wait ends at the caller's time-out when
// the service does not answer.
#include "ProfileHarness.h"

#include "CVKAccountDetailFrontForm.h"
#include "FailureRule.h"

namespace VarnekTest { namespace {

using nlohmann::json;

class SignOutWaitTest : public ProfileHarness {
protected:
    static constexpr int kCallerTimeOutMs = 30000;

    void TearDown() override {
        servers.ReleaseDelayed();  // a case that failed halfway leaves no request held
        ProfileHarness::TearDown();
    }

    // Signed in, the account screen opened by a caller that waits, the servers' end of the
    // sign-out held: the user taps Sign out and the waiting popup stands while the service waits
    // at the servers.
    void StartTheSignOut() {
        SignIn(DefaultUser());
        Servers::FailureRule hold;
        hold.kind = "deauthenticate";
        hold.delayMs = 600000;
        hold.times = 1;
        servers.AddFailure(hold);
        LaunchAccountDetailFront();
        ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
        ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
        ASSERT_TRUE(WaitRequests("deauthenticate")) << ProgramLog(kUiApp);
        ASSERT_TRUE(WaitScreen(HasWaitingPopup)) << LastScreen().dump(1);
    }
    bool AdvanceClock(int ms) { return Ui({{"cmd", "advance-clock"}, {"ms", ms}}).value("ok", false); }
    static bool FailedPopup(const json& screen) {
        return PopupText(screen) == Text("IDS_QELMAC_POP_PROCESSING_FAILED");
    }
};

// The service does not answer: at the caller's time-out (the loop's clock) the popup goes, the
// screen says that the request failed and the caller hears "1"; the service's late answer is
// dropped, and the popup's button ends the program.
TEST_F(SignOutWaitTest, TheWaitForTheServiceEndsAtTheCallersTimeOut) {
    ASSERT_NO_FATAL_FAILURE(StartTheSignOut());
    ASSERT_TRUE(AdvanceClock(kCallerTimeOutMs - 1));
    EXPECT_TRUE(HasWaitingPopup(Screen())) << LastScreen().dump(1);
    ASSERT_TRUE(AdvanceClock(1));
    ASSERT_TRUE(WaitScreen(FailedPopup)) << LastScreen().dump(1);
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));

    servers.ReleaseDelayed();
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    EXPECT_TRUE(FailedPopup(Screen())) << LastScreen().dump(1);
    ASSERT_TRUE(Tap("Normal_Button"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
}

}}  // namespace VarnekTest
