// Who a caller talks to: a request or a message goes only to the program installed for the app
// id it names. A process that binds an app's socket name (run/ is open to every application)
// receives no byte of either, and its answer reaches nobody; the installed program takes its
// name back when it starts. An instance whose name another one took leaves that name at its end.
#include "AppProcessFixture.h"
#include "MessageSender.h"
#include "WireByHand.h"

#include <Sim/Launcher.h>
#include <Sim/UnixSocket.h>
#include <Tizen/Io.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace AppTest { namespace {

using namespace Tizen::App;
using VarnekTest::WireByHand::FrameBytes;

// A process of this user that is not the app's installed program (this test) bound at the
// app's socket name. It answers every connection at once, without reading it, as the app
// would answer a token request: an acknowledgement and a result with its own token.
class Squatter {
public:
    explicit Squatter(const std::string& socketPath) {
        __listenFd = Sim::UnixSocket::Listen(socketPath, 16, true);
        if (__listenFd >= 0) __acceptor = std::thread([this] { Run(); });
    }
    ~Squatter() {
        __stop = true;
        if (__acceptor.joinable()) __acceptor.join();
        for (int fd : __connections) ::close(fd);
        if (__listenFd >= 0) ::close(__listenFd);
    }
    bool Listening() const { return __listenFd >= 0; }
    // The bytes that have come on every connection it took, read without waiting.
    std::size_t BytesReceived() {
        std::lock_guard<std::mutex> lock(__mutex);
        for (int fd : __connections) {
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
                __received += static_cast<std::size_t>(n);
        }
        return __received;
    }

private:
    void Run() {
        const std::string answer =
            FrameBytes(nlohmann::json{{"kind", "ack"}, {"request_id", 1}}) +
            FrameBytes(nlohmann::json{
                {"kind", "result"}, {"result", 0}, {"extra", {{"accessToken", "FAKE-TOKEN-FROM-SQUATTER"}}}});
        while (!__stop) {
            pollfd p{__listenFd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(__listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            (void)!::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            std::lock_guard<std::mutex> lock(__mutex);
            __connections.push_back(fd);
        }
    }

    int __listenFd = -1;
    std::atomic<bool> __stop{false};
    std::thread __acceptor;
    std::mutex __mutex;
    std::vector<int> __connections;
    std::size_t __received = 0;
};

struct SquatterCase {
    const char* name;
    bool providerRuns;  // the provider runs, and the squatter has taken its socket's name from it
};

class ListenerIdentityTest : public AppProcessTest, public ::testing::WithParamInterface<SquatterCase> {};

// A request with a client's secret, sent while a squatter holds the provider's socket name: the
// squatter reads nothing of it and its token reaches nobody; the installed program, started for
// the request, takes its name back and answers.
TEST_P(ListenerIdentityTest, ARequestGoesOnlyToTheInstalledProgram) {
    ::mkdir(device.Path("run").c_str(), 0700);
    if (GetParam().providerRuns) {
        ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
        ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    }
    Squatter squatter(device.Path(std::string("run/") + kProvider + ".sock"));
    ASSERT_TRUE(squatter.Listening());

    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"client_id", "abc123"}, {"client_secret", "s3cret"}},
                               &recorder));
    ASSERT_TRUE(WaitResponses(1));
    const Response& answer = recorder.responses[0];
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, answer.code);
    EXPECT_EQ(0u, answer.map.count("accessToken")) << "the squatter's answer reached the caller";
    ASSERT_EQ(1u, answer.map.count("pid"));
    EXPECT_TRUE(ProcessRuns(std::stoi(answer.map.at("pid")), TestApp()));
    EXPECT_EQ("s3cret", answer.map.at("client_secret"));
    EXPECT_EQ(0u, squatter.BytesReceived()) << "the squatter read the request";
}

INSTANTIATE_TEST_SUITE_P(Squatters, ListenerIdentityTest,
                         ::testing::Values(SquatterCase{"ProviderNotRunning", false},
                                           SquatterCase{"ProviderRunningItsNameTaken", true}),
                         [](const ::testing::TestParamInfo<SquatterCase>& info) {
                             return std::string(info.param.name);
                         });

using ListenerIdentityMessageTest = AppProcessTest;

// A squatter at an app's socket name that lists the app's port: a message to that port is not
// handed over (its sender hears that the app does not listen), and the squatter reads no byte.
TEST_F(ListenerIdentityMessageTest, AMessageGoesOnlyToTheInstalledProgram) {
    ::mkdir(device.Path("run").c_str(), 0700);
    Squatter squatter(device.Path(std::string("run/") + kProvider + ".sock"));
    ASSERT_TRUE(squatter.Listening());
    std::ofstream(device.Path(std::string("run/") + kProvider + ".ports")) << "VarnekPort\n";

    Tizen::Io::LocalMessagePort* local = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"Varnek");
    ASSERT_NE(nullptr, local);
    Tizen::Io::RemoteMessagePort* remote =
        Tizen::Io::MessagePortManager::RequestRemoteMessagePort(kProvider, L"VarnekPort");
    ASSERT_NE(nullptr, remote) << "the ports file lists the port";
    std::unique_ptr<Tizen::Base::Collection::IMap> message(ToMapN({{"State", "SignIn"}}));
    EXPECT_EQ(E_OBJ_NOT_FOUND, remote->SendMessage(local, message.get()));
    Sim::MessageSender::Instance().Finish();  // what was handed over has been written and answered
    EXPECT_EQ(0u, squatter.BytesReceived()) << "the squatter read the message";
}

using ListenerIdentityNameTest = AppProcessTest;

// An instance whose socket name another instance has taken (it bound its own there, and wrote
// its ports) leaves that name and those ports at its end.
TEST_F(ListenerIdentityNameTest, AnInstanceWhoseNameWasTakenLeavesTheNewNameAtItsEnd) {
    ASSERT_NE(nullptr, Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"VarnekPort"));
    const std::string socketPath = device.Path(std::string("run/") + kCaller + ".sock");
    const std::string portsPath = device.Path(std::string("run/") + kCaller + ".ports");
    const int taken = Sim::UnixSocket::Listen(socketPath, 4, false);
    ASSERT_NE(-1, taken);
    std::ofstream(portsPath) << "NewPort\n";
    struct stat bound {};
    ASSERT_EQ(0, ::stat(socketPath.c_str(), &bound));

    Sim::StopAppEndpoint();
    struct stat after {};
    EXPECT_EQ(0, ::stat(socketPath.c_str(), &after)) << "the new instance's name was removed";
    EXPECT_EQ(bound.st_ino, after.st_ino);
    std::ifstream ports(portsPath);
    std::string line;
    EXPECT_TRUE(std::getline(ports, line) && line == "NewPort") << "the new instance's ports were removed";
    ::close(taken);
}

}}  // namespace AppTest
