// The service under more than one caller at once, and callers that are not what they
// claim: every request is answered, and the platform refuses frames it cannot vouch for.
#include "ExecAfterConnect.h"
#include "HeldReply.h"
#include "LogMarks.h"
#include "StoppedProcess.h"
#include "ServiceHarness.h"
#include "WireByHand.h"

#include "FailureRule.h"

#include <Sim/Device.h>
#include <Sim/PeakMemory.h>
#include <Tizen/App/AppControlIds.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace VarnekTest { namespace {

using WireByHand::FrameBytes;
using WireByHand::FrameHead;
using WireByHand::ReadFrame;
using WireByHand::WriteFrame;

class ServiceReliabilityTest : public ServiceHarness {
protected:
    std::string ServiceSocket() const { return device.Path("run/q7rm21vx9k.VarnekService.sock"); }

    // The checklist answers wait until the test releases them (servers.ReleaseDelayed).
    void HoldChecklist() {
        Servers::FailureRule rule;
        rule.kind = "checklist";
        rule.delayMs = kHeldReplyMs;
        servers.AddFailure(rule);
    }
    // Signed in, another application's request (pHonest) keeps the service running, its
    // checklist held: the service's process (service) may be stopped, and runs on as the test
    // ends whatever stopped it.
    void KeepTheServiceServing() {
        SignIn();
        HoldChecklist();
        pHonest = &Send(ViewOperation(), Credentials());
        ASSERT_TRUE(WaitChecklistCount(1)) << "the service runs, serving a request";
        service = ServicePid();
        ASSERT_GT(service, 0);
        ASSERT_LT(ServiceSocket().size(), sizeof(sockaddr_un::sun_path));
    }
    void TearDown() override {
        if (service > 0) ::kill(service, SIGCONT);
        ServiceHarness::TearDown();
    }
    // Releases the held checklist: the honest caller is answered with success, and the forged
    // frames touched nothing of the signed-in state (no sign-out at the servers, the registry
    // and the platform account kept).
    void ExpectHonestCallerServedAndStateKept() {
        servers.ReleaseDelayed();
        const ServiceAnswer answer = Wait(*pHonest);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(0, answer.result);
        EXPECT_EQ(0, CountKind("deauthenticate"));
        EXPECT_TRUE(RegistryExists());
        EXPECT_EQ(1, PlatformAccountCount());
    }
    bool WaitServiceLog(const std::string& text) const {
        for (int waited = 0; waited < 20000; waited += 20) {
            if (ServiceLog().find(text) != std::string::npos) return true;
            ::usleep(20000);
        }
        return false;
    }
    bool WaitChecklistCount(int count) const {
        for (int waited = 0; waited < 20000; waited += 20) {
            if (CountKind("checklist") >= count) return true;
            ::usleep(20000);
        }
        return false;
    }
    int CountKind(const std::string& kind) const {
        int n = 0;
        for (const auto& r : servers.Requests()) n += r.kind == kind;
        return n;
    }

