// When Varnek ends beside other requests. It ends only when no request is in hand, waits or was
// delivered without its answer: requests that reach it together as it ends are each answered and
// the program ends after them; a request that reaches it once it is ending is served by a program
// the user can reach; an opened notification that opens no screen of its own leaves the screen in
// hand and its caller alone. Driven as the calling applications and the user meet it: the real
// program, AppControl requests (one by hand, on the wire, where the moment matters), the device
// tool's screen dump, notification tray and back key.
#include "BackAsAUser.h"
#include "VarnekProcessTest.h"
#include "WireByHand.h"

#include <Sim/Device.h>
#include <Sim/UiDriver.h>
#include <Sim/UnixSocket.h>
#include <Tizen/App/AppTypes.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace VarnekTest { namespace {

using WireByHand::ReadFrame;
using WireByHand::WriteFrame;

using Map = std::map<std::string, std::string>;
using nlohmann::json;

constexpr int kBackKey = 157;
const char* const kSecret = "0123456789ABCDEF0123456789ABCDEF";
const Map kClient = {{"client_id", "c7client10"}, {"client_secret", kSecret}};
const Map kWentBack = {{"resultCode", "2"}};

class ProgramEndTest : public VarnekProcessTest {
protected:
    std::string SocketPath() const { return device.Path(std::string("run/") + kVarnek + ".sock"); }
    bool WaitScene(const std::string& scene, json* pScreen) {
        return WaitScreen(
            [&scene](const json& s) {
                return s.value("scene", "") == scene && s.value("popups", json()) == json::array();
            },
            pScreen);
    }
    // Back as the user leaving the screen presses it (a keypad open closes first).
    void PressBack() {
        bool consumed = false;
        EXPECT_TRUE(BackAsAUser(kVarnek, &consumed));
        EXPECT_TRUE(consumed);
    }
    // Holds every start of the program in its first steps (the registry file's lock) while
    // requests queue up, so that they reach it together.
    int HoldStarts() {
        const std::string lockPath = device.DataPath() + "JXRegistry.ini.lock";
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(0, ::flock(fd, LOCK_EX));
        }
        return fd;
    }
};

// Three view requests that Varnek refuses (a client id too short) reach it together, the first
// one starting it: each caller hears the refusal once, and the program ends (it used to stay
// running without a scene, for good).
TEST_F(ProgramEndTest, RefusedRequestsArrivingTogetherAreAnsweredAndTheProgramEnds) {
    const int lockFd = HoldStarts();
    ASSERT_GE(lockFd, 0);
    const Map refused = {{"client_id", "c7"}, {"client_secret", kSecret}};
    std::vector<Answer*> answers;
    for (int i = 0; i < 3; ++i) answers.push_back(&Send(View(), refused));
    ::close(lockFd);

    for (Answer* pAnswer : answers) {
        ASSERT_TRUE(Wait(*pAnswer)) << "a caller is left waiting";
        EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_FAILED, pAnswer->result);
        EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", "Params client_id is invalid"}}), pAnswer->map);
    }
    EXPECT_TRUE(WaitEnded()) << "the program still runs";
}

// Another application removes Varnek's socket name while Varnek shows the sign-in screen to a
// caller, round after round. Each launch starts a new Varnek, which takes the UI driver: the
// user reaches that one now. The one before it, which its user can no longer reach, answers its
// caller "1" (its user did nothing there) and ends, so one Varnek runs. Each launch used to start
// another, the earlier ones running on and their callers waiting for their time-out.
TEST_F(ProgramEndTest, AProgramWhoseSocketNameIsRemovedAnswersItsCallerAndEnds) {
    std::vector<Answer*> answers{&Send(View(), kClient)};
    json screen;
    ASSERT_TRUE(WaitScene("ACCOUNTSCENE", &screen)) << screen.dump();
    for (std::size_t round = 1; round <= 3; ++round) {
        const std::set<int> before = RunningInstances();
        ASSERT_EQ(1u, before.size()) << "round " << round;
        ASSERT_EQ(0, ::unlink(SocketPath().c_str()));
        answers.push_back(&Send(View(), kClient));
        Answer& left = *answers[round - 1];
        ASSERT_TRUE(Wait(left)) << "round " << round << ": the caller of the Varnek whose name went waits";
        EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_FAILED, left.result) << "round " << round;
        EXPECT_EQ("1", left.map["resultCode"]) << "round " << round;
        std::set<int> now;
        const auto newAndAlone = [&] {
            now = RunningInstances();
            return now.size() == 1 && now != before;
        };
        ASSERT_TRUE(WaitUntil(newAndAlone)) << now.size() << " Varnek processes run in round " << round;
        ASSERT_TRUE(WaitScene("ACCOUNTSCENE", &screen)) << screen.dump();
        EXPECT_FALSE(answers[round]->arrived) << "round " << round;
    }
    // The one that runs serves its user: back answers its caller, and it ends.
    PressBack();
    ASSERT_TRUE(Wait(*answers.back()));
    EXPECT_EQ(kWentBack, answers.back()->map);
    EXPECT_TRUE(WaitUntil([this] { return RunningInstances().empty(); }));
}

