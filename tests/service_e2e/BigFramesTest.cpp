// Frames of 16,000,000 characters of extra data, 4 from each of 8 processes, sent by hand to the
// socket of a running program: each is refused as soon as its head has come (its body never
// read), the program's peak memory stays where it was, and it serves the caller after them.
// Both programs read their first frames with the same platform endpoint. The peak memory of
// each program is printed (the figure the top README gives for a release build).
#include "ServiceHarness.h"
#include "HeldReply.h"
#include "WireByHand.h"

#include <Sim/Device.h>
#include <Sim/PeakMemory.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace VarnekTest { namespace {

constexpr int kProcesses = 8;
constexpr int kFramesEach = 4;
constexpr std::size_t kCharacters = 16000000;

class BigFramesTest : public ServiceHarness {
protected:
    sockaddr_un Address(const std::string& appId) const {
        return WireByHand::Address(device.Path("run/" + appId + ".sock"));
    }
    // The process listening on appId's socket; -1 when none does.
    pid_t ProgramPid(const std::string& appId) const {
        return WireByHand::ListenerPid(device.Path("run/" + appId + ".sock"));
    }
    // kProcesses children send kFramesEach big request frames each to appId, one after another,
    // each whole unless the program closes first; true when every one was answered "refused".
    bool SendBigFrames(const std::string& appId) const {
        const nlohmann::json frame = {{"kind", "request"},
                                      {"caller", ""},
                                      {"operation", ViewOperation()},
                                      {"extra", {{"client_id", std::string(kCharacters, 'x')}}},
                                      {"listener", false}};
        const std::string data = WireByHand::FrameBytes(frame);
        const std::string refused = nlohmann::json{{"kind", "refused"}}.dump();
        const sockaddr_un address = Address(appId);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = ::fork();
            if (child < 0) break;
            if (child == 0) {  // only system calls after the fork
                for (int i = 0; i < kFramesEach; ++i) {
                    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                        ::_exit(1);
                    timeval timeout{20, 0};
                    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
                    // The provider frame the program writes as it accepts, then the request, then
                    // its refusal.
                    if (!WireByHand::SkipProviderFrame(fd)) ::_exit(2);
                    for (std::size_t sent = 0; sent < data.size();) {
                        const ssize_t r = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
                        if (r <= 0) break;  // the program has closed the connection
                        sent += static_cast<std::size_t>(r);
                    }
                    char answer[4096];
                    const ssize_t got = ::recv(fd, answer, 4 + refused.size(), MSG_WAITALL);
                    if (got != static_cast<ssize_t>(4 + refused.size()) ||
                        std::memcmp(answer + 4, refused.data(), refused.size()) != 0)
                        ::_exit(2);
                    ::close(fd);
                }
                ::_exit(0);
            }
            children.push_back(child);
        }
        bool ok = children.size() == kProcesses;
        for (pid_t child : children) {
            int status = 0;
            ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
        }
        return ok;
    }
    // Sends the big frames to the program running as appId; its peak memory before and after.
    void ExpectRefusedWithinMemory(const std::string& appId, const char* name) {
        const pid_t pid = ProgramPid(appId);
        ASSERT_GT(pid, 0);
        const double before = Sim::PeakMemoryMb(pid);
        EXPECT_TRUE(SendBigFrames(appId)) << "a big frame was not refused";
        const double after = Sim::PeakMemoryMb(pid);
        EXPECT_EQ(pid, ProgramPid(appId)) << "the program still runs";
        std::fprintf(stderr, "%s peak memory: %.1f MiB before %d processes x %d frames of %zu characters, %.1f after\n",
                     name, before, kProcesses, kFramesEach, kCharacters, after);
        EXPECT_LT(after - before, 32.0) << "MiB taken by the frames";
    }
};

TEST_F(BigFramesTest, TheServiceRefusesThemWithoutTakingMemoryAndServesLaterCallers) {
    SignIn();
    Servers::FailureRule hold;  // the checklist waits: the service runs while the frames arrive
    hold.kind = "checklist";
    hold.delayMs = kHeldReplyMs;
    servers.AddFailure(hold);
    SentRequest& before = Send(ViewOperation(), Credentials());
    // The service's own work for that request (its connection to the servers) is done before
    // the measuring starts: it waits on the held checklist from here on.
    auto checklistSent = [this] {
        for (const auto& r : servers.Requests())
            if (r.kind == "checklist") return true;
        return false;
    };
    for (int waited = 0; waited < 20000 && !checklistSent(); waited += 20) ::usleep(20000);
    ASSERT_TRUE(checklistSent());
    ExpectRefusedWithinMemory("q7rm21vx9k.VarnekService", "VarnekService");
    SentRequest& after = Send(ViewOperation(), Credentials());
    ExpectServedWithTheToken({&before, &after});
}

TEST_F(BigFramesTest, TheUiProgramRefusesThemWithoutTakingMemoryAndTakesLaterRequests) {
    UseRealUi();
    auto extra = Credentials();
    extra["service_category"] = "from_applications";
    caller.Send(Sim::kUiAppId, ViewOperation(), extra);
    ASSERT_TRUE(ui.WaitRunning());
    const int pid = ui.Pid();
    ExpectRefusedWithinMemory(Sim::kUiAppId, "Varnek");
    EXPECT_FALSE(ui.Screen().is_null());
    caller.Send(Sim::kUiAppId, ViewOperation(), extra);  // fails the test without an ack
    EXPECT_EQ(pid, ui.Pid());
}

}}  // namespace VarnekTest