    // A connection to the service at address, its provider frame read (a caller writes nothing
    // before it); -1 when none could be made.
    static int ConnectAsCaller(const sockaddr_un& address) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                        !WireByHand::SkipProviderFrame(fd))) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // The service's process: the peer of a connection to its socket (a liveness probe).
    pid_t ServicePid() const { return WireByHand::ListenerPid(ServiceSocket()); }
    sockaddr_un ServiceAddress() const { return WireByHand::Address(ServiceSocket()); }
    nlohmann::json SignOutFrame(const std::string& claimedCaller) const {
        return {{"kind", "request"},
                {"caller", claimedCaller},
                {"operation", SignOutOperation()},
                {"extra", {{"client_id", kClientId}, {"client_secret", kClientSecret}}},
                {"listener", true}};
    }

    // A child process that connects to the service, hands its connection over to the test
    // and, when told, writes what it was given on it (its own frame) and runs the UI program's
    // executable (untraced), as a caller forging the UI program's identity would.
    struct UiForger : ExecAfterConnect {
        UiForger() : ExecAfterConnect({VARNEK_BINARY_DIR "/tools/testapps/fakeui/varnek-fake-ui"}) {}
    };
    // A process other than the test's: on each word of the test it connects to the service
    // count times, sends data on each connection (when there is any: once the service's provider
    // frame has come, as a caller does, or, atOnce, before it) and hands the connections over;
    // the service sees it as a caller the platform cannot name. Everything it uses is made before
    // the fork and it only makes system calls; it stays (so that its frames are judged as its
    // own) until the object goes.
    struct OtherProcess {
        pid_t child = -1;
        int go = -1;        // a byte n written here: the child makes n connections
        int handover = -1;  // and hands them over here

        ~OtherProcess() {
            if (go >= 0) ::close(go);
            if (child > 0) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
            if (handover >= 0) ::close(handover);
        }
        void Start(const sockaddr_un& address, const std::string& data = std::string(), bool atOnce = false) {
            int pair[2], goPipe[2];
            ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair));
            ASSERT_EQ(0, ::pipe2(goPipe, O_CLOEXEC));
            child = ::fork();
            ASSERT_NE(-1, child);
            if (child == 0) {
                ::close(goPipe[1]);
                unsigned char n;
                while (::read(goPipe[0], &n, 1) == 1) {
                    for (int i = 0; i < n; ++i) {
                        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                            ::_exit(2);
                        if (!data.empty() &&
                            ((!atOnce && !WireByHand::SkipProviderFrame(fd)) ||
                             ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(data.size())))
                            ::_exit(3);
                        if (!SendDescriptor(pair[1], fd)) ::_exit(4);
                        ::close(fd);
                    }
                }
                ::_exit(0);
            }
            ::close(pair[1]);
            ::close(goPipe[0]);
            handover = pair[0];
            go = goPipe[1];
        }
        // count (at most 255) new connections of the child; fewer when one failed.
        std::vector<int> Connect(int count) {
            std::vector<int> fds;
            const unsigned char n = static_cast<unsigned char>(count);
            if (::write(go, &n, 1) != 1) return fds;
            for (int i = 0; i < count; ++i) {
                const int fd = ReceiveDescriptor(handover);
                if (fd < 0) break;
                fds.push_back(fd);
            }
            return fds;
        }
    };
    nlohmann::json TokenFrame(const std::string& claimedCaller, const nlohmann::json& extra) const {
        return {{"kind", "request"},
                {"caller", claimedCaller},
                {"operation", ViewOperation()},
                {"extra", extra},
                {"listener", true}};
    }
    // The client pair and, besides, keys up to entries entries in all.
    static nlohmann::json CredentialsWithEntries(int entries) {
        nlohmann::json extra = {{"client_id", kClientId}, {"client_secret", kClientSecret}};
        for (int i = 2; i < entries; ++i) extra["k" + std::to_string(i)] = "";
        return extra;
    }
    static void ExpectRefused(const nlohmann::json& answer, const std::string& message, const std::string& what) {
        ASSERT_TRUE(answer.is_object()) << what << ": answered at once";
        EXPECT_EQ("result", answer.value("kind", "")) << what;
        EXPECT_EQ(1, answer.value("result", -1)) << what;
        EXPECT_EQ((nlohmann::json{{"resultCode", "1"}, {"errorMessage", message}}),
                  answer.value("extra", nlohmann::json()))
            << what;
    }

    SentRequest* pHonest = nullptr;  // KeepTheServiceServing's request
    pid_t service = -1;              // and the service serving it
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