// Another application renames Varnek's socket away while its user is on the sign-in screen for a
// caller, and back a moment later. Varnek notices and takes no new caller (its socket refuses
// them, so that they start another instance), but serves the request it holds until its user
// answers: back answers the caller "2", and then Varnek ends. It used to end at once, its caller
// hearing "1".
TEST_F(ProgramEndTest, AProgramWhoseNameWentServesItsCallerUntilItsUserAnswers) {
    Answer& caller = Send(View(), kClient);
    json screen;
    ASSERT_TRUE(WaitScene("ACCOUNTSCENE", &screen)) << screen.dump();
    const std::string away = SocketPath() + ".away";
    ASSERT_EQ(0, ::rename(SocketPath().c_str(), away.c_str()));
    ASSERT_TRUE(WaitLog("no longer names this instance's socket"));
    ASSERT_EQ(0, ::rename(away.c_str(), SocketPath().c_str()));
    EXPECT_TRUE(WaitUntil([this] {
        const int fd = Sim::UnixSocket::Connect(SocketPath());
        if (fd >= 0) ::close(fd);
        return fd < 0;
    })) << "a new caller still reaches the Varnek whose name went";

    ASSERT_TRUE(WaitScene("ACCOUNTSCENE", &screen)) << screen.dump();
    EXPECT_FALSE(caller.arrived) << caller.map["resultCode"];
    PressBack();
    ASSERT_TRUE(Wait(caller));
    EXPECT_EQ(kWentBack, caller.map);
    EXPECT_TRUE(WaitEnded()) << "the program still runs";
}

// The user leaves the sign-in screen (the program ends) while another application has connected
// and not yet sent its request; the request arrives once the program's socket is gone. The ending
// program does not take it (a screen it opened could not be reached by anyone): the caller's
// launcher sends it again, and a program the user reaches serves it and answers its back.
class EndingProgramTest : public ProgramEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingProgramTest, ARequestArrivingAsItEndsIsServedByAProgramTheUserReaches) {
    ASSERT_TRUE(Sim::Device::SetFact("screen_width", std::to_string(GetParam())));
    Answer& first = Send(View(), kClient);
    json screen;
    ASSERT_TRUE(WaitScene("ACCOUNTSCENE", &screen)) << screen.dump();
    // The sign-in screen opens with its keypad up: the user's first back only closes it.
    json key;
    std::string error;
    if (screen.value("keypadOpen", false)) {
        ASSERT_TRUE(Sim::UiDriver::Request(kVarnek, {{"cmd", "key"}, {"code", kBackKey}}, key, error, 20000)) << error;
        ASSERT_TRUE(WaitScene("ACCOUNTSCENE", &screen)) << screen.dump();
        ASSERT_EQ(false, screen.value("keypadOpen", true)) << screen.dump();
    }
    // The late caller connects just before the user's back (straight to the UI driver, so that
    // the program's end comes well within the time a connection has for its first frame).
    const int late = Sim::UnixSocket::Connect(SocketPath());
    ASSERT_GE(late, 0);
    ASSERT_TRUE(WireByHand::IsProviderFrame(WireByHand::ReadAnyFrame(late))) << "the program took the connection";
    ASSERT_TRUE(Sim::UiDriver::Request(kVarnek, {{"cmd", "key"}, {"code", kBackKey}}, key, error, 20000)) << error;
    EXPECT_EQ(true, key.value("consumed", false)) << key.dump();
    for (int waited = 0; waited < 20000 && std::filesystem::exists(SocketPath()); ++waited) ::usleep(1000);
    ASSERT_FALSE(std::filesystem::exists(SocketPath())) << "the program does not end";
    pollfd closed{late, POLLIN, 0};
    ASSERT_EQ(0, ::poll(&closed, 1, 0)) << "the connection ended before its frame was sent";
    const bool written = WriteFrame(
        late,
        {{"kind", "request"}, {"caller", kCaller}, {"operation", View()}, {"extra", kClient}, {"listener", true}});
    const json ack = written ? ReadFrame(late) : json();
    ::close(late);
    ASSERT_TRUE(ack.is_null()) << "the ending program took the request: " << ack.dump();
    ASSERT_TRUE(Wait(first));
    EXPECT_EQ(kWentBack, first.map);

