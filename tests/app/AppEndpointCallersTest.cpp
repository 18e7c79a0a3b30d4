// A provider's endpoint under busy and hostile callers: callers close together with the
// provider's end (and ending instances, one after another, that leave a request untaken: the
// launcher sends it again until an instance takes it or the caller's time-out passes),
// connections that say nothing or send their frame in pieces, frames asking for operations the
// provider does not declare, and a caller's environment that must not reach the started provider.
#include "AppEndpoint.h"
#include "AppProcessFixture.h"
#include "WireByHand.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/TestClock.h>

#include <nlohmann/json.hpp>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <map>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace AppTest { namespace {

using VarnekTest::WireByHand::FrameBytes;
using VarnekTest::WireByHand::FrameHead;
using VarnekTest::WireByHand::ReadFrame;
using VarnekTest::WireByHand::Send;
using VarnekTest::WireByHand::WriteFrame;

using namespace Tizen::App;

class AppEndpointCallersTest : public AppProcessTest {
protected:
    void TearDown() override {
        for (int fd : __raw) ::close(fd);
        AppProcessTest::TearDown();
    }

    // A raw connection to appId's socket, the provider frame its provider writes as it accepts
    // read (closed when the case ends); -1 when nobody listens or no provider frame comes.
    int ConnectRaw(const std::string& appId) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = device.Path("run/" + appId + ".sock");
        if (path.size() >= sizeof address.sun_path) return -1;
        std::strcpy(address.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            !VarnekTest::WireByHand::IsProviderFrame(VarnekTest::WireByHand::ReadAnyFrame(fd))) {
            ::close(fd);
            return -1;
        }
        __raw.push_back(fd);
        return fd;
    }
    // Reads the frame that comes first on fd (the provider frame) with system calls alone, as a
    // forked child may: whether it came whole.
    static bool SkipFirstFrame(int fd) {
        unsigned char head[4];
        char text[4096];
        if (::recv(fd, head, 4, MSG_WAITALL) != 4) return false;
        const std::size_t length = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
        return length <= sizeof text && ::recv(fd, text, length, MSG_WAITALL) == static_cast<ssize_t>(length);
    }
    static nlohmann::json RequestFrame(const std::string& operation, const nlohmann::json& extra) {
        return {
            {"kind", "request"}, {"caller", kCaller}, {"operation", operation}, {"extra", extra}, {"listener", true}};
    }
    // Whether the provider has closed fd (checked without waiting).
    static bool ClosedByPeer(int fd) {
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    // Runs the loop until cond holds (or 20 s passed), looking again every few milliseconds:
    // what it waits for happens in another process.
    static bool Poll(const std::function<bool()>& cond) {
        const std::int64_t deadline = Sim::EventLoop::NowMs() + 20000;
        while (!cond()) {
            if (Sim::EventLoop::NowMs() >= deadline) return false;
            Sim::EventLoop::Main().RunFor(2);
        }
        return true;
    }
    static bool WaitClosedByPeer(int fd) {
        return Poll([fd] { return ClosedByPeer(fd); });
    }
    // Until appId runs (its socket answers), or no longer runs.
    static bool WaitRunning(const std::string& appId, bool running = true) {
        return Poll([&] { return Sim::IsAppRunning(appId) == running; });
    }

private:
    std::vector<int> __raw;
};