// A process connects to the service, reads its provider frame, sends a sign-out in the UI
// program's name under a tracer (this test) and runs the UI program's executable: the service
// sees a traced process write the frame, and refuses it before it reaches the service. A secret
// followed by NUL and more text is refused the same way; a frame of the wrong shape does not end
// the service.
TEST_F(ServiceReliabilityTest, ForgedUiProgramCallerAndTextWithNulAreRefusedAtTheSocket) {
    ASSERT_NO_FATAL_FAILURE(KeepTheServiceServing());  // while the forgers talk to it
    // Everything the child uses is made before the fork.
    sockaddr_un address = ServiceAddress();
    const std::string uiExe = VARNEK_BINARY_DIR "/tools/testapps/fakeui/varnek-fake-ui";
    char* const argv[] = {const_cast<char*>(uiExe.c_str()), nullptr};
    const std::string signOut = FrameBytes(SignOutFrame(Sim::kUiAppId));
    int handover[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handover));
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);  // stays open across the exec
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            !WireByHand::SkipProviderFrame(fd))
            ::_exit(2);
        if (!SendDescriptor(handover[1], fd)) ::_exit(3);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        if (::send(fd, signOut.data(), signOut.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(signOut.size()))
            ::_exit(5);
        ::execv(uiExe.c_str(), argv);  // stops at once: this test is the tracer
        ::_exit(4);
    }
    ::close(handover[1]);
    const int forged = ReceiveDescriptor(handover[0]);
    ::close(handover[0]);
    ASSERT_NE(-1, forged);
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSTOPPED(status)) << "the child stops after its exec";

    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(forged));
    ::close(forged);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // An honest process may send a NUL neither in a value nor in a key.
    for (const nlohmann::json& extra :
         {nlohmann::json{{"client_id", kClientId}, {"client_secret", std::string(kClientSecret) + '\0' + "tail"}},
          nlohmann::json{{"client_id", kClientId}, {"client_secret", kClientSecret}, {std::string("x\0y", 3), "v"}}}) {
        const int fd = ConnectAsCaller(address);
        ASSERT_NE(-1, fd);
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
        const int fd = ConnectAsCaller(address);
        ASSERT_NE(-1, fd);
        ASSERT_TRUE(WriteFrame(fd, {{"kind", "request"},
                                    {"caller", kCallerAppId},
                                    {"operation", ViewOperation()},
                                    {"extra", {{"client_id", kClientId}}},
                                    {"listener", "yes"}}));
        EXPECT_EQ("ack", ReadFrame(fd).value("kind", ""));
        ::close(fd);
    }

    ExpectHonestCallerServedAndStateKept();
    const std::string log = ServiceLog();
    EXPECT_NE(std::string::npos, log.find("refused: traced peer"));
    EXPECT_NE(std::string::npos, log.find("refused: text holding NUL"));
}

// A peer that announces a frame of 16 MiB (the most the wire carries) or more, sends a few
// bytes and ends is refused as soon as its head has come, and the service takes no memory for
// the bytes that never came (it used to allocate and clear the announced length first); the
// callers after it are served.
TEST_F(ServiceReliabilityTest, FrameThatAnnouncesAHugeLengthIsRefusedWithoutTakingItsMemory) {
    SignIn();
    HoldChecklist();
    const int checklists = CountKind("checklist");
    SentRequest& before = Send(ViewOperation(), Credentials());
    const pid_t service = ServicePid();
    ASSERT_GT(service, 0);
    // The service's own work for that request (its connection to the servers) is done before
    // the measuring starts: it waits on the held checklist from here on.
    ASSERT_TRUE(WaitChecklistCount(checklists + 1));
    {
        // The peak memory of the service counts from now.
        const int clear = ::open(("/proc/" + std::to_string(service) + "/clear_refs").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_NE(-1, clear);
        EXPECT_EQ(1, ::write(clear, "5", 1));
        ::close(clear);
    }
    const long peakBefore = Sim::PeakMemoryKb(service);
    ASSERT_GT(peakBefore, 0);

    sockaddr_un address = ServiceAddress();
    for (const std::uint32_t length : {16u << 20, 0xFFFFFFFFu}) {
        const int fd = ConnectAsCaller(address);
        ASSERT_NE(-1, fd);
        const std::string data = FrameHead(length) + R"({"kind": "request", "caller": ")" + kCallerAppId;
        ASSERT_EQ(static_cast<ssize_t>(data.size()), ::send(fd, data.data(), data.size(), MSG_NOSIGNAL));
        ::shutdown(fd, SHUT_WR);
        EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(fd)) << "length " << length;
        ::close(fd);
    }
    EXPECT_LT(Sim::PeakMemoryKb(service) - peakBefore, 8 * 1024) << "KiB taken by the service meanwhile";

    SentRequest& after = Send(ViewOperation(), Credentials());
    ExpectServedWithTheToken({&before, &after});
}

