// A first frame whose JSON nests very deep, sent by hand to the socket of a running program
// before any identity check: the program refuses it, keeps running and serves the callers
// after it. Both programs read their first frames with the same platform endpoint.
#include "ServiceHarness.h"
#include "HeldReply.h"
#include "WireByHand.h"

#include "FailureRule.h"

#include <Sim/Device.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace VarnekTest { namespace {

class DeepFrameTest : public ServiceHarness {
protected:
    // The body of a request frame whose extra data holds an array nested depth levels deep.
    static std::string DeepRequest(int depth) {
        return R"({"kind": "request", "caller": ")" + std::string(kCallerAppId) + R"(", "operation": ")" +
               ViewOperation() + R"(", "listener": true, "extra": {"client_id": )" + std::string(depth, '[') +
               std::string(depth, ']') + "}}";
    }
    // Sends body as one frame to appId's socket and reads the answer frame: its JSON, or
    // null when the program closed the connection without one.
    nlohmann::json Exchange(const std::string& appId, const std::string& body) const {
        const std::string path = device.Path("run/" + appId + ".sock");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) return "path too long";
        std::strcpy(address.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return "no connection";
        }
        const std::string data = WireByHand::FrameBytes(body);
        nlohmann::json answer;
        // The provider frame first: a caller writes nothing before it.
        if (WireByHand::IsProviderFrame(WireByHand::ReadAnyFrame(fd)) &&
            ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size()))
            answer = WireByHand::ReadAnyFrame(fd);
        ::close(fd);
        return answer;
    }
    std::string Log(const std::string& appId) const {
        std::ifstream in(device.Path("run/" + appId + ".log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

const nlohmann::json kRefused = {{"kind", "refused"}};

// 100,000 levels (200 KB) ended the service with a stack overflow. Now: refused with an
// answer, the service lives on and answers the caller that was waiting and the next one.
TEST_F(DeepFrameTest, ServiceRefusesADeeplyNestedFrameAndServesLaterCallers) {
    SignIn();
    Servers::FailureRule hold;  // the checklist waits: the service runs while the frames arrive
    hold.kind = "checklist";
    hold.delayMs = kHeldReplyMs;
    servers.AddFailure(hold);
    SentRequest& before = Send(ViewOperation(), Credentials());
    const std::string service = "q7rm21vx9k.VarnekService";
    ASSERT_NE(nlohmann::json("no connection"), Exchange(service, ""));  // running (a liveness probe)

    EXPECT_EQ(kRefused, Exchange(service, DeepRequest(100000)));
    EXPECT_EQ(kRefused, Exchange(service, DeepRequest(63)));  // with the frame's own two levels: 65
    EXPECT_NE(std::string::npos, Log(service).find("frame refused: nesting deeper than 64 levels"));

    SentRequest& after = Send(ViewOperation(), Credentials());
    ExpectServedWithTheToken({&before, &after});
}

// The UI program on its sign-in screen takes the same frame: refused, the screen stays, and a
// later caller's request is taken.
TEST_F(DeepFrameTest, UiProgramRefusesADeeplyNestedFrameAndTakesLaterRequests) {
    UseRealUi();
    auto extra = Credentials();
    extra["service_category"] = "from_applications";
    caller.Send(Sim::kUiAppId, ViewOperation(), extra);
    ASSERT_TRUE(ui.WaitRunning());
    const int pid = ui.Pid();
    ASSERT_GT(pid, 0);

    EXPECT_EQ(kRefused, Exchange(Sim::kUiAppId, DeepRequest(100000)));
    EXPECT_NE(std::string::npos, Log(Sim::kUiAppId).find("frame refused: nesting deeper than 64 levels"));
    EXPECT_TRUE(ui.IsRunning());
    EXPECT_EQ(pid, ui.Pid());
    EXPECT_FALSE(ui.Screen().is_null());

    // The next caller's request reaches the same program (Send fails the test without an ack).
    caller.Send(Sim::kUiAppId, ViewOperation(), extra);
    EXPECT_EQ(pid, ui.Pid());
}

}}  // namespace VarnekTest