// Stands in for instances of a provider that are ending, one after another: the provider's own
// installed program (the test app, asked to by a file of its data folder; the launcher sends a
// request only to the installed program) listens at its socket and closes each connection once
// its request has arrived, without taking it, as an ending instance does. After
// closesBeforeGone such closes it gives up the socket's name and ends (the next try starts the
// real provider); with advanceAtClose, it moves the test clock forward by advanceMs just
// before that close. Started here (Start) or by the launcher.
class EndingInstances {
public:
    EndingInstances(const VarnekTest::TestDevice& device, const std::string& appId, int closesBeforeGone,
                    int advanceAtClose = 0, int advanceMs = 0)
        : __appId(appId), __data(device.Path("opt/apps/vtest/data/")) {
        std::filesystem::create_directories(__data);
        ::mkdir(device.Path("run").c_str(), 0700);
        std::ofstream(__data + appId + ".ending") << closesBeforeGone << " " << advanceAtClose << " " << advanceMs;
    }
    ~EndingInstances() {
        ::unlink((__data + __appId + ".ending").c_str());
        const int pid = Pid();
        if (pid > 0 && ProcessRuns(pid, TestApp())) ::kill(pid, SIGKILL);
        if (__child > 0) ::waitpid(__child, nullptr, 0);
    }
    // Starts the stand-in as the running instance (the test app in the provider's data folder,
    // with the environment a launch gives, no launch's descriptors) and waits until it listens.
    bool Start() {
        std::vector<std::string> env = LaunchEnvironmentWith(Sim::Device::Root(), __appId);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(&e[0]);
        envp.push_back(nullptr);
        std::string program = TestApp();
        char* argv[] = {&program[0], nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addchdir_np(&actions, __data.c_str());
        for (int fd = 3; fd <= 4; ++fd) ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
        const bool spawned = ::posix_spawn(&__child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        ::posix_spawn_file_actions_destroy(&actions);
        if (!spawned) __child = -1;
        // Another process: look again every few milliseconds.
        for (int waited = 0; spawned && waited < 20000 && Pid() <= 0; waited += 2) ::usleep(2000);
        return Pid() > 0;
    }
    // The requests closed untaken so far, as they arrived.
    std::vector<nlohmann::json> Closed() const {
        std::vector<nlohmann::json> closed;
        std::ifstream in(__data + __appId + ".closed");
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, 10, "listening ") != 0) closed.push_back(nlohmann::json::parse(line, nullptr, false));
        return closed;
    }

private:
    // The stand-in's process once it listens; 0 before.
    int Pid() const {
        std::ifstream in(__data + __appId + ".closed");
        std::string word;
        int pid = 0;
        return in >> word >> pid && word == "listening" ? pid : 0;
    }

    std::string __appId, __data;
    pid_t __child = -1;
};

// A request that instance after instance closes untaken (five ending instances in a row) is sent
// again each time, and is served by the instance started after them (the launcher used to give
// up after the second close, its caller hearing E_SYSTEM).
TEST_F(AppEndpointCallersTest, ARequestClosedUntakenAgainAndAgainIsServedByTheNextInstance) {
    EndingInstances ending(device, kProvider, 5);
    ASSERT_TRUE(ending.Start());
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "again"}}, &recorder));
    ASSERT_EQ(5u, ending.Closed().size());
    for (const nlohmann::json& frame : ending.Closed()) {
        ASSERT_TRUE(frame.is_object());
        EXPECT_EQ("again", frame["extra"].value("n", "")) << "each time the same request";
    }
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    EXPECT_EQ("again", recorder.responses[0].map.at("n"));
    ASSERT_TRUE(WaitEvent(kProvider, "answered="));
    EXPECT_EQ((std::vector<std::string>{"OnAppInitializing", "OnAppInitialized", "OnAppControlRequestReceived",
                                        "answered=E_SUCCESS"}),
              Texts(Events(kProvider)));
}

// A request that no instance takes is sent again until the caller's own time-out has passed (on
// the test clock): then the launch fails with E_TIMEOUT, and the request goes nowhere more.
TEST_F(AppEndpointCallersTest, ARequestNoInstanceTakesGoesUntilTheCallersTimeOut) {
    struct RestoreTimeOut {
        ~RestoreTimeOut() { Sim::SetCallerTimeoutMs(0); }
    } restore;
    Sim::SetCallerTimeoutMs(5000);
    // The clock passes the caller's time-out as the third instance closes the request.
    EndingInstances ending(device, kProvider, 1000, 3, 5000);
    ASSERT_TRUE(ending.Start());
    EXPECT_EQ(E_TIMEOUT, Start(kProvider, {{"action", "answer"}}, &recorder));
    EXPECT_EQ(3u, ending.Closed().size());
    EXPECT_TRUE(Events(kProvider).empty()) << "the provider was started";
}

