// What a caller of the service hears on the roads that end at the user (a session the servers no
// longer accept) or at a store that cannot be read, and how long locks other processes hold keep
// such a road: one bound in all, across a pause of the road and across the two programs that
// serve it.
#include "ServiceHarness.h"

#include "DeviceTool.h"
#include "FailureRule.h"
#include "HeldLock.h"
#include "LogMarks.h"

#include <Sim/Device.h>
#include <Sim/Launcher.h>
#include <Sim/LockWithin.h>
#include <Sim/TestClock.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace VarnekTest { namespace {

using Kinds = std::vector<std::string>;

// The message a token request is answered with when the user must sign in again.
constexpr const char* kSignInAgain = "Sign in again to use Varnek services";

class ServiceAnswerRoadTest : public ServiceHarness {
protected:
    Kinds RequestKinds() const {
        Kinds kinds;
        for (const auto& r : servers.Requests()) kinds.push_back(r.kind);
        return kinds;
    }
    // A token request that names the stored token as refused: the service renews it.
    std::map<std::string, std::string> RenewalRequest() const {
        auto extra = Credentials();
        extra["expired_access_token"] = accessToken;
        return extra;
    }
    static void ExpectSignInAgain(const ServiceAnswer& answer) {
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_FAILED, answer.result);
        EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "1"}, {"errorMessage", kSignInAgain}}),
                  answer.extra);
    }
};

// The real UI program answers the service's launches; the programs this test starts run on the
// manual loop clock (the pause before the sign-in-again notification falls due when the test
// moves it).
class ServiceAnswerWithUiTest : public ServiceAnswerRoadTest {
protected:
    static constexpr int kResignPauseMs = 3000;
    void SetUp() override {
        ServiceAnswerRoadTest::SetUp();
        if (HasFatalFailure()) return;
        UseRealUi();
        ::setenv("VARNEK_MANUAL_CLOCK", "1", 1);
    }
    void TearDown() override {
        ServiceAnswerRoadTest::TearDown();
        ::unsetenv("VARNEK_MANUAL_CLOCK");
    }
    // How many times Varnek was started for the sign-in-again notification.
    std::size_t SignInAgainLaunches() const {
        return MarksInLog(device.Path(std::string("run/") + Sim::kUiAppId + ".log"), "[service_category : 11]");
    }
};

// The servers no longer accept the session (its user authentication token revoked): Varnek shows
// the signed-out message and, after its pause, posts the sign-in-again notification; the caller
// hears a failure that says so, never a success without a token. Requests for the same session
// meanwhile and later hear the same, and post nothing more: one notification stands for one
// expired session. A new sign-in is a new session: once the servers refuse it too, its own
// notification is posted.
TEST_F(ServiceAnswerWithUiTest, AnExpiredSessionIsAFailureAndNotifiedOnce) {
    SignIn();
    servers.Store().RevokeUserAuthToken(userAuthToken);
    SentRequest& first = Send(ViewOperation(), RenewalRequest());
    ASSERT_TRUE(ui.WaitRunning());
    // Varnek pauses before the notification: another caller's request of the same session.
    ExpectSignInAgain(Call(ViewOperation(), RenewalRequest()));
    EXPECT_FALSE(first.answer.arrived);
    ASSERT_TRUE(ui.AdvanceClock(kResignPauseMs));
    ExpectSignInAgain(Wait(first));
    EXPECT_TRUE(ui.WaitEnded());
    ASSERT_TRUE(WaitServiceEnded());
    ExpectSignInAgain(CallView(RenewalRequest()));  // a later run of the service
    EXPECT_EQ((Kinds{"checklist", "sign-in", "checklist", "sign-in", "checklist", "sign-in"}), RequestKinds());
    EXPECT_EQ(1u, PostedNotifications().size());
    EXPECT_EQ(1u, SignInAgainLaunches());
    EXPECT_EQ(accessToken, RegistryValue(kClientId, "access_token"));  // nothing overwritten
    ASSERT_TRUE(WaitServiceEnded());

    // The user signs in again (a new user authentication token), and that session expires too.
    userAuthToken = servers.Store().IssueUserAuthToken(userId, deviceId);
    SetRegistryValue("UserInfo", "userauth_token", userAuthToken, true);
    servers.Store().RevokeUserAuthToken(userAuthToken);
    SentRequest& again = Send(ViewOperation(), RenewalRequest());
    ASSERT_TRUE(ui.WaitRunning());
    ASSERT_TRUE(ui.AdvanceClock(kResignPauseMs));
    ExpectSignInAgain(Wait(again));
    EXPECT_EQ(2u, PostedNotifications().size());
    EXPECT_EQ(2u, SignInAgainLaunches());
}

