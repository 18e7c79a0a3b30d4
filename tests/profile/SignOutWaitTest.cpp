// The account screen's sign-out while its calling application waits for the answer: Varnek
// hands the sign-out to VarnekService and waits for the service's answer with the waiting popup,
// the servers' end of the sign-out held meanwhile. What the user and other applications do during
// the wait waits with the popup, so the caller hears what the service made of the sign-out; the
// service ends its sign-out within its own bound, and Varnek's wait, longer, ends at its bound
// when the service does not answer at all; a registry lock held by another process neither
// freezes the tap nor hides a sign-out that was not finished.
#include "ProfileHarness.h"

#include "AppCaller.h"
#include "CVKAccountDetailFrontForm.h"
#include "CVKSignOutBound.h"
#include "HeldLock.h"
#include "UiProgram.h"

#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Ui/UiTypes.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace VarnekTest { namespace {

using nlohmann::json;

class SignOutWaitTest : public ProfileHarness {
protected:
    void TearDown() override {
        servers.ReleaseDelayed();  // a case that failed halfway leaves no request held
        ProfileHarness::TearDown();
    }

    // Signed in, the account screen opened by a caller that waits, the servers' end of the
    // sign-out held: the user taps Sign out and the waiting popup stands while the service waits
    // at the servers.
    void StartTheSignOut() {
        ASSERT_NO_FATAL_FAILURE(TapSignOutWithTheServersHeld());
        ASSERT_TRUE(WaitScreen(HasWaitingPopup)) << LastScreen().dump(1);
    }
    bool WaitLogged(const std::string& text) {
        for (int waited = 0; waited < 20000; waited += 20) {
            if (ProgramLog(kUiApp).find(text) != std::string::npos) return true;
            Sim::EventLoop::Main().RunFor(20);
        }
        return false;
    }
    void ExpectSignedOut() {
        EXPECT_FALSE(RegistryExists());
        EXPECT_EQ(0, PlatformAccountCount());
        EXPECT_FALSE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    }

    AppCaller caller;
};

// What comes during the wait: the back key, or another application's request for the sign-in.
enum class DuringTheWait { BackKey, AnotherRequest };

class SignOutDuringTheWaitTest : public SignOutWaitTest, public ::testing::WithParamInterface<DuringTheWait> {};

TEST_P(SignOutDuringTheWaitTest, WaitsWithThePopupAndTheCallerHearsTheSignOut) {
    ASSERT_NO_FATAL_FAILURE(StartTheSignOut());
    AppCaller::SentRequest* pOther = nullptr;
    if (GetParam() == DuringTheWait::BackKey) {
        ASSERT_TRUE(Back());
        ASSERT_TRUE(WaitScreen(HasWaitingPopup)) << LastScreen().dump(1);
        EXPECT_EQ("ACCOUNTDETAILFRONTSCENE", LastScreen().value("scene", ""));
    } else {
        pOther = &caller.Send(kUiApp, Tizen::App::OPERATION_VIEW_UTF8,
                              {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}});
        ASSERT_TRUE(WaitLogged("waits for the sign-in in flight")) << ProgramLog(kUiApp);
    }
    servers.ReleaseDelayed();

    const AppAnswer signedOut = WaitAnswer(30000);
    ASSERT_TRUE(signedOut.arrived);
    EXPECT_EQ(0, signedOut.result);
    EXPECT_EQ("0", signedOut.Get("resultCode"));
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    ExpectSignedOut();
    if (pOther == nullptr) {
        EXPECT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
        return;
    }
    // The other application's request is served after the sign-out: nobody is signed in now.
    ASSERT_TRUE(WaitScene("ACCOUNTSCENE")) << LastScreen().dump(1);
    EXPECT_FALSE(pOther->answer.arrived);
    ASSERT_TRUE(Back());
    const CallAnswer other = AppCaller::Wait(*pOther);
    ASSERT_TRUE(other.arrived);
    EXPECT_EQ("2", other.Get("resultCode"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp));
}

INSTANTIATE_TEST_SUITE_P(Wait, SignOutDuringTheWaitTest,
                         ::testing::Values(DuringTheWait::BackKey, DuringTheWait::AnotherRequest),
                         [](const ::testing::TestParamInfo<DuringTheWait>& info) {
                             return info.param == DuringTheWait::BackKey ? std::string("BackKey")
                                                                         : std::string("AnotherRequest");
                         });

// The service does not answer (its bound stands still on the test clock): at the end of Varnek's
// wait (its loop clock) the popup goes, the screen says that the request failed and the caller
// hears "1"; the service's late answer is dropped, and the popup's button ends the program.
TEST_F(SignOutWaitTest, TheWaitForTheServiceEndsAtItsBound) {
    ASSERT_NO_FATAL_FAILURE(StartTheSignOut());
    ASSERT_TRUE(AdvanceClock(CVKSignOutBound::ANSWER_MS - 1));
    EXPECT_TRUE(HasWaitingPopup(Screen())) << LastScreen().dump(1);
    ASSERT_TRUE(AdvanceClock(1));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << LastScreen().dump(1);
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));

    servers.ReleaseDelayed();
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED"), PopupText(Screen())) << LastScreen().dump(1);
    ASSERT_TRUE(Tap("Normal_Button"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
}

// The servers hold their answer to the sign-out past the service's bound for it: the service ends
// the sign-out within that bound (the test clock moves that far, Varnek's loop clock not at all),
// so Varnek's caller hears what the service did, "1" with its message (the sign-out did not finish:
// the servers are slow, not out of reach), under the processing-failed popup. The device is signed
// out; the servers hear of the session at the service's next request.
TEST_F(SignOutWaitTest, TheServiceEndsTheSignOutWithinVarneksWait) {
    ASSERT_NO_FATAL_FAILURE(StartTheSignOut());
    ASSERT_TRUE(Sim::TestClock::Advance(CVKSignOutBound::SERVICE_MS));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << LastScreen().dump(1);
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));
    EXPECT_EQ("Sign out did not finish in time", answer.Get("errorMessage"));
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
    ASSERT_TRUE(Tap("Normal_Button"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
}

// The registry file's lock held by another process, the test clock standing still: the tap on
// Sign out is answered while the lock is still held (the waiting popup shows before any lock is
// waited for), and the sign-out goes on once the lock is free.
TEST_F(SignOutWaitTest, TheTapIsNotHeldByALockedRegistry) {
    SignIn(DefaultUser());
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    HeldLock lock(device.DataPath() + "JXRegistry.ini.lock", 0);
    ASSERT_TRUE(lock.Held());
    const UiProgram ui(kUiApp);
    std::atomic<bool> tapped{false};
    std::thread tap(
        [&ui, &tapped] { tapped = static_cast<bool>(ui.TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT)); });
    for (int waited = 0; !tapped && waited < 20000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool tappedWhileHeld = tapped;
    lock.Release();
    tap.join();
    EXPECT_TRUE(tappedWhileHeld) << "the tap waited for the lock";

    const AppAnswer signedOut = WaitAnswer(30000);
    ASSERT_TRUE(signedOut.arrived);
    EXPECT_EQ("0", signedOut.Get("resultCode"));
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    ExpectSignedOut();
}

}}  // namespace VarnekTest