// An app that the launch itself has just started and that closes the request untaken (it ends
// before it serves anything) cannot be started: the launch fails with E_SYSTEM at once and does
// not start it again and again. The app here is the test app, asked to close what comes
// untaken; were the request sent again, the second close would pass the caller's time-out.
TEST_F(AppEndpointCallersTest, AnAppStartedForTheRequestThatClosesItUntakenIsNotStartedAgain) {
    struct RestoreTimeOut {
        ~RestoreTimeOut() { Sim::SetCallerTimeoutMs(0); }
    } restore;
    Sim::SetCallerTimeoutMs(5000);
    const std::string appId = "varnek.test.Fragile";
    std::ofstream(device.Path("packages.ini"), std::ios::app)
        << "[" << appId << "]\npackage_id=vtest\nexecutable=" << TestApp() << "\noperations=" << OPERATION_MAIN_UTF8
        << "\n";
    EndingInstances fragile(device, appId, 1000, 2, 5000);
    EXPECT_EQ(E_SYSTEM, Start(appId, {{"action", "answer"}}, &recorder));
    EXPECT_EQ(1u, fragile.Closed().size()) << "the app was not started, or started again";
}

// Two callers of a provider that ends as soon as it has answered every request it took. The
// first one's answer falls due when the test clock has moved 50 ms; the second caller comes
// when the clock has moved its offset (0 to 100 ms). From 50 ms on it comes as soon as the first
// answer has arrived, while the provider is ending. Every caller gets its answer, from the
// ending instance or from a new one.
TEST_F(AppEndpointCallersTest, PairsOfCallersAroundTheProvidersEndAreAllAnswered) {
    int lost = 0;
    for (int offset = 0; offset <= 100; ++offset) {
        ASSERT_TRUE(WaitRunning(kProvider, false)) << "offset " << offset;
        recorder.responses.clear();
        const std::int64_t start = Sim::TestClock::NowMs();
        ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer_end"}, {"after_ms", "50"}, {"n", "1"}}, &recorder));
        // The first request has reached the provider's program (its answer is on the test clock).
        ASSERT_TRUE(WaitEvent(kProvider, "due_in=50", static_cast<std::size_t>(offset) + 1));
        if (offset < 50) {
            Sim::TestClock::Advance(offset);
        } else {
            Sim::TestClock::Advance(50);
            ASSERT_TRUE(WaitResponses(1)) << "offset " << offset;
            Sim::TestClock::Advance(offset - 50);
        }
        ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer_end"}, {"n", "2"}}, &recorder));
        Sim::TestClock::Advance(start + 100 - Sim::TestClock::NowMs());
        ASSERT_TRUE(WaitResponses(2)) << "offset " << offset;
        for (const Response& r : recorder.responses) {
            if (r.code != APP_CTRL_RESULT_SUCCEEDED) ++lost;
            EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, r.code) << "offset " << offset << " caller " << r.map.at("n");
        }
        // The second request reached the provider's program too (ended instances log first).
        ASSERT_TRUE(WaitEvent(kProvider, "action=answer_end", 2 * static_cast<std::size_t>(offset) + 2));
    }
    EXPECT_EQ(0, lost) << "callers lost of 202";
}

// A caller's request that arrives as the provider ends -- on a connection made while it ran,
// written once its socket's name is gone -- is closed untaken, unacknowledged, so that its launcher
// sends it again; sent again it is taken once, by a new instance, and answered. Each instance
// ends only after it has answered every request it took.
TEST_F(AppEndpointCallersTest, ARequestSentAsTheProviderEndsIsTakenOnceAndAnswered) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer_end"}, {"after_ms", "50"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "due_in=50"));
    const int late = ConnectRaw(kProvider);
    ASSERT_NE(-1, late);
    Sim::TestClock::Advance(50);
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    ASSERT_TRUE(WaitRunning(kProvider, false));  // the name is gone; the connection is still read
    ASSERT_TRUE(WriteFrame(late, RequestFrame(OPERATION_MAIN_UTF8, {{"action", "answer_end"}, {"n", "late"}})));
    const nlohmann::json answer = ReadFrame(late);
    EXPECT_TRUE(answer.is_null()) << "the ending instance took the request: " << answer.dump();
    // What the launcher does on that close.
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer_end"}, {"n", "late"}}, &recorder));
    ASSERT_TRUE(WaitResponses(2));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[1].code);
    EXPECT_EQ("late", recorder.responses[1].map.at("n"));
    EXPECT_NE(recorder.responses[0].map.at("pid"), recorder.responses[1].map.at("pid"));

    ASSERT_TRUE(WaitEvent(kProvider, "answered_end=", 2));
    ASSERT_TRUE(WaitRunning(kProvider, false));
    ASSERT_TRUE(WaitEvent(kProvider, "OnAppTerminating", 2));
    std::map<int, std::vector<std::string>> byInstance;
    for (const Event& e : Events(kProvider)) byInstance[e.pid].push_back(e.text.substr(0, e.text.find(' ')));
    EXPECT_EQ(2u, byInstance.size());
    for (const auto& instance : byInstance) {
        const std::vector<std::string>& events = instance.second;
        EXPECT_EQ(1, std::count(events.begin(), events.end(), "OnAppControlRequestReceived"))
            << "instance " << instance.first << ": each request taken once";
        const auto ending = std::find(events.begin(), events.end(), "OnAppWillTerminate");
        EXPECT_EQ(1, std::count(events.begin(), ending, "answered_end=E_SUCCESS")) << "instance " << instance.first;
        EXPECT_EQ("OnAppTerminating", events.back()) << "instance " << instance.first;
    }
    EXPECT_EQ(2u, recorder.responses.size());
}