// A process connects to the service and, once the service has seen it (the provider frame
// came), writes a sign-out in the UI program's name and runs the UI program's executable
// (untraced) before the service reads the frame (it is held meanwhile): the frame is refused,
// as the process that wrote it no longer runs the image that connected.
TEST_F(ServiceReliabilityTest, CallerWhoseExecutableChangedAfterConnectingIsRefusedAtTheSocket) {
    ASSERT_NO_FATAL_FAILURE(KeepTheServiceServing());
    UiForger forger;
    ASSERT_NO_FATAL_FAILURE(forger.Start(ServiceAddress(), FrameBytes(SignOutFrame(Sim::kUiAppId))));
    const int forged = forger.connection;
    ASSERT_TRUE(WireByHand::IsProviderFrame(WireByHand::ReadAnyFrame(forged))) << "the service has seen the child";
    StoppedProcess held(service);
    ASSERT_TRUE(held.Held()) << "the service's threads have stopped";
    ASSERT_NO_FATAL_FAILURE(forger.ExecNow());
    ASSERT_TRUE(held.Resume());
    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(forged));
    forger.HangUp();

    ExpectHonestCallerServedAndStateKept();
    EXPECT_NE(std::string::npos, ServiceLog().find("refused: peer executable changed"));
}
}}  // namespace VarnekTest