    Answer& again = Send(View(), kClient);
    ASSERT_TRUE(WaitScene("ACCOUNTSCENE", &screen)) << screen.dump();
    EXPECT_TRUE(screen.value("history", json()).empty()) << screen.dump();
    EXPECT_FALSE(again.arrived);
    PressBack();
    ASSERT_TRUE(Wait(again)) << "the caller is left waiting";
    EXPECT_EQ(kWentBack, again.map);
    EXPECT_TRUE(WaitEnded());
}

INSTANTIATE_TEST_SUITE_P(Widths, EndingProgramTest, ::testing::Values(480, 720));

// A notification whose opening only starts the store ("Your Varnek has been created", the e-mail
// verified) is opened while another application's screen is in hand: the store starts, the screen
// and its caller stay as they were (its caller used to hear "2" and the program ended), and the
// back of the screen answers its caller and ends the program.
struct StoreLaunchCase {
    const char* name;
    int width;
    bool accountDetail;  // the screen in hand: Settings' account screen, or another application's sign-in
    bool emailVerified;  // the e-mail-verified notification; otherwise the account-created one
};

void PrintTo(const StoreLaunchCase& c, std::ostream* os) { *os << c.name; }

class StoreLaunchBesideTest : public ProgramEndTest, public ::testing::WithParamInterface<StoreLaunchCase> {
protected:
    // The launch data of the notification, as the program issued it.
    std::string NotificationLaunchData(bool emailVerified) {
        if (emailVerified) {
            // The key the program keeps for the notification it posted when the address was verified.
            const std::string key = "0123456789abcdef0123456789abcdef";
            const std::string folder = device.DataPath() + "NotificationKeys";
            std::filesystem::create_directories(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            std::ofstream(folder + "/" + key) << "NOTIEMAILSUCCESS\nemail_success\nc7client1\n" << kSecret << "\n\n";
            return "NOTIEMAILSUCCESS;noticase:email_success;KEY:" + key;
        }
        const Answer posted = Call(View(),
                                   {{"client_id", "c7client1"},
                                    {"client_secret", kSecret},
                                    {"check_notification", "notification"},
                                    {"notification_case", "noti_success"}},
                                   kService);
        EXPECT_EQ((Map{{"resultCode", "0"}}), posted.map);
        EXPECT_TRUE(WaitEnded());
        const std::vector<json> tray = Notifications();
        return tray.size() == 1 ? tray[0].value("launch_arguments", "") : std::string();
    }
    bool StoreStarted() const {
        for (const std::string& event : StoreEvents())
            if (event.find("op=http://tizen.org/appcontrol/operation/varnekstoreview") != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(StoreLaunchBesideTest, TheScreenInHandAndItsCallerStay) {
    const StoreLaunchCase& c = GetParam();
    ASSERT_TRUE(Sim::Device::SetFact("screen_width", std::to_string(c.width)));
    InstallSelfAs(kService);
    const int accountId = SignInOnDevice();
    const std::string launchData = NotificationLaunchData(c.emailVerified);
    ASSERT_FALSE(launchData.empty());
    const char* const scene = c.accountDetail ? "ACCOUNTDETAILSCENE" : "ACCOUNTSCENE";
    Answer& first = c.accountDetail ? Send(AccountConfigure(), {{AccountIdKey(), std::to_string(accountId)},
                                                                {"service_category", "to_accontDetail"}})
                                    : Send(View(), kClient);
    json before;
    ASSERT_TRUE(WaitScene(scene, &before)) << before.dump();

    LaunchWithoutCaller({{NotificationKey(), launchData}});
    ASSERT_TRUE(WaitUntil([this] { return StoreStarted(); })) << "the store was not started";
    Tool(std::string("wait-idle ") + kVarnek);
    json after;
    ASSERT_TRUE(WaitScene(scene, &after)) << after.dump();
    EXPECT_EQ(before.value("history", json()), after.value("history", json())) << after.dump();
    EXPECT_FALSE(first.arrived) << "the caller in hand heard " << first.result;
    EXPECT_TRUE(IsRunning());

    PressBack();
    ASSERT_TRUE(Wait(first)) << "the caller in hand is left waiting";
    EXPECT_EQ(kWentBack, first.map);
    EXPECT_TRUE(WaitEnded()) << "the program still runs";
}

INSTANTIATE_TEST_SUITE_P(Launches, StoreLaunchBesideTest,
                         ::testing::Values(StoreLaunchCase{"AccountCreatedBesideAccountDetail", 480, true, false},
                                           StoreLaunchCase{"AccountCreatedBesideSignIn", 720, false, false},
                                           StoreLaunchCase{"EmailVerifiedBesideAccountDetail", 720, true, true},
                                           StoreLaunchCase{"EmailVerifiedBesideSignIn", 480, false, true}),
                         [](const ::testing::TestParamInfo<StoreLaunchCase>& info) {
                             return std::string(info.param.name);
                         });

}}  // namespace VarnekTest