// Connections that say nothing delay no caller: with three of them open, and then with more
// than the provider reads at once, requests are answered while the silent ones still wait
// (they are not closed first); beyond the bound the longest-waiting ones give way.
TEST_F(AppEndpointCallersTest, SilentConnectionsDelayNoCallerAndTheirNumberIsBounded) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));

    std::vector<int> silent;
    for (int i = 0; i < 3; ++i) silent.push_back(ConnectRaw(kProvider));
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "1"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ("1", recorder.responses[0].map.at("n"));
    for (int fd : silent) EXPECT_FALSE(ClosedByPeer(fd)) << "a silent connection was served first";

    // 32 connections are read at once: 40 silent ones (43 in all) make the 11 oldest give way.
    for (int i = 0; i < 40; ++i) silent.push_back(ConnectRaw(kProvider));
    for (int fd : silent) ASSERT_NE(-1, fd);
    for (std::size_t i = 0; i < 11; ++i) EXPECT_TRUE(WaitClosedByPeer(silent[i])) << "connection " << i;
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "2"}}, &recorder));
    ASSERT_TRUE(WaitResponses(2));
    EXPECT_EQ("2", recorder.responses[1].map.at("n"));
    int open = 0;
    for (std::size_t i = 11; i < silent.size(); ++i) open += ClosedByPeer(silent[i]) ? 0 : 1;
    EXPECT_EQ(31, open) << "the newest silent connections wait beside the caller's";
}

// A first frame that comes in pieces is read as its bytes arrive: a caller whose frame stops
// halfway delays nobody (another caller is answered meanwhile), and it is served once the rest
// has come.
TEST_F(AppEndpointCallersTest, AFrameArrivingInPiecesDelaysNobodyAndIsServed) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    const std::string frame = FrameBytes(RequestFrame(OPERATION_VIEW_UTF8, {{"action", "answer"}, {"n", "pieces"}}));
    const int slow = ConnectRaw(kProvider);
    ASSERT_NE(-1, slow);
    ASSERT_TRUE(Send(slow, frame.substr(0, 2)));  // half of the length
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "1"}}, &recorder));
    ASSERT_TRUE(Send(slow, frame.substr(2, frame.size() / 2)));  // the rest of it and part of the text
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ("1", recorder.responses[0].map.at("n"));
    EXPECT_FALSE(ClosedByPeer(slow)) << "the unfinished frame was given up";
    ASSERT_TRUE(Send(slow, frame.substr(2 + frame.size() / 2)));
    EXPECT_EQ(nlohmann::json("ack"), ReadFrame(slow)["kind"]);
    const nlohmann::json answer = ReadFrame(slow);
    EXPECT_EQ(static_cast<int>(APP_CTRL_RESULT_SUCCEEDED), answer.value("result", -1));
    EXPECT_EQ("pieces", answer["extra"].value("n", ""));
}

