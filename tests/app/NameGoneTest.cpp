// An instance whose socket name is gone -- removed by another application, or bound by another
// process -- can no longer be reached by a new caller: it takes nothing more, ends once it has
// answered what it took (a UI app too: the request its user is in is served until the user
// answers), and the next launch starts the one instance that serves. A launch that finds a
// stranger at the name, however quickly the stranger binds it again, reaches the instance it
// starts.
#include "AppProcessFixture.h"

#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>
#include <Sim/UnixSocket.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace AppTest { namespace {

using namespace Tizen::App;

// Runs the loop until cond holds (or 20 s passed), looking again every few milliseconds: what it
// waits for happens in another process.
bool Poll(const std::function<bool()>& cond) {
    const std::int64_t deadline = Sim::EventLoop::NowMs() + 20000;
    while (!cond()) {
        if (Sim::EventLoop::NowMs() >= deadline) return false;
        Sim::EventLoop::Main().RunFor(2);
    }
    return true;
}

class NameGoneTest : public AppProcessTest {
protected:
    std::string SocketPath(const std::string& appId) const { return device.Path("run/" + appId + ".sock"); }
    // The instances of appId that still run (the pids its events name, running the test app).
    std::set<int> Running(const std::string& appId) const {
        std::set<int> running;
        for (const Event& e : Events(appId))
            if (ProcessRuns(e.pid, TestApp())) running.insert(e.pid);
        return running;
    }
    bool WaitRunning(const std::string& appId, const std::set<int>& pids) {
        return Poll([&] { return Running(appId) == pids; });
    }
};

struct GoneCase {
    const char* name;
    const char* appId;
    const char* action;  // of the first request
    // What the first caller hears, once its instance has ended.
    AppCtrlResult heard;
};

class NameRemovedTest : public NameGoneTest, public ::testing::WithParamInterface<GoneCase> {};

// Another application removes the app's socket name between launches, round after round. Each
// launch starts a new instance; the one before it, idle, ends within a short bound, so one
// instance runs. They used to run on, one more each round, their callers waiting.
TEST_P(NameRemovedTest, TheInstanceEndsAndTheNextLaunchRunsAlone) {
    const GoneCase& c = GetParam();
    ASSERT_EQ(E_SUCCESS, Start(c.appId, {{"action", c.action}}, &recorder));
    ASSERT_TRUE(WaitEvent(c.appId, std::string("action=") + c.action));
    for (std::size_t round = 1; round <= 3; ++round) {
        const std::set<int> before = Running(c.appId);
        ASSERT_EQ(1u, before.size()) << "round " << round;
        ASSERT_EQ(0, ::unlink(SocketPath(c.appId).c_str()));
        ASSERT_EQ(E_SUCCESS, Start(c.appId, {{"action", c.action}}, &recorder));
        ASSERT_TRUE(WaitEvent(c.appId, std::string("action=") + c.action, round + 1));
        // The new instance runs alone once the one before it has noticed and ended.
        std::set<int> now;
        const auto newAndAlone = [&] {
            now = Running(c.appId);
            return now.size() == 1 && now != before;
        };
        ASSERT_TRUE(Poll(newAndAlone)) << now.size() << " instances run in round " << round;
        ASSERT_TRUE(WaitResponses(round)) << "round " << round << ": the caller of the ended instance waits";
        EXPECT_EQ(c.heard, recorder.responses[round - 1].code) << "round " << round;
    }
    // The instances that ended went through the end of their life cycle, not killed.
    EXPECT_TRUE(WaitEvent(c.appId, "OnAppTerminating", 3));
}

