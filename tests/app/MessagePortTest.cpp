// Message ports between processes: varnek-testapp broadcasts, this test receives.
#include "AppProcessFixture.h"
#include "WireByHand.h"

#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/Log.h>
#include <Sim/Launcher.h>
#include <Tizen/Io.h>

#include <nlohmann/json.hpp>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace AppTest { namespace {

using namespace Tizen::App;
using namespace Tizen::Io;

// Records what a port receives while it listens there. The port belongs to the platform and
// outlives the test: the recorder leaves it as it ends, so that a later test of this process
// does not deliver to it.
class PortRecorder : public IMessagePortListener {
public:
    explicit PortRecorder(LocalMessagePort& port) : __port(port) { __port.AddMessagePortListener(*this); }
    ~PortRecorder() override { __port.RemoveMessagePortListener(*this); }
    void OnMessageReceivedN(RemoteMessagePort* pRemote, Tizen::Base::Collection::IMap* pMessage) override {
        std::unique_ptr<Tizen::Base::Collection::IMap> owned(pMessage);
        senders.push_back(pRemote ? pRemote->GetAppId().ToUtf8() + "/" + pRemote->GetName().ToUtf8() : "");
        messages.push_back(AppProcessTest::ToStd(pMessage));
    }
    std::vector<std::string> senders;
    std::vector<std::map<std::string, std::string>> messages;

private:
    LocalMessagePort& __port;
};

using MessagePortTest = AppProcessTest;

TEST_F(MessagePortTest, ABroadcastReachesARegisteredPortAfterTheSenderHasEnded) {
    LocalMessagePort* port = MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
    ASSERT_NE(nullptr, port);
    EXPECT_EQ(port, MessagePortManager::RequestLocalMessagePort(L"VarnekPort")) << "one platform-owned object";
    PortRecorder listener(*port);

    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "broadcast"}, {"state", "SignIn"}, {"then", "exit"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));  // TERMINATED: the sender has ended
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !listener.messages.empty(); }, 5000));
    EXPECT_EQ((std::map<std::string, std::string>{{"State", "SignIn"}}), listener.messages[0]);
    EXPECT_EQ(std::string(kProvider) + "/Varnek", listener.senders[0]);
    EXPECT_EQ(1u, listener.messages.size());
}

TEST_F(MessagePortTest, RemotePortsExistOnlyForRunningAppsThatRegisteredThem) {
    EXPECT_EQ(nullptr, MessagePortManager::RequestRemoteMessagePort(kProvider, L"VarnekPort"));
    EXPECT_EQ(E_OBJ_NOT_FOUND, GetLastResult());

    ASSERT_NE(nullptr, MessagePortManager::RequestLocalMessagePort(L"VarnekPort"));
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    // Running, but without that port.
    EXPECT_EQ(nullptr, MessagePortManager::RequestRemoteMessagePort(kProvider, L"VarnekPort"));
    EXPECT_EQ(E_OBJ_NOT_FOUND, GetLastResult());
    RemoteMessagePort* self = MessagePortManager::RequestRemoteMessagePort(kCaller, L"VarnekPort");
    ASSERT_NE(nullptr, self);
    EXPECT_EQ(self, MessagePortManager::RequestRemoteMessagePort(kCaller, L"VarnekPort"));

    std::unique_ptr<Tizen::Base::Collection::IList> running(AppManager::GetInstance()->GetRunningAppListN());
    ASSERT_NE(nullptr, running);
    std::vector<std::string> ids;
    for (int i = 0; i < running->GetCount(); ++i)
        ids.push_back(static_cast<const Tizen::Base::String*>(running->GetAt(i))->ToUtf8());
    EXPECT_EQ((std::vector<std::string>{kCaller, kProvider}), ids);
}