namespace VarnekTest { namespace {

using WireByHand::FrameBytes;
using WireByHand::FrameHead;
using WireByHand::ReadFrame;
using WireByHand::WriteFrame;

// Another caller's request that arrives as the service ends (the answer to the first caller has
// gone out) -- on a connection made while it ran, written once its socket's name is gone -- is
// closed untaken, unacknowledged, so that its launcher sends it again (such a request used to be
// closed unanswered, its caller hearing TERMINATED); sent again it is taken once, by the service
// started then, and answered with the token. That service ends after it.
TEST_F(ServiceReliabilityTest, ARequestSentAsTheServiceEndsIsTakenOnceAndAnswered) {
    SignIn();
    HoldChecklist();
    SentRequest& first = Send(ViewOperation(), Credentials());
    ASSERT_TRUE(WaitChecklistCount(1));  // taken: its checklist is held
    sockaddr_un address = ServiceAddress();
    const int late = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(0, ::connect(late, reinterpret_cast<sockaddr*>(&address), sizeof address));
    servers.ReleaseDelayed();
    const ServiceAnswer a = Wait(first);
    ASSERT_TRUE(a.arrived);
    EXPECT_EQ(0, a.result);
    ASSERT_TRUE(WaitServiceEnded());  // its name is gone; the connection is still read
    ASSERT_TRUE(WriteFrame(late, {{"kind", "request"},
                                  {"caller", kCallerAppId},
                                  {"operation", ViewOperation()},
                                  {"extra", Credentials()},
                                  {"listener", true}}));
    const nlohmann::json answer = ReadFrame(late);
    EXPECT_TRUE(answer.is_null()) << "the ending service took the request: " << answer.dump();
    ::close(late);

    const ServiceAnswer again = Call(ViewOperation(), Credentials());  // what the launcher does on that close
    ASSERT_TRUE(again.arrived);
    EXPECT_EQ(0, again.result);
    EXPECT_EQ(accessToken, again.Get("accessToken"));
    EXPECT_EQ(2, CountKind("checklist")) << "each request served once";
    EXPECT_TRUE(WaitServiceEnded());
}

// The service is held in its start (the registry file's lock) while three requests queue up, so
// that they reach it together: two it refuses (no client secret), then one it serves. The
// refusals' end does not take the third with it: each caller is answered, the third with the
// token (it used to hear TERMINATED), and the service ends after it.
TEST_F(ServiceReliabilityTest, RefusedRequestsArrivingTogetherLeaveTheNextOneServed) {
    SignIn();
    const std::string lockPath = device.Path("opt/apps/q7rm21vx9k/data/JXRegistry.ini.lock");
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(0, ::flock(lockFd, LOCK_EX));
    SentRequest& refusedFirst = Send(ViewOperation(), {{"client_id", kClientId}});
    SentRequest& refusedSecond = Send(ViewOperation(), {{"client_id", kClientId}});
    SentRequest& valid = Send(ViewOperation(), Credentials());
    ::close(lockFd);

    for (SentRequest* pRefused : {&refusedFirst, &refusedSecond}) {
        const ServiceAnswer refused = Wait(*pRefused);
        ASSERT_TRUE(refused.arrived);
        EXPECT_EQ(1, refused.result);
        EXPECT_EQ("Params  must not be null", refused.Get("errorMessage"));
    }
    const ServiceAnswer served = Wait(valid);
    ASSERT_TRUE(served.arrived);
    EXPECT_EQ(0, served.result) << served.Get("resultCode");
    EXPECT_EQ(accessToken, served.Get("accessToken"));
    EXPECT_TRUE(WaitServiceEnded());
}

// While a connection that says nothing is open, a process connects and, once the service has
// taken its connection (its provider frame came), writes a sign-out in the UI program's name and
// runs the UI program's executable, before the service reads the frame (held meanwhile): the
// sign-out is refused. The silent connection does not hold the service's accept (it used to for
// 3 s, so the process was first seen after its exec and its sign-out was accepted).
TEST_F(ServiceReliabilityTest, CallerThatExecsBehindASilentConnectionIsRefused) {
    ASSERT_NO_FATAL_FAILURE(KeepTheServiceServing());
    sockaddr_un address = ServiceAddress();
    const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(0, ::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ASSERT_TRUE(WireByHand::IsProviderFrame(WireByHand::ReadAnyFrame(silent)));

    UiForger forger;
    ASSERT_NO_FATAL_FAILURE(forger.Start(address, FrameBytes(SignOutFrame(Sim::kUiAppId))));
    const int forged = forger.connection;
    // The service has accepted the child's connection and seen the child as it connected while
    // the silent connection is still waiting.
    ASSERT_TRUE(WireByHand::IsProviderFrame(WireByHand::ReadAnyFrame(forged)));
    char peek;
    EXPECT_EQ(-1, ::recv(silent, &peek, 1, MSG_PEEK | MSG_DONTWAIT)) << "the silent connection was served first";
    StoppedProcess held(service);
    ASSERT_TRUE(held.Held()) << "the service's threads have stopped";
    ASSERT_NO_FATAL_FAILURE(forger.ExecNow());
    ASSERT_TRUE(held.Resume());
    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(forged));
    forger.HangUp();
    ::close(silent);

    ExpectHonestCallerServedAndStateKept();
}

struct ForgedWriteCase {
    const char* name;
    // The child writes the sign-out before it runs the UI program; else this process writes it
    // on the child's connection afterwards.
    bool childFirst;
    const char* refusal;  // as the service logs it
};

std::ostream& operator<<(std::ostream& out, const ForgedWriteCase& c) { return out << c.name; }

class ForgedWriteTest : public ServiceReliabilityTest, public ::testing::WithParamInterface<ForgedWriteCase> {};

// While another application's request keeps the service busy, and the service is held
// (stopped) so that it first sees the connection afterwards, a child connects to it, runs the UI
// program's executable and is stopped: the process that connected is the UI program as the
// service sees it. A sign-out in the UI program's name on that connection is refused, and
// nothing of it reaches the device or the servers: written by the child before it ran the UI
// program, it came before the provider frame (a caller writes nothing before it; such a sign-out
// used to be done: account and registry removed, the servers told); written by this process,
// its writer is not the caller that connected.
TEST_P(ForgedWriteTest, ASignOutOnTheConnectionOfAProcessThatRanTheUiProgramIsRefused) {
    const ForgedWriteCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(KeepTheServiceServing());
    StoppedProcess held(service);
    ASSERT_TRUE(held.Held()) << "the service's threads have stopped";
    UiForger forger;
    const std::string signOut = FrameBytes(SignOutFrame(Sim::kUiAppId));
    ASSERT_NO_FATAL_FAILURE(forger.Start(ServiceAddress(), c.childFirst ? signOut : std::string()));
    ASSERT_NO_FATAL_FAILURE(forger.ExecNow());
    ASSERT_TRUE(held.Resume());

    if (!c.childFirst) {  // once the service has proven itself, as a caller writes
        ASSERT_TRUE(WireByHand::IsProviderFrame(WireByHand::ReadAnyFrame(forger.connection)));
        ASSERT_TRUE(WireByHand::Send(forger.connection, signOut));
    }
    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(forger.connection));
    forger.HangUp();

