// The program's one end, on the road where a screen ends it with nobody left to answer: the
// user adds the account (its caller hears the account id, the account's front page follows)
// and signs out there. Another application's request reaches the program while it hands the
// sign-out over to VarnekService (whose start waits for its launch lock, held here by the test):
// the program answers that request -- refused for its short client id -- and still ends. It used
// to end the platform's way, around its end rule, so a request taken after that end was decided
// left it running on the front page of a user who had signed out.
#include "VarnekUiTest.h"

#include "CVKAccountDetailFrontForm.h"
#include "CVKSigninSignupForm.h"

#include <Sim/Device.h>
#include <Sim/Launcher.h>
#include <Tizen/App/AppControlIds.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace VarnekTest { namespace {

class SignOutEndTest : public VarnekUiTest {
protected:
    // Waits until another process opens path (watch: an inotify descriptor watching it).
    static bool WaitOpened(int watch) {
        for (int waited = 0; waited < 20000; waited += 20) {
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            for (char* at = buffer; n > 0 && at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_OPEN) != 0) return true;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return false;
    }
};

TEST_F(SignOutEndTest, ARequestArrivingAsTheSignOutEndsTheProgramIsAnsweredAndTheProgramEnds) {
    AddUser();
    AppCaller::SentRequest& add = Launch({}, Tizen::App::OPERATION_ACCOUNT_ADD_UTF8);
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE")) << ui.Screen().dump(1);
    ASSERT_TRUE(ui.TapAction(CVKSigninSignupForm::ACTION_ID_SIGN_IN));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE")) << ui.Screen().dump(1);
    SignInWith(kLoginId, kPassword);
    const CallAnswer added = AppCaller::Wait(add, 30000);
    ASSERT_TRUE(added.arrived);
    EXPECT_EQ(0, added.result);
    ASSERT_TRUE(ui.WaitScene("ACCOUNTDETAILFRONTSCENE")) << ui.Screen().dump(1);
    ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));

    // VarnekService's launch lock, held as another process would hold it (the test clock stands
    // still, so the program's wait for it lasts until the test lets it go).
    const std::string lockPath = device.Path(std::string("run/") + Sim::kServiceAppId + ".lock");
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(0, ::flock(lockFd, LOCK_EX));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, lockPath.c_str(), IN_OPEN), 0);

    // The user signs out: the program hands the sign-out over and waits for the lock meanwhile.
    std::atomic<bool> tapped{false};
    std::thread tap(
        [this, &tapped] { tapped = static_cast<bool>(ui.TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT)); });
    const bool waiting = WaitOpened(watch);
    AppCaller::SentRequest* pLate = nullptr;
    if (waiting) {
        // Taken by the program's socket while its loop waits: delivered after the end is decided.
        pLate = &caller.Send(Sim::kUiAppId, OperationView(), {{"client_id", "s1"}, {"client_secret", kClientSecret}});
    }
    ::close(lockFd);
    ::close(watch);
    tap.join();
    ASSERT_TRUE(waiting) << "the sign-out did not start VarnekService";
    EXPECT_TRUE(tapped);

    const CallAnswer late = AppCaller::Wait(*pLate);
    ASSERT_TRUE(late.arrived) << "the caller is left waiting";
    EXPECT_EQ(1, late.result);
    EXPECT_EQ("Params client_id is invalid", late.Get("errorMessage"));
    EXPECT_TRUE(ui.WaitEnded()) << "the program runs on after the sign-out";
    EXPECT_TRUE(WaitAppEnded(Sim::kServiceAppId));
}

}}  // namespace VarnekTest