INSTANTIATE_TEST_SUITE_P(Apps, NameRemovedTest,
                         ::testing::Values(GoneCase{"AnIdleService", kProvider, "answer", APP_CTRL_RESULT_SUCCEEDED}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

class AtWorkTest : public NameGoneTest, public ::testing::WithParamInterface<const char*> {};

// An app at work on a request when its name is removed finishes it: its caller hears its
// answer, and only then does the instance end; a new launch meanwhile starts another instance.
// A UI app (whose user would answer) used to be asked to end at once: its caller heard
// TERMINATED.
TEST_P(AtWorkTest, AnAppAtWorkAnswersWhatItTookThenEnds) {
    const std::string app = GetParam();
    // The instance's notice of its name is read from its log.
    struct RestoreLog {
        std::unique_ptr<std::string> file, stderrLog;
        RestoreLog() {
            if (const char* v = std::getenv("VARNEK_LOG_FILE")) file = std::make_unique<std::string>(v);
            if (const char* v = std::getenv("VARNEK_LOG_STDERR")) stderrLog = std::make_unique<std::string>(v);
            ::unsetenv("VARNEK_LOG_FILE");
            ::unsetenv("VARNEK_LOG_STDERR");
        }
        ~RestoreLog() {
            if (file) ::setenv("VARNEK_LOG_FILE", file->c_str(), 1);
            if (stderrLog) ::setenv("VARNEK_LOG_STDERR", stderrLog->c_str(), 1);
        }
    } restoreLog;
    ASSERT_EQ(E_SUCCESS, Start(app, {{"action", "answer_end"}, {"after_ms", "50"}, {"n", "1"}}, &recorder));
    ASSERT_TRUE(WaitEvent(app, "due_in=50"));
    const std::set<int> atWork = Running(app);
    ASSERT_EQ(1u, atWork.size());
    ASSERT_EQ(0, ::unlink(SocketPath(app).c_str()));
    const std::string log = device.Path("run/" + app + ".log");
    ASSERT_TRUE(Poll([&] {
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("no longer names this instance's socket") != std::string::npos;
    })) << "the instance did not notice";

    ASSERT_EQ(E_SUCCESS, Start(app, {{"action", "answer"}, {"n", "2"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ("2", recorder.responses[0].map.at("n"));
    EXPECT_NE(std::to_string(*atWork.begin()), recorder.responses[0].map.at("pid")) << "the ending instance took it";
    EXPECT_TRUE(Running(app).count(*atWork.begin())) << "the instance at work ended before it answered";

    Sim::TestClock::Advance(50);
    ASSERT_TRUE(WaitResponses(2));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[1].code);
    EXPECT_EQ("1", recorder.responses[1].map.at("n"));
    // The instance at work ends once it has answered; the new one, its name its own, runs on.
    EXPECT_TRUE(WaitRunning(app, {std::stoi(recorder.responses[0].map.at("pid"))}));
}

INSTANTIATE_TEST_SUITE_P(Apps, AtWorkTest, ::testing::Values(kProvider, kUiProvider),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param == kProvider ? "Service" : "UiApp");
                         });

// A process of the same user that binds the app's socket name again whenever it changes (it
// reads nothing and answers nothing): each launch starts the installed program and reaches it,
// and the caller is answered by it; each instance ends once it has answered. Launches used to
// fail with E_SYSTEM after 2 s, each leaving an instance that ran on for seconds.
TEST_F(NameGoneTest, ALaunchReachesTheInstanceItStartsWhateverHoldsTheName) {
    ::mkdir(device.Path("run").c_str(), 0700);
    const std::string path = SocketPath(kProvider);
    std::atomic<bool> stop{false};
    std::atomic<int> rebinds{0};
    std::atomic<std::size_t> received{0};
    std::thread stranger([&] {
        // Told at once of every change in run/ (inotify), it binds the name again as soon as
        // the name is not its own socket.
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ::inotify_add_watch(watch, device.Path("run").c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO);
        std::vector<int> listeners, connections;
        ino_t own = 0;
        while (!stop) {
            struct stat now {};
            if (::lstat(path.c_str(), &now) != 0 || now.st_ino != own) {
                const int fd = Sim::UnixSocket::Listen(path, 16, true);
                if (fd >= 0) listeners.push_back(fd);
                own = ::lstat(path.c_str(), &now) == 0 ? now.st_ino : 0;
                ++rebinds;
            }
            for (int fd : listeners)
                for (int c; (c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
                    connections.push_back(c);
            for (int fd : connections) {
                char buffer[4096];
                for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
                    received += static_cast<std::size_t>(n);
            }
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) {
                char events[4096];
                while (::read(watch, events, sizeof events) > 0) {}
            }
        }
        for (int fd : connections) ::close(fd);
        for (int fd : listeners) ::close(fd);
        ::close(watch);
    });
    struct Join {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~Join() {
            stop = true;
            thread.join();
        }
    } join{stop, stranger};
    ASSERT_TRUE(Poll([&] { return rebinds > 0; }));

    std::set<std::string> pids;
    for (int round = 1; round <= 3; ++round) {
        const int before = rebinds;
        ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"n", std::to_string(round)}}, &recorder))
            << "round " << round;
        ASSERT_TRUE(WaitResponses(static_cast<std::size_t>(round)));
        const Response& answer = recorder.responses.back();
        EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, answer.code) << "round " << round;
        EXPECT_EQ(std::to_string(round), answer.map.at("n"));
        ASSERT_EQ(1u, answer.map.count("pid"));
        pids.insert(answer.map.at("pid"));
        // Its name another's, the instance ends once it has answered.
        ASSERT_TRUE(WaitRunning(kProvider, {})) << "round " << round;
        EXPECT_GT(rebinds, before) << "the instance did not bind the name";
    }
    EXPECT_EQ(3u, pids.size());
    EXPECT_EQ(0u, received.load()) << "the stranger read a request";
}

}}  // namespace AppTest