// A port whose name cannot be written to the ports file would be unreachable: the request
// fails with the writer's result and says why, and a later request lists it.
TEST_F(MessagePortTest, APortThatCannotBeListedIsRefusedAndReported) {
    Sim::StartLogCapture();
    Sim::InjectFailure("AtomicFile::Open", E_STORAGE_FULL);
    EXPECT_EQ(nullptr, MessagePortManager::RequestLocalMessagePort(L"VarnekPort"));
    EXPECT_EQ(E_STORAGE_FULL, GetLastResult());
    EXPECT_TRUE(Sim::LogContains("MessagePortManager: the port 'VarnekPort' cannot be listed: "));
    Sim::StopLogCapture();
    EXPECT_EQ(nullptr, MessagePortManager::RequestRemoteMessagePort(kCaller, L"VarnekPort"));

    ASSERT_NE(nullptr, MessagePortManager::RequestLocalMessagePort(L"VarnekPort"));
    EXPECT_NE(nullptr, MessagePortManager::RequestRemoteMessagePort(kCaller, L"VarnekPort"));
}

// A turn of the endpoint's accept loop that fails halfway (out of memory, say) ends neither the
// loop nor the program: the next turn reads what had arrived, and the message is delivered.
TEST_F(MessagePortTest, AFailedTurnOfTheAcceptLoopEndsNothing) {
    LocalMessagePort* port = MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
    ASSERT_NE(nullptr, port);
    PortRecorder listener(*port);
    RemoteMessagePort* self = MessagePortManager::RequestRemoteMessagePort(kCaller, L"VarnekPort");
    ASSERT_NE(nullptr, self);
    Sim::StartLogCapture();
    Sim::InjectFailure("AppEndpoint::AcceptLoop", E_OUT_OF_MEMORY);
    std::unique_ptr<Tizen::Base::Collection::IMap> message(ToMapN({{"State", "SignIn"}}));
    ASSERT_EQ(E_SUCCESS, self->SendMessage(port, message.get()));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !listener.messages.empty(); }, 20000));
    EXPECT_EQ((std::map<std::string, std::string>{{"State", "SignIn"}}), listener.messages[0]);
    EXPECT_TRUE(Sim::LogContains("AppEndpoint: accepting: std::bad_alloc"));
    Sim::StopLogCapture();
}

// A frame the endpoint cannot serve (out of memory, say) is refused at once: its sender does not
// wait out its bound for an answer that cannot come. The next frame is served.
TEST_F(MessagePortTest, AFrameThatCannotBeServedIsRefusedAtOnce) {
    LocalMessagePort* port = MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
    ASSERT_NE(nullptr, port);
    PortRecorder listener(*port);
    const std::string socket = device.Path(std::string("run/") + kCaller + ".sock");
    const nlohmann::json frame = {{"kind", "message"}, {"port", "VarnekPort"}, {"message", {{"State", "SignIn"}}}};
    const auto sendByHand = [&] {
        const sockaddr_un address = VarnekTest::WireByHand::Address(socket);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        nlohmann::json answer;
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            VarnekTest::WireByHand::IsProviderFrame(VarnekTest::WireByHand::ReadAnyFrame(fd)) &&
            VarnekTest::WireByHand::WriteFrame(fd, frame))
            answer = VarnekTest::WireByHand::ReadAnyFrame(fd);  // within 20 s
        if (fd >= 0) ::close(fd);
        return answer;
    };
    Sim::StartLogCapture();
    Sim::InjectFailure("AppEndpoint::ServeFrame", E_OUT_OF_MEMORY);
    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), sendByHand()) << "the sender was left without an answer";
    EXPECT_TRUE(Sim::LogContains("AppEndpoint: a frame could not be served: std::bad_alloc"));
    Sim::StopLogCapture();

    EXPECT_EQ((nlohmann::json{{"kind", "ack"}}), sendByHand());
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !listener.messages.empty(); }, 20000));
    EXPECT_EQ(1u, listener.messages.size());
}

}}  // namespace AppTest