// A raw frame asking for an operation the provider does not declare in packages.ini is refused
// at the socket: the provider's program never sees it. Declared operations still pass.
TEST_F(AppEndpointCallersTest, UndeclaredOperationsAreRefusedAtTheSocket) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    for (const char* operation : {"http://tizen.org/appcontrol/operation/pick", "unknown"}) {
        const int fd = ConnectRaw(kProvider);
        ASSERT_NE(-1, fd);
        ASSERT_TRUE(WriteFrame(fd, RequestFrame(operation, {{"action", "answer"}})));
        EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(fd)) << "operation '" << operation << "'";
    }
    const int fd = ConnectRaw(kProvider);
    ASSERT_TRUE(WriteFrame(fd, RequestFrame(OPERATION_VIEW_UTF8, {{"action", "answer"}, {"n", "declared"}})));
    EXPECT_EQ(nlohmann::json("ack"), ReadFrame(fd)["kind"]);
    EXPECT_EQ("declared", ReadFrame(fd)["extra"].value("n", ""));
    std::size_t received = 0;
    for (const Event& e : Events(kProvider)) received += e.text.find("OnAppControlRequestReceived") == 0 ? 1 : 0;
    EXPECT_EQ(2u, received) << "the first request and the declared one";
}

// A first frame announcing more than any caller may have waiting at a program is refused as
// soon as its head has come, its body never read (nor waited for); the provider serves its
// next caller.
TEST_F(AppEndpointCallersTest, AFrameAnnouncedLongerThanAnyCallerMayHaveWaitingIsRefusedBeforeItsBody) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    for (const std::uint32_t length : {static_cast<std::uint32_t>(Sim::AppEndpoint::kMaxFirstFrame + 1),
                                       std::uint32_t{16000100}, std::uint32_t{0xFFFFFFFF}}) {
        const int fd = ConnectRaw(kProvider);
        ASSERT_NE(-1, fd);
        ASSERT_TRUE(Send(fd, FrameHead(length)));
        EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(fd)) << length << " bytes announced";
    }
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "after"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ("after", recorder.responses[0].map.at("n"));
}