    servers.ReleaseDelayed();
    const ServiceAnswer answer = Wait(*pHonest);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_TRUE(WaitServiceEnded());
    EXPECT_EQ(0, CountKind("deauthenticate"));
    EXPECT_EQ(0, CountKind("delete-device"));
    EXPECT_TRUE(RegistryExists());
    EXPECT_EQ(1, PlatformAccountCount());
    EXPECT_NE(std::string::npos, ServiceLog().find(c.refusal));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ForgedWriteTest,
    ::testing::Values(ForgedWriteCase{"TheChildBeforeItRanTheUiProgram", true,
                                      "refused: written before the provider frame"},
                      ForgedWriteCase{"ThisProcessAfterwards", false,
                                      "refused: written by a process other than the one that connected"}),
    [](const ::testing::TestParamInfo<ForgedWriteCase>& info) { return std::string(info.param.name); });

// A raw frame asking the service for an operation it does not declare is refused at the socket.
TEST_F(ServiceReliabilityTest, UndeclaredOperationIsRefusedAtTheSocket) {
    SignIn();
    HoldChecklist();
    SentRequest& honest = Send(ViewOperation(), Credentials());
    sockaddr_un address = ServiceAddress();
    const int fd = ConnectAsCaller(address);
    ASSERT_NE(-1, fd);
    ASSERT_TRUE(WriteFrame(fd, {{"kind", "request"},
                                {"caller", kCallerAppId},
                                {"operation", "http://tizen.org/appcontrol/operation/pick"},
                                {"extra", {{"client_id", kClientId}, {"client_secret", kClientSecret}}},
                                {"listener", true}}));
    EXPECT_EQ((nlohmann::json{{"kind", "refused"}}), ReadFrame(fd));
    ::close(fd);
    servers.ReleaseDelayed();
    const ServiceAnswer answer = Wait(honest);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ(1, CountKind("checklist"));
    EXPECT_NE(std::string::npos, ServiceLog().find("refused: undeclared operation"));
}

// While the application's token request is served (its checklist held at the servers),
// another caller (a process the platform cannot name: raw frames without a caller) sends 32
// token requests, which wait, and two more, refused at once; then the application repeats its
// request. The callers are served in turn: the other caller's first request, the repeat, then
// the other caller's in the order it sent them (the repeat takes nobody's turn). Every request
// taken is answered once, the refused ones reached no server, and the service ends after the
// last answer. (The waiting requests used to be served first in, first out, without a bound.)
TEST_F(ServiceReliabilityTest, CallersAreServedInTurnAndOneCallersWaitingRequestsAreBounded) {
    constexpr int kBound = 32;  // the service's bound on one caller's waiting requests
    SignIn();
    HoldChecklist();
    SentRequest& first = Send(ViewOperation(), Credentials());
    ASSERT_TRUE(WaitChecklistCount(1)) << "the application's request is being served";

    const nlohmann::json frame = {{"kind", "request"},
                                  {"caller", ""},
                                  {"operation", ViewOperation()},
                                  {"extra", {{"client_id", kClientId}, {"client_secret", kClientSecret}}},
                                  {"listener", true}};
    const sockaddr_un address = ServiceAddress();
    std::vector<int> waiting;  // the other caller's connections, in the order sent
    std::vector<int> ids;      // their request ids
    struct Closer {
        std::vector<int>& fds;
        ~Closer() {
            for (int fd : fds) ::close(fd);
        }
    } closer{waiting};
    // Sends the frame on a new connection; the connection once the service has acknowledged it.
    auto send = [&]() -> int {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        const bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                          WireByHand::SkipProviderFrame(fd) && WriteFrame(fd, frame);
        const nlohmann::json ack = sent ? ReadFrame(fd) : nlohmann::json();
        if (!ack.is_object() || ack.value("kind", "") != "ack") {
            ::close(fd);
            return -1;
        }
        ids.push_back(ack.value("request_id", -1));
        return fd;
    };
    for (int i = 0; i < kBound; ++i) {
        waiting.push_back(send());
        ASSERT_NE(-1, waiting.back()) << "waiting request " << i;
    }
    for (int i = 0; i < 2; ++i) {
        const int refused = send();
        ASSERT_NE(-1, refused);
        const nlohmann::json answer = ReadFrame(refused);
        ::close(refused);
        ASSERT_TRUE(answer.is_object()) << "refusal " << i << " came at once";
        EXPECT_EQ("result", answer.value("kind", ""));
        EXPECT_EQ(1, answer.value("result", -1));
        EXPECT_EQ((nlohmann::json{{"resultCode", "1"}, {"errorMessage", "Too many requests of this caller waiting"}}),
                  answer.value("extra", nlohmann::json()));
    }
    EXPECT_EQ(1, CountKind("checklist")) << "the refusals left the request being served alone";

    SentRequest& repeat = Send(ViewOperation(), Credentials());
    auto count = [this](const std::string& text) { return static_cast<int>(MarksIn(ServiceLog(), text)); };
    for (int waited = 0; waited < 20000 && count("waits for reqId") < kBound + 1; waited += 20) ::usleep(20000);
    ASSERT_EQ(kBound + 1, count("waits for reqId")) << "the repeat waits too";
    servers.ReleaseDelayed();

    for (SentRequest* request : {&first, &repeat}) {
        const ServiceAnswer answer = Wait(*request);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(0, answer.result);
        EXPECT_EQ(accessToken, answer.Get("accessToken"));
    }
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const nlohmann::json result = ReadFrame(waiting[i]);
        ASSERT_TRUE(result.is_object()) << "request " << i;
        EXPECT_EQ(0, result.value("result", -1)) << "request " << i;
        EXPECT_TRUE(ReadFrame(waiting[i]).is_null()) << "request " << i << " answered once";
    }
    // The order of service, as the service logs it.
    std::vector<int> served;
    const std::string log = ServiceLog();
    const std::string mark = "serves the waiting reqId: ";
    for (auto at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        served.push_back(std::atoi(log.c_str() + at + mark.size()));
    ASSERT_EQ(static_cast<std::size_t>(kBound + 1), served.size());
    EXPECT_EQ(ids[0], served[0]) << "the other caller's first request";
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), served[1])) << "then the repeat";
    EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.begin() + kBound),
              std::vector<int>(served.begin() + 2, served.end()))
        << "then the other caller's, in its order";
    EXPECT_EQ(kBound + 2, CountKind("checklist"));
    EXPECT_EQ(1, count("refused: its caller has")) << "a flood of refusals is logged once";
    EXPECT_TRUE(WaitServiceEnded());
}

