// The "SignIn" broadcast at the end of a sign-in, with other applications that list the port
// "VarnekPort" and do not behave: one whose ports file is a FIFO, and ones that take the
// message and never acknowledge it. The caller is answered and the program goes on; the
// applications that do listen (this test process) hear the broadcast.
#include "VarnekUiTest.h"
#include "WireByHand.h"

#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/TestClock.h>
#include <Sim/UnixSocket.h>
#include <Tizen/Io.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>

namespace VarnekTest { namespace {

using nlohmann::json;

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

// An application that runs (it listens on its socket in run/) and lists "VarnekPort", played
// by this test, which is installed as its program (a message goes only to the installed
// program): its socket takes connections into its queue, and the test reads them when it
// chooses. ports is what its ports file becomes.
class PlantedApp {
public:
    PlantedApp(const std::string& root, const std::string& appId, bool fifoPorts)
        : proof(WireByHand::FrameBytes(json{{"kind", "provider"}, {"app_id", appId}})) {
        const std::string run = root + "/run/";
        fd = Sim::UnixSocket::Listen(run + appId + ".sock", 16, true);
        const std::string ports = run + appId + ".ports";
        if (fifoPorts)
            planted = ::mkfifo(ports.c_str(), 0600) == 0;
        else
            planted = static_cast<bool>(std::ofstream(ports) << "VarnekPort\n");
    }
    ~PlantedApp() {
        for (int c : connections) ::close(c);
        if (fd >= 0) ::close(fd);
    }
    bool Ready() const { return fd >= 0 && planted; }
    // Takes the connections waiting in the queue (the platform's probes that it runs, and
    // messages), each with the provider frame an app writes as it accepts; the frame of the one
    // that carried a message, its connection in pMessageFd.
    json TakeMessage(int* pMessageFd) {
        *pMessageFd = -1;
        for (int c; (c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            (void)!::send(c, proof.data(), proof.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            connections.push_back(c);
        }
        for (int c : connections) {
            std::string& data = received[c];  // a frame may come in parts
            char buffer[4096];
            ssize_t n;
            while ((n = ::recv(c, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) data.append(buffer, n);
            if (data.size() <= 4) continue;
            const auto* head = reinterpret_cast<const unsigned char*>(data.data());
            const std::size_t length = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
            if (data.size() < 4 + length) continue;
            *pMessageFd = c;
            return json::parse(data.substr(4, length), nullptr, false);
        }
        return json();
    }
    // The message sent to this app, as soon as it has come (the program's sender thread may send
    // it after the caller and another listener heard of the sign-in); null when none comes.
    json WaitMessage(int* pMessageFd) {
        json frame = TakeMessage(pMessageFd);
        for (int waited = 0; waited < 20000 && !frame.is_object(); waited += 10) {
            ::usleep(10000);
            frame = TakeMessage(pMessageFd);
        }
        return frame;
    }
    // Whether the other end of conn is still open (it waits for this app's answer).
    static bool StillOpen(int conn) {
        char byte;
        const ssize_t n = ::recv(conn, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

private:
    const std::string proof;  // the provider frame
    int fd = -1;
    bool planted = false;
    std::vector<int> connections;
    std::map<int, std::string> received;  // by connection, what has come of its frame
};

class BroadcastRoadTest : public VarnekUiTest {
protected:
    void SetUp() override {
        VarnekUiTest::SetUp();
        if (HasFatalFailure()) return;
        port = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
        ASSERT_NE(nullptr, port);
        port->AddMessagePortListener(recorder);
    }
    void TearDown() override {
        if (port != nullptr) port->RemoveMessagePortListener(recorder);
        VarnekUiTest::TearDown();
        Sim::StopAppEndpoint();  // the next test's device gets its own endpoint
    }
    // The states this process heard, once count arrived (or the time is up).
    std::vector<std::string> Heard(std::size_t count) {
        Sim::EventLoop::Main().RunUntil([&] { return recorder.states.size() >= count; }, 20000);
        return recorder.states;
    }
    // Another application's sign-in through the screen, with its answer.
    CallAnswer SignIn() {
        AddUser();
        AppCaller::SentRequest& request = LaunchSignIn();
        varnekPid = ui.Pid();
        SignInWith(kLoginId, kPassword);
        return AppCaller::Wait(request, 30000);
    }

    // Whether the program's process still runs (its UI driver stops before the process ends).
    bool VarnekRuns() const {
        std::ifstream stat("/proc/" + std::to_string(varnekPid) + "/stat");
        std::string pid, name, state;
        return varnekPid > 0 && stat >> pid >> name >> state && state != "Z";
    }
    bool WaitVarnekEnded() const {
        for (int waited = 0; waited < 20000 && VarnekRuns(); waited += 20) ::usleep(20000);
        return !VarnekRuns();
    }

    Tizen::Io::LocalMessagePort* port = nullptr;
    StateRecorder recorder;
    int varnekPid = 0;
};

// A ports file that is a FIFO lists nothing: it is not waited on, the caller is answered and
// the application that listens hears the sign-in.
TEST_F(BroadcastRoadTest, APortsFileThatIsAFifoIsNotWaitedOn) {
    InstallCallingApp("signin.FifoPorts");
    PlantedApp fifo(device.Root(), "signin.FifoPorts", true);
    ASSERT_TRUE(fifo.Ready());
    const CallAnswer answer = SignIn();
    ASSERT_TRUE(answer.arrived) << "the caller is left waiting";
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((std::vector<std::string>{"SignIn"}), Heard(1));
    EXPECT_TRUE(ui.WaitEnded());
    int conn;
    EXPECT_TRUE(fifo.TakeMessage(&conn).is_null()) << "nothing is sent to a port a FIFO lists";
}

// Applications that take the message and never acknowledge it hold neither the caller's
// answer nor the screen: the caller is answered while the program still waits for every one
// of them. The program's end waits for them until they answer, or until its wait has passed
// on the test clock.
struct SilentCase {
    const char* name;
    bool answerLater;  // the applications acknowledge at last; otherwise the test clock passes the wait
};

class SilentListenersTest : public BroadcastRoadTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentListenersTest, SilentListenersHoldNeitherTheAnswerNorTheScreen) {
    std::vector<std::unique_ptr<PlantedApp>> silent;
    for (const char* id : {"signin.Silent1", "signin.Silent2", "signin.Silent3"}) {
        InstallCallingApp(id);
        silent.emplace_back(new PlantedApp(device.Root(), id, false));
        ASSERT_TRUE(silent.back()->Ready());
    }
    const CallAnswer answer = SignIn();
    ASSERT_TRUE(answer.arrived) << "the caller is left waiting";
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((std::vector<std::string>{"SignIn"}), Heard(1));

    std::vector<int> waiting;
    for (auto& app : silent) {
        int conn = -1;
        const json frame = app->WaitMessage(&conn);
        ASSERT_TRUE(frame.is_object());
        EXPECT_EQ("message", frame.value("kind", ""));
        EXPECT_EQ((json{{"State", "SignIn"}}), frame["message"]);
        EXPECT_TRUE(PlantedApp::StillOpen(conn)) << "the program gave up on a listener before it answered the caller";
        waiting.push_back(conn);
    }
    EXPECT_TRUE(VarnekRuns()) << "the program ends once its messages are taken";
    if (GetParam().answerLater) {
        const std::string body = "{\"kind\":\"ack\"}";
        const std::string ack = std::string(3, '\0') + static_cast<char>(body.size()) + body;
        for (int conn : waiting) ASSERT_EQ(static_cast<ssize_t>(ack.size()), ::send(conn, ack.data(), ack.size(), 0));
    } else {
        ASSERT_TRUE(Sim::TestClock::Advance(5000));
    }
    EXPECT_TRUE(WaitVarnekEnded());
}

INSTANTIATE_TEST_SUITE_P(Listeners, SilentListenersTest,
                         ::testing::Values(SilentCase{"AcknowledgeLate", true}, SilentCase{"NeverAcknowledge", false}),
                         [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