// A calling application's request longer than the provider reads is refused before all of it
// has been written: its launcher hears the refusal (it does not take the closed connection for an
// ending instance and send the request again until the caller's time-out) and Start fails at
// once, while the test clock stands still; the next request is served.
TEST_F(AppEndpointCallersTest, ARequestLongerThanTheProviderReadsFailsOnceAndAtOnce) {
    struct RestoreTimeOut {
        ~RestoreTimeOut() { Sim::SetCallerTimeoutMs(0); }
    } restore;
    Sim::SetCallerTimeoutMs(5000);
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    const std::string pad(Sim::AppEndpoint::kMaxFirstFrame, 'x');
    std::future<result> call = std::async(std::launch::async, [&] {
        return Start(kProvider, {{"action", "answer"}, {"pad", pad}}, nullptr);
    });
    // Nothing moves the test clock meanwhile: a call waiting for its time-out would not return.
    const bool atOnce = Poll([&] { return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!atOnce) Sim::TestClock::Advance(5000);  // lets that call end
    EXPECT_TRUE(atOnce) << "the call waited for the caller's time-out";
    EXPECT_EQ(E_SYSTEM, call.get());
    std::ifstream log(device.Path(std::string("run/") + kProvider + ".log"));
    int refusals = 0;
    for (std::string line; std::getline(log, line);)
        refusals += line.find("frame refused: ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, refusals) << "the request was sent once";
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "after"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ("after", recorder.responses[0].map.at("n"));
}

// Frames over the small size are read together only as far as their announced lengths fit in
// one budget: of six connections announcing the longest frame, four are read and two refused
// at once, while an ordinary caller is served beside them. Once those four have gone their
// share is free again: a large request is read and answered.
TEST_F(AppEndpointCallersTest, LargeFramesAreReadTogetherWithinOneBudgetAndOrdinaryCallersAreServed) {
    using Sim::AppEndpoint;
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    static_assert(AppEndpoint::kMaxHeldBytes / AppEndpoint::kMaxFirstFrame == 4, "four longest frames fit");
    std::vector<int> large;
    for (int i = 0; i < 6; ++i) {
        large.push_back(ConnectRaw(kProvider));
        ASSERT_NE(-1, large.back());
        ASSERT_TRUE(Send(large.back(), FrameHead(AppEndpoint::kMaxFirstFrame) + "{\"kind\":"));
    }
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "1"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    // The provider has said something on (or closed) those it does not read: at least two.
    auto answered = [](int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    };
    ASSERT_TRUE(Poll([&] {
        int count = 0;
        for (int fd : large) count += answered(fd) ? 1 : 0;
        return count >= 2;
    }));
    // Those read are closed unanswered only at their time-out: the refused ones alone hear why.
    std::vector<int> read;
    int refused = 0;
    for (int fd : large) {
        if (!answered(fd))
            read.push_back(fd);
        else if (ReadFrame(fd) == nlohmann::json{{"kind", "refused"}})
            ++refused;
    }
    EXPECT_EQ(2, refused);
    for (int fd : read) ::shutdown(fd, SHUT_RDWR);

    const int fd = ConnectRaw(kProvider);
    ASSERT_NE(-1, fd);
    const std::string pad(AppEndpoint::kMaxFirstFrame / 2, 'x');
    ASSERT_TRUE(
        WriteFrame(fd, RequestFrame(OPERATION_VIEW_UTF8, {{"action", "answer"}, {"n", "large"}, {"pad", pad}})));
    EXPECT_EQ(nlohmann::json("ack"), ReadFrame(fd)["kind"]);
    const nlohmann::json answer = ReadFrame(fd);
    EXPECT_EQ("large", answer["extra"].value("n", ""));
    EXPECT_EQ(pad.size(), answer["extra"].value("pad", "").size());
}

// Another process keeps four large frames open that fill the budget, trickling a byte now and
// then and opening a new one whenever one is closed (it sees the budget full: a fifth one of its
// own is refused). An installed application's lawful request of 100,000 characters is still
// read and answered: the holder's oldest frame gives way to it (it used to be refused, the
// caller hearing E_SYSTEM).
TEST_F(AppEndpointCallersTest, ALawfulLargeRequestIsServedWhileAnotherProcessFillsTheBudget) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = device.Path(std::string("run/") + kProvider + ".sock");
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    const std::string head = FrameHead(2097000) + "{\"kind\":";
    int ready[2], hold[2];
    ASSERT_EQ(0, ::pipe2(ready, O_CLOEXEC));
    ASSERT_EQ(0, ::pipe2(hold, O_CLOEXEC));
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {  // only system calls from here
        ::close(ready[0]);
        ::close(hold[1]);
        auto open = [&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd >= 0 &&
                (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || !SkipFirstFrame(fd) ||
                 ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size()))) {
                ::close(fd);
                return -1;
            }
            return fd;
        };
        pollfd held[5] = {{hold[0], POLLIN, 0}};
        for (int i = 1; i < 5; ++i) held[i] = {open(), POLLIN, 0};
        char said;
        for (bool refused = false; !refused;) {  // its next frame is refused: all four are read
            if (::poll(held, 1, 0) != 0) ::_exit(1);
            const int probe = open();
            refused = probe >= 0 && ::recv(probe, &said, 1, 0) == 1;
            ::close(probe);
        }
        if (::write(ready[1], "x", 1) != 1) ::_exit(1);
        for (;;) {
            const int n = ::poll(held, 5, 200);
            if (held[0].revents != 0) ::_exit(0);  // the test has ended it
            for (int i = 1; i < 5; ++i) {
                if (n > 0 && held[i].revents != 0) {
                    ::close(held[i].fd);
                    held[i].fd = -1;
                } else if (n == 0) {
                    if (held[i].fd < 0) held[i].fd = open();
                    if (held[i].fd >= 0) ::send(held[i].fd, " ", 1, MSG_NOSIGNAL);
                }
            }
        }
    }
    ::close(ready[1]);
    ::close(hold[0]);
    struct EndChild {
        int holdFd;
        pid_t pid;
        ~EndChild() {
            ::close(holdFd);
            ::waitpid(pid, nullptr, 0);
        }
    } end{hold[1], child};
    pollfd filled{ready[0], POLLIN, 0};
    char word = 0;
    const bool full = ::poll(&filled, 1, 20000) == 1 && ::read(ready[0], &word, 1) == 1;
    ::close(ready[0]);
    ASSERT_TRUE(full) << "the other process did not fill the budget";

    const std::string pad(100000, 'x');
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", "lawful"}, {"pad", pad}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    EXPECT_EQ("lawful", recorder.responses[0].map.at("n"));
    EXPECT_EQ(pad.size(), recorder.responses[0].map.at("pad").size());
}