// Processes the platform cannot name are callers of their own, but all callers together have
// a bound, counted in entries of extra data as well as in requests and characters: eight
// processes whose requests hold 4,096 entries each fill it. A ninth process's request is
// refused at once; another application's small request is kept, the newest request of a
// process holding more giving way; a request of 131,072 two-character keys (262,144
// characters: within the characters a caller may hold) is refused at once for its entries.
TEST_F(ServiceReliabilityTest, AllCallersTogetherHaveABoundThatCountsEntriesAndKeepsRoomForAnotherApplication) {
    constexpr int kFillers = 8;  // with 4,096 entries each: the bound of all callers
    SignIn();
    HoldChecklist();
    SentRequest& first = Send(ViewOperation(), Credentials());
    ASSERT_TRUE(WaitChecklistCount(1)) << "the application's request is being served";

    const sockaddr_un address = ServiceAddress();
    const std::string filling = FrameBytes(TokenFrame("", CredentialsWithEntries(4096)));
    std::vector<std::unique_ptr<OtherProcess>> processes;
    std::vector<int> waiting;
    struct Closer {
        std::vector<int>& fds;
        ~Closer() {
            for (int fd : fds) ::close(fd);
        }
    } closer{waiting};
    // A request of a new process on its own connection (its bytes made before it connects):
    // the connection, once acknowledged.
    auto sendAsNewProcess = [&](const std::string& bytes) -> int {
        processes.emplace_back(new OtherProcess());
        processes.back()->Start(address, bytes);  // the process writes its own request
        const std::vector<int> fds = processes.back()->Connect(1);
        if (fds.size() != 1) return -1;
        const nlohmann::json ack = ReadFrame(fds[0]);
        if (!ack.is_object() || ack.value("kind", "") != "ack") {
            ::close(fds[0]);
            return -1;
        }
        return fds[0];
    };
    for (int i = 0; i < kFillers; ++i) {
        waiting.push_back(sendAsNewProcess(filling));
        ASSERT_NE(-1, waiting.back()) << "filling request " << i;
    }
    nlohmann::json wide = nlohmann::json::object();  // keys alone: exactly 262,144 characters
    for (int i = 0; i < 131072; ++i) {
        const char32_t pair[] = {static_cast<char32_t>(0x4E00 + i / 512), static_cast<char32_t>(0x4E00 + i % 512)};
        std::string key;
        for (char32_t c : pair) {  // UTF-8 of a character of three bytes
            key += static_cast<char>(0xE0 | (c >> 12));
            key += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            key += static_cast<char>(0x80 | (c & 0x3F));
        }
        wide[key] = "";
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;
    } const cases[] = {
        {"a ninth process as large as the others", filling, "Too many requests waiting"},
        {"131,072 two-character keys", FrameBytes(TokenFrame("", wide)), "Too many requests of this caller waiting"},
    };
    for (const Case& c : cases) {
        const int fd = sendAsNewProcess(c.bytes);
        ASSERT_NE(-1, fd) << c.name;
        const nlohmann::json answer = ReadFrame(fd);
        ::close(fd);
        ExpectRefused(answer, c.refusal, c.name);
    }
    EXPECT_EQ(1, CountKind("checklist")) << "the refusals left the request being served alone";

    SentRequest& other = Send(ViewOperation(), Credentials());
    const nlohmann::json gaveWay = ReadFrame(waiting.back());
    ExpectRefused(gaveWay, "Too many requests of this caller waiting", "the newest filling request gave way");
    servers.ReleaseDelayed();
    for (SentRequest* request : {&first, &other}) {
        const ServiceAnswer answer = Wait(*request);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(0, answer.result);
        EXPECT_EQ(accessToken, answer.Get("accessToken"));
    }
    for (int i = 0; i + 1 < kFillers; ++i) {
        const nlohmann::json result = ReadFrame(waiting[i]);
        ASSERT_TRUE(result.is_object()) << "filling request " << i;
        EXPECT_EQ(0, result.value("result", -1)) << "filling request " << i;
    }
    EXPECT_TRUE(WaitServiceEnded());
}

