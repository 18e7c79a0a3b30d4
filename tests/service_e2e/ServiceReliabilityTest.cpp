// The service under more than one caller at once, and callers that are not what they
// claim: every request is answered, and the platform refuses frames it cannot vouch for.
#include "ServiceHarness.h"

#include "FailureRule.h"

#include <Sim/Device.h>
#include <Tizen/App/AppControlIds.h>

#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace VarnekTest { namespace {

class ServiceReliabilityTest : public ServiceHarness {
protected:
    std::string ServiceSocket() const { return device.Path("run/q7rm21vx9k.VarnekService.sock"); }

    // The checklist answers wait until the test releases them (servers.ReleaseDelayed).
    void HoldChecklist() {
        Servers::FailureRule rule;
        rule.kind = "checklist";
        rule.delayMs = 600000;
        servers.AddFailure(rule);
    }
    bool WaitServiceLog(const std::string& text) const {
        for (int waited = 0; waited < 20000; waited += 20) {
            if (ServiceLog().find(text) != std::string::npos) return true;
            ::usleep(20000);
        }
        return false;
    }
    int CountKind(const std::string& kind) const {
        int n = 0;
        for (const auto& r : servers.Requests()) n += r.kind == kind;
        return n;
    }

    // The app wire by hand: a 4-byte big-endian length, then JSON text.
    static bool WriteFrame(int fd, const nlohmann::json& frame) {
        const std::string body = frame.dump();
        const uint32_t n = static_cast<uint32_t>(body.size());
        std::string data = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                            static_cast<char>(n)};
        data += body;
        return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    }
    static nlohmann::json ReadFrame(int fd) {
        timeval timeout{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        unsigned char head[4];
        if (::recv(fd, head, 4, MSG_WAITALL) != 4) return nullptr;
        std::string body((std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3], '\0');
        if (!body.empty() && ::recv(fd, &body[0], body.size(), MSG_WAITALL) != static_cast<ssize_t>(body.size()))
            return nullptr;
        return nlohmann::json::parse(body, nullptr, false);
    }
    nlohmann::json SignOutFrame(const std::string& claimedCaller) const {
        return {{"kind", "request"},
                {"caller", claimedCaller},
                {"operation", SignOutOperation()},
                {"extra", {{"client_id", kClientId}, {"client_secret", kClientSecret}}},
                {"listener", true}};
    }
};

// A request that arrives while another one's checklist is slow waits for it; both callers
// get their answers, each from a clean request state, and the service ends after both.
TEST_F(ServiceReliabilityTest, TwoCallersAtOnceAreBothAnsweredOneAfterTheOther) {
    SignIn();
    HoldChecklist();
    SentRequest& first = Send(ViewOperation(), Credentials());
    auto extra = Credentials();
    extra["additional"] = "user_id";
    SentRequest& second = Send(ViewOperation(), extra);
    EXPECT_TRUE(WaitServiceLog("waits for reqId"));
    servers.ReleaseDelayed();

    const ServiceAnswer a = Wait(first);
    const ServiceAnswer b = Wait(second);
    ASSERT_TRUE(a.arrived);
    ASSERT_TRUE(b.arrived);
    EXPECT_EQ(0, a.result);
    EXPECT_EQ(accessToken, a.Get("accessToken"));
    EXPECT_FALSE(a.Has("additionalValues"));
    EXPECT_EQ(0, b.result);
    EXPECT_EQ(accessToken, b.Get("accessToken"));
    EXPECT_EQ("user_id:" + userId, b.Get("additionalValues"));
    EXPECT_EQ(2, CountKind("checklist"));
    EXPECT_NE(std::string::npos, ServiceLog().find("waits for reqId"));
    EXPECT_TRUE(WaitServiceEnded());
}

// A process connects to the service, then runs the UI program's executable under a
// tracer, which sends a sign-out in its name: refused before it reaches the service.
// A secret followed by NUL and more text is refused the same way; a frame of the wrong
// shape does not end the service.
TEST_F(ServiceReliabilityTest, ForgedUiProgramCallerAndTextWithNulAreRefusedAtTheSocket) {
    SignIn();
    HoldChecklist();  // keeps the service running while the forgers talk to it
    SentRequest& honest = Send(ViewOperation(), Credentials());

    // Everything the child uses is made before the fork.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = ServiceSocket();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    const std::string uiExe = VARNEK_BINARY_DIR "/tools/testapps/fakeui/varnek-fake-ui";
    char* const argv[] = {const_cast<char*>(uiExe.c_str()), nullptr};
    int handover[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handover));
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);  // stays open across the exec
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
        char data = 'c';
        iovec iov{&data, 1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr message{};
        message.msg_iov = &iov;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* cmsg = CMSG_FIRSTHDR(&message);
        cmsg->cmsg_level = SOL_SOCKET;
        cmsg->cmsg_type = SCM_RIGHTS;
        cmsg->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(cmsg), &fd, sizeof(int));
        if (::sendmsg(handover[1], &message, 0) != 1) ::_exit(3);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execv(uiExe.c_str(), argv);  // stops at once: this test is the tracer
        ::_exit(4);
    }
    ::close(handover[1]);
    char data;
    iovec iov{&data, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ASSERT_EQ(1, ::recvmsg(handover[0], &message, 0));
    ::close(handover[0]);
    int forged = -1;
    std::memcpy(&forged, CMSG_DATA(CMSG_FIRSTHDR(&message)), sizeof(int));
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSTOPPED(status)) << "the child stops after its exec";

    ASSERT_TRUE(WriteFrame(forged, SignOutFrame(Sim::kUiAppId)));
    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(forged));
    ::close(forged);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // An honest process may send a NUL neither in a value nor in a key.
    for (const nlohmann::json& extra :
         {nlohmann::json{{"client_id", kClientId}, {"client_secret", std::string(kClientSecret) + '\0' + "tail"}},
          nlohmann::json{{"client_id", kClientId}, {"client_secret", kClientSecret}, {std::string("x\0y", 3), "v"}}}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
        ASSERT_TRUE(WriteFrame(fd, {{"kind", "request"},
                                    {"caller", kCallerAppId},
                                    {"operation", ViewOperation()},
                                    {"extra", extra},
                                    {"listener", true}}));
        EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(fd));
        ::close(fd);
    }

    // A listener flag that is not a boolean is a request nobody waits for (it used to end the
    // service: the frame reader threw).
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
        ASSERT_TRUE(WriteFrame(fd, {{"kind", "request"},
                                    {"caller", kCallerAppId},
                                    {"operation", ViewOperation()},
                                    {"extra", {{"client_id", kClientId}}},
                                    {"listener", "yes"}}));
        EXPECT_EQ("ack", ReadFrame(fd).value("kind", ""));
        ::close(fd);
    }

    servers.ReleaseDelayed();
    const ServiceAnswer answer = Wait(honest);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ(0, CountKind("deauthenticate"));
    EXPECT_TRUE(RegistryExists());
    EXPECT_EQ(1, PlatformAccountCount());
    const std::string log = ServiceLog();
    EXPECT_NE(std::string::npos, log.find("refused: traced peer"));
    EXPECT_NE(std::string::npos, log.find("refused: text holding NUL"));
}

}}  // namespace VarnekTest