// A message that arrives at a provider after it gave up its socket's name (it is ending) would
// be dropped at its stop: it is refused, so that its sender knows. Before, the same message is
// taken.
TEST_F(AppEndpointCallersTest, AMessageArrivingAfterTheProviderGaveUpItsNameIsRefused) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "broadcast"}}, &recorder));  // lists its port "Varnek"
    ASSERT_TRUE(WaitEvent(kProvider, "broadcast sent="));
    const nlohmann::json message = {{"kind", "message"},
                                    {"caller", kCaller},
                                    {"from_port", "VarnekPort"},
                                    {"port", "Varnek"},
                                    {"message", {{"n", "1"}}}};
    const int before = ConnectRaw(kProvider);
    ASSERT_NE(-1, before);
    ASSERT_TRUE(WriteFrame(before, message));
    EXPECT_EQ((nlohmann::json{{"kind", "ack"}}), ReadFrame(before));

    const int late = ConnectRaw(kProvider);
    ASSERT_NE(-1, late);
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "exit"}}, &recorder));
    const std::string socket = device.Path(std::string("run/") + kProvider + ".sock");
    ASSERT_TRUE(Poll([&] { return ::access(socket.c_str(), F_OK) != 0; }));
    ASSERT_TRUE(WriteFrame(late, message));
    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(late));
}