// One process connects over and over, each connection with its whole frame written at once,
// while the service's helper thread cannot run (stopped): when it runs again it finds 64
// connections waiting, another application's among them, which writes its request once the
// service has proven itself. The flood's frames, written before the provider frame, are refused
// as the service takes them; the application's request is acknowledged and served.
TEST_F(ServiceReliabilityTest, AFloodOfWholeFramesDoesNotCloseAnotherApplicationsRequest) {
    SignIn();
    HoldChecklist();
    SentRequest& first = Send(ViewOperation(), Credentials());
    ASSERT_TRUE(WaitChecklistCount(1)) << "the service runs, serving a request";
    const pid_t service = ServicePid();
    ASSERT_GT(service, 0);

    const sockaddr_un address = ServiceAddress();
    OtherProcess flood;
    flood.Start(address, FrameBytes(TokenFrame("", {{"client_id", kClientId}, {"client_secret", kClientSecret}})),
                true);
    std::vector<int> fds;
    struct Closer {
        std::vector<int>& fds;
        ~Closer() {
            for (int fd : fds) ::close(fd);
        }
    } closer{fds};
    StoppedProcess held(service);
    ASSERT_TRUE(held.Held()) << "the service's threads have stopped";
    for (int fd : flood.Connect(30)) fds.push_back(fd);
    const int honest = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    fds.push_back(honest);
    ASSERT_EQ(0, ::connect(honest, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    for (int fd : flood.Connect(33)) fds.push_back(fd);
    ASSERT_EQ(64u, fds.size()) << "all queued at the service's socket";
    ASSERT_TRUE(held.Resume());

    ASSERT_TRUE(WireByHand::IsProviderFrame(WireByHand::ReadAnyFrame(honest)));
    ASSERT_TRUE(
        WriteFrame(honest, TokenFrame(kCallerAppId, {{"client_id", kClientId}, {"client_secret", kClientSecret}})));
    const nlohmann::json ack = ReadFrame(honest);
    ASSERT_TRUE(ack.is_object()) << "the application's connection was not closed";
    EXPECT_EQ("ack", ack.value("kind", ""));
    servers.ReleaseDelayed();
    const ServiceAnswer answer = Wait(first);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    const nlohmann::json result = ReadFrame(honest);
    ASSERT_TRUE(result.is_object());
    EXPECT_EQ(0, result.value("result", -1));
    EXPECT_EQ(accessToken, result.value("extra", nlohmann::json()).value("accessToken", ""));
}

}}  // namespace VarnekTest