// Another process holds the registry file's lock, and the service's launch lock, which this
// caller's launcher takes to start the service: the launcher gives its lock up after one bound and
// starts the service, which takes the registry's lock once, without waiting (its reads go on
// without it). One road, served by two programs, waits one bound in all: the clock is moved that
// far for the launch lock and no further.
TEST_F(ServiceAnswerRoadTest, TheLaunchLockAndTheRegistryLockWaitOneBoundInAll) {
    SignIn();
    std::filesystem::create_directories(device.Path("run"));
    {
        HeldLock launch(device.Path(std::string("run/") + Sim::kServiceAppId + ".lock"),
                        Sim::kLockWaitMs + HeldLock::kStepMs);
        HeldLock registry(device.DataPath() + "JXRegistry.ini.lock", 0);  // held only
        ASSERT_TRUE(launch.Held() && registry.Held());
        const ServiceAnswer answer = CallView(Credentials());
        ASSERT_TRUE(answer.arrived) << "the road waits for the locks more than one bound";
        EXPECT_GT(launch.WaitsSeen(), 0) << "nobody waited for the launch lock";
        EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
        EXPECT_EQ(accessToken, answer.Get("accessToken"));
        EXPECT_LE(Sim::TestClock::NowMs(), Sim::kLockWaitMs + HeldLock::kStepMs);
    }
    // The locks free again: the launch lock is taken (which ends this process's note of it) and
    // the request served as ever.
    const ServiceAnswer after = CallView(Credentials());
    ASSERT_TRUE(after.arrived);
    EXPECT_EQ(accessToken, after.Get("accessToken"));
}

// Another process holds the service's launch lock, takes the registry file's lock before it lets
// that one go, then the account store's (the read marks of its shared memory) before it lets the
// registry's go, each held while the road waits for most of a bound. The road (a calling
// application's launch of the service and the service's request) waits one bound across all
// three, not one for each: the store, still held when the bound is spent, cannot be read, and the
// caller hears so. The caller is the device tool, in a process of its own, so that this test can
// let each lock go once the road has waited for it.
TEST_F(ServiceAnswerRoadTest, LocksTakenInTurnWaitOneBoundInAll) {
    SignIn();
    std::filesystem::create_directories(device.Path("run"));
    ASSERT_EQ(0, RunDeviceTool(device.Root(), "install-app e2e.Tool >/dev/null"));
    HeldLock launch(device.Path(std::string("run/") + Sim::kServiceAppId + ".lock"), 0);
    HeldLock registry(device.DataPath() + "JXRegistry.ini.lock", 0);
    HeldLock store(device.Path("db/accounts.db-shm"), 0, HeldLock::Kind::kWalReadMarks);
    ASSERT_TRUE(launch.Held() && registry.Held() && store.Held());

    std::atomic<bool> answered{false};
    std::string out;
    std::thread call([&] {
        RunDeviceTool(device.Root(),
                      std::string("appcontrol --timeout 60 --caller e2e.Tool ") + Sim::kServiceAppId + " " +
                          ViewOperation() + " client_id=" + kClientId + " client_secret=" + kClientSecret,
                      &out);
        answered = true;
    });
    // Each lock is held while the road waits for it 2.5 s of the test clock (or until the road is
    // answered); the limit only bounds a failure.
    constexpr std::int64_t kMostOfABound = Sim::kLockWaitMs - HeldLock::kStepMs;
    const auto waitFor = [&answered](const std::function<bool()>& done) {
        for (int waited = 0; waited < 60000 && !answered && !done(); waited += 20) ::usleep(20000);
    };
    const auto holdWhileWaitedFor = [&](HeldLock& lock) {
        lock.MoveFurther(kMostOfABound);
        waitFor([&] { return lock.WaitsSeen() * HeldLock::kStepMs >= kMostOfABound && lock.LookedSinceLastMove(); });
    };
    holdWhileWaitedFor(launch);
    launch.Release();                                               // the registry's lock is held already
    waitFor([] { return Sim::IsAppRunning(Sim::kServiceAppId); });  // the launch has its lock
    holdWhileWaitedFor(registry);
    registry.Release();
    holdWhileWaitedFor(store);
    store.Release();
    call.join();

    // One bound in all moves the clock about one bound; a bound for each lock would move it most
    // of a bound for each of the three (7.5 s). The mover may move a step more for a look it
    // answers after the waiter read the clock (a busy machine), so the check leaves room for that
    // and stays below two bounds.
    EXPECT_LT(Sim::TestClock::NowMs(), 2 * Sim::kLockWaitMs)
        << "the road waited more than one bound; steps moved for the launch lock " << launch.WaitsSeen()
        << ", the registry's " << registry.WaitsSeen() << ", the store's " << store.WaitsSeen() << "\n"
        << ServiceLog();
    EXPECT_LT((registry.WaitsSeen() + store.WaitsSeen()) * HeldLock::kStepMs, Sim::kLockWaitMs)
        << "the service waited a bound of its own after the launch's wait";
    EXPECT_GT(launch.WaitsSeen(), 0) << "nobody waited for the launch lock";
    const nlohmann::json answer = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(answer.is_object() && answer["extra"].is_object()) << out;
    EXPECT_EQ(1, answer.value("result", -1)) << out;
    EXPECT_EQ("Processing Failed", answer["extra"].value("errorMessage", "")) << out;
    ASSERT_TRUE(WaitServiceEnded());
    EXPECT_EQ(accessToken, CallView(Credentials()).Get("accessToken"));  // the locks free, as ever
}