// How the platform tells callers apart: a caller it names is its app id; a peer it cannot name
// (no caller claimed, or an app whose executable the peer does not run) is its process, so the
// unnamed frames of this process are one caller and those of another process another one.
TEST_F(AppEndpointCallersTest, ACallerIsTheAppThePlatformNamesOrElseItsProcess) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));  // this process as kCaller
    ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    auto frame = [](const std::string& claimed) {
        return FrameBytes({{"kind", "request"},
                           {"caller", claimed},
                           {"operation", OPERATION_MAIN_UTF8},
                           {"extra", {{"action", "keep"}}},
                           {"listener", false}});
    };
    for (const std::string claimed : {"", kOther}) {
        const int fd = ConnectRaw(kProvider);
        ASSERT_NE(-1, fd);
        ASSERT_TRUE(Send(fd, frame(claimed)));
        EXPECT_EQ(nlohmann::json("ack"), ReadFrame(fd)["kind"]) << "claimed '" << claimed << "'";
    }
    // Another process sends the unnamed frame (only system calls after the fork).
    const std::string bytes = frame("");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = device.Path(std::string("run/") + kProvider + ".sock");
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const int own = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        char byte;
        const bool done = own >= 0 && ::connect(own, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                          ::send(own, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()) &&
                          SkipFirstFrame(own) && ::recv(own, &byte, 1, 0) == 1;
        ::_exit(done ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process was acknowledged";
    ASSERT_TRUE(WaitEvent(kProvider, "OnAppControlRequestReceived", 4));
    std::vector<std::string> callers;
    for (const Event& e : Events(kProvider))
        if (e.text.find("OnAppControlRequestReceived") == 0)
            callers.push_back(e.text.substr(e.text.rfind(" caller=") + 8));
    ASSERT_EQ(4u, callers.size());
    EXPECT_EQ(std::string("app:") + kCaller, callers[0]);
    const std::string process = "process:" + std::to_string(::getpid()) + ":";
    EXPECT_EQ(process, callers[1].substr(0, process.size()));
    EXPECT_EQ(callers[1], callers[2]) << "the same process, whatever it claims";
    const std::string other = "process:" + std::to_string(child) + ":";
    EXPECT_EQ(other, callers[3].substr(0, other.size()));
}

// Whether this is a sanitized build, told as the launcher tells it: only such a build passes the
// sanitizers' options on to the apps it starts.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

// A caller's loader variables and other settings of its own do not reach the app it starts;
// the platform's settings do, and in a sanitized build the sanitizers' options.
TEST_F(AppEndpointCallersTest, AStartedAppGetsThePlatformsEnvironmentNotTheCallers) {
    struct Variable {
        const char* name;
        bool passed;
    };
    const Variable variables[] = {{"LD_PRELOAD", false},  {"LD_LIBRARY_PATH", false}, {"LD_AUDIT", false},
                                  {"GCONV_PATH", false},  {"CALLER_SETTING", false},  {"PATH", true},
                                  {"LC_MESSAGES", false}, {"VARNEK_APP_ID", true},    {"VARNEK_DEVICE", true},
                                  {"UBSAN_OPTIONS", kSanitizedBuild}};
    struct Restore {
        std::vector<std::pair<std::string, std::unique_ptr<std::string>>> saved;
        ~Restore() {
            for (auto& s : saved)
                s.second ? ::setenv(s.first.c_str(), s.second->c_str(), 1) : ::unsetenv(s.first.c_str());
        }
    } restore;
    for (const char* name : {"LD_PRELOAD", "LD_LIBRARY_PATH", "LD_AUDIT", "GCONV_PATH", "CALLER_SETTING", "LC_MESSAGES",
                             "UBSAN_OPTIONS"}) {
        const char* old = std::getenv(name);
        restore.saved.emplace_back(name, old ? std::make_unique<std::string>(old) : nullptr);
    }
    // Empty or missing libraries: the loader ignores them, so only the listing shows them.
    ::setenv("LD_PRELOAD", "", 1);
    ::setenv("LD_LIBRARY_PATH", "/nonexistent", 1);
    ::setenv("LD_AUDIT", "", 1);
    ::setenv("GCONV_PATH", "/nonexistent", 1);
    ::setenv("CALLER_SETTING", "1", 1);
    ::setenv("LC_MESSAGES", "C", 1);
    if (std::getenv("UBSAN_OPTIONS") == nullptr) ::setenv("UBSAN_OPTIONS", "print_stacktrace=1", 1);

    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "environment"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    std::istringstream lines(recorder.responses[0].map.at("environment"));
    std::set<std::string> names;
    for (std::string line; std::getline(lines, line);) names.insert(line);
    for (const Variable& v : variables) EXPECT_EQ(v.passed, names.count(v.name) == 1) << v.name;
}

// A started app has the device's environment: none of the caller's own home, temporary folder,
// time zone, locale or program path reaches it (its temporary files would go to the caller's
// folder). Read from the started process itself.
TEST_F(AppEndpointCallersTest, AStartedAppHasNoneOfTheCallersEnvironment) {
    const std::map<std::string, std::string> callers = {{"HOME", device.Path("caller-home")},
                                                        {"TMPDIR", device.Path("caller-tmp")},
                                                        {"TZ", "Pacific/Chatham"},
                                                        {"LANG", "ko_KR.UTF-8"},
                                                        {"LC_ALL", "ko_KR.UTF-8"},
                                                        {"PATH", device.Path("caller-bin") + ":/usr/bin:/bin"}};
    struct Restore {
        std::map<std::string, std::unique_ptr<std::string>> saved;
        ~Restore() {
            for (auto& s : saved)
                s.second ? ::setenv(s.first.c_str(), s.second->c_str(), 1) : ::unsetenv(s.first.c_str());
        }
    } restore;
    for (const auto& variable : callers) {
        const char* old = std::getenv(variable.first.c_str());
        restore.saved[variable.first] = old ? std::make_unique<std::string>(old) : nullptr;
        ::setenv(variable.first.c_str(), variable.second.c_str(), 1);
    }

    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    std::ifstream in("/proc/" + recorder.responses[0].map.at("pid") + "/environ", std::ios::binary);
    std::map<std::string, std::string> started;
    for (std::string entry; std::getline(in, entry, '\0');)
        started[entry.substr(0, entry.find('='))] = entry.substr(entry.find('=') + 1);
    ASSERT_EQ(1u, started.count("VARNEK_DEVICE")) << "the environment was read";
    EXPECT_EQ(1u, started.count("PATH")) << "the device's program path";
    for (const auto& variable : callers) EXPECT_NE(variable.second, started[variable.first]) << variable.first;
}

}}  // namespace AppTest