// The sign-in-again road with the notifications' store held by another process: the signed-out
// message waits one bound for it and is not shown; the pause that follows keeps what the road has
// left (nothing), so the notification after it tries the store once, without waiting another bound,
// and is not posted. The caller hears that the user must sign in again. Once the store is free,
// the next request of the session posts the notification (none stood for the session yet).
TEST_F(ServiceAnswerWithUiTest, TheSignInAgainRoadWaitsOneBoundForTheNotificationsAcrossItsPause) {
    SignIn();
    servers.Store().RevokeUserAuthToken(userAuthToken);
    {
        HeldLock notifications(device.Path("db/notifications.db"), Sim::kLockWaitMs + HeldLock::kStepMs,
                               HeldLock::Kind::kDatabase);
        ASSERT_TRUE(notifications.Held());
        SentRequest& request = Send(ViewOperation(), RenewalRequest());
        const int bound = static_cast<int>((Sim::kLockWaitMs + HeldLock::kStepMs) / HeldLock::kStepMs);
        for (int waited = 0; waited < 20000 && notifications.WaitsSeen() < bound; waited += 20) ::usleep(20000);
        ASSERT_EQ(bound, notifications.WaitsSeen()) << "the signed-out message did not wait its bound";
        ASSERT_TRUE(ui.WaitIdle());  // the message given up on, the pause has begun
        // The pause's three seconds pass, on the clock the lock waits run on as well.
        ASSERT_TRUE(Sim::TestClock::Advance(kResignPauseMs));
        ASSERT_TRUE(ui.AdvanceClock(kResignPauseMs));
        ExpectSignInAgain(Wait(request));
        EXPECT_EQ(bound, notifications.WaitsSeen());
    }
    EXPECT_TRUE(PostedNotifications().empty());
    EXPECT_TRUE(ui.WaitEnded());
    ASSERT_TRUE(WaitServiceEnded());

    SentRequest& next = Send(ViewOperation(), RenewalRequest());
    ASSERT_TRUE(ui.WaitRunning());
    ASSERT_TRUE(ui.AdvanceClock(kResignPauseMs));
    ExpectSignInAgain(Wait(next));
    EXPECT_EQ(1u, PostedNotifications().size());
}

// This test process plays the UI program, the one caller the service takes a sign-out from.
class ServiceAnswerSignOutTest : public ServiceAnswerRoadTest {
protected:
    void SetUp() override {
        ServiceAnswerRoadTest::SetUp();
        if (HasFatalFailure()) return;
        InstallApp(Sim::kUiAppId, std::filesystem::read_symlink("/proc/self/exe").string(), ViewOperation());
        Sim::Device::SetCurrentAppId(Sim::kUiAppId);
        SignIn();
    }
    ServiceAnswer SignOut() {
        return Call(SignOutOperation(), {{"client_id", "q7rm21vx9k"},
                                         {"client_secret", kClientSecret},
                                         {"service_category", "sign_out"},
                                         {"other_action", "sign_out"}});
    }
};

// Another process holds the account store while Varnek's sign-out (naming no session) reaches the
// service: the service cannot tell whether there is a platform account to remove, so it does
// nothing and says so, within one bound of the lock; the user is still signed in, on the device
// and at the servers, and the sign-out goes through once the store is free.
TEST_F(ServiceAnswerSignOutTest, WithTheStoreHeldASignOutIsAFailureAndNothingIsDone) {
    {
        // Its shared memory's read marks: this process keeps a connection to the store, which a
        // lock of the whole file taken here would meet.
        HeldLock store(device.Path("db/accounts.db-shm"), Sim::kLockWaitMs + HeldLock::kStepMs,
                       HeldLock::Kind::kWalReadMarks);
        ASSERT_TRUE(store.Held());
        const ServiceAnswer answer = SignOut();
        ASSERT_TRUE(answer.arrived) << "the sign-out waits for the store more than one bound";
        EXPECT_EQ(1, answer.result);
        EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "1"}, {"errorMessage", "Processing Failed"}}),
                  answer.extra);
        EXPECT_GT(store.WaitsSeen(), 0) << "nobody waited for the store";
        ASSERT_TRUE(WaitServiceEnded());
    }
    EXPECT_TRUE(servers.Requests().empty());
    EXPECT_TRUE(servers.Store().UserOfUserAuthToken(userAuthToken).has_value());
    EXPECT_TRUE(RegistryExists());
    EXPECT_EQ(1, PlatformAccountCount());

    const ServiceAnswer signedOut = SignOut();
    ASSERT_TRUE(signedOut.arrived);
    EXPECT_EQ(0, signedOut.result);
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, PlatformAccountCount());
}

}}  // namespace VarnekTest
