// The service's token request end to end, against the same work done by curl, measured
// interleaved in one run (InterleavedPair.h):
//
//   service   a calling app sends the token request; VarnekService starts (a new process),
//             reads the signed-in state, makes its one terms-checklist request to the local
//             account servers over TLS, answers with the stored access token and ends; the
//             time runs from the send to the answer in the caller
//   curl      the curl command (a new process) making the same checklist request (same body,
//             same credentials, same CA), from its start to its end
// Budget: the service takes at most 1.3 x the curl command.
//
// A second case measures another caller's token request while one caller floods the service:
//
//   behind    one caller (this process unnamed: no app id of its own) sends N token requests
//             without waiting for their answers, the way a hostile co-resident program can;
//             the service, started by the first, serves them one at a time, keeps at most its
//             bound of them waiting and refuses the rest at once. Then the calling app sends
//             its token request; the time runs from that send to its answer
//   alone     the same, the other caller having sent two requests only, the first answered
//             (the service's connection to the servers made, as in behind) and the second
//             being served: nothing waits
// Budget: behind takes at most 3 x alone, for N = 3,000 and for N = 15,000 (no growth with N).
//
// A third case: many processes flood it, each a caller of its own:
//
//   behind    P processes (children of this one, unnamed) send R token requests each, one after
//             another, each once acknowledged, none waiting for its answer, while the service
//             serves a first request (its checklist held until all are sent); then the checklist
//             is released and the calling app sends its token request: the time runs from that
//             send to its answer. The service's peak memory (VmHWM) is read then
//   alone     as in the second case
// Budget: behind takes at most 3 x alone, for 200 processes x 20 requests; the service's peak memory
//         at most 64 MiB.
#include "CallerAnswer.h"
#include "InterleavedPair.h"
#include "PeakMemory.h"
#include "SignedInDevice.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

using Bench::SignedInDevice;

// The signed-in device, the checklist body the service sent (curl sends the same) and the
// folder's removal at the end.
struct Fixture {
    SignedInDevice device;
    std::string checklistBody;
    bool ready = false;

    bool SetUp() {
        char name[] = "/tmp/varnek-bench-service-XXXXXX";
        if (::mkdtemp(name) == nullptr || !Sim::Device::Create(name)) return false;
        ready = device.SetUp(name);
        return ready;
    }

    ~Fixture() {
        device.servers.Stop();
        Sim::Device::SetCurrentAppId("");
        std::error_code ec;
        if (!device.root.empty()) std::filesystem::remove_all(device.root, ec);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    static const bool once = fixture.SetUp();
    (void)once;
    return fixture;
}

// One token request through the service; true when it answered with the stored token after
// exactly one checklist request.
// seconds receives the time from the send to the answer.
bool ServiceTokenRequest(Fixture& f, const HashMap& extra, double& seconds) {
    // The previous run must have ended (untimed): every request starts a new service process.
    while (Sim::IsAppRunning(SignedInDevice::kServiceAppId)) ::usleep(200);
    f.device.servers.ClearRequests();
    Bench::CallerAnswer answer;
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(SignedInDevice::kServiceAppId, OPERATION_VIEW));
    if (!control) return false;
    const auto start = std::chrono::steady_clock::now();
    if (control->Start(nullptr, nullptr, &extra, &answer) != E_SUCCESS) return false;
    Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, 30000);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto requests = f.device.servers.Requests();
    if (!answer.succeeded || answer.Get("accessToken") != f.device.accessToken || requests.size() != 1) return false;
    if (f.checklistBody.empty()) f.checklistBody = requests[0].body;
    return true;
}

// The curl command making the checklist request the service made; seconds receives the time
// from its start to its end.
bool CurlChecklist(Fixture& f, double& seconds) {
    const std::string url = f.device.servers.BaseUrl() + "/profile/user/user/requestTncMandatory";
    const std::string out = f.device.root + "/curl-reply.xml";
    const std::string auth = std::string(SignedInDevice::kClientId) + ":" + SignedInDevice::kClientSecret;
    std::vector<std::string> args = {"curl",
                                     "-s",
                                     "-f",
                                     "--cacert",
                                     f.device.root + "/ca/ca.pem",
                                     "-u",
                                     auth,
                                     "-H",
                                     "Content-Type: text/xml",
                                     "-H",
                                     "x-osp-appId: q7rm21vx9k",
                                     "--data-binary",
                                     f.checklistBody,
                                     "-o",
                                     out,
                                     url};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ServiceTokenRoad(benchmark::State& state) {
    Fixture& f = TheFixture();
    HashMap extra(SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(SignedInDevice::kClientId));
    extra.Add(new String(L"client_secret"), new String(SignedInDevice::kClientSecret));
    // The first request records the checklist body that curl sends.
    double service = 0, curl = 0;
    if (!f.ready || !ServiceTokenRequest(f, extra, service) || f.checklistBody.empty()) {
        state.SkipWithError("fixture");
        return;
    }
    VarnekBench::InterleavedPair pair;
    bool serviceFirst = true;
    for (auto _ : state) {
        const bool ok = serviceFirst ? ServiceTokenRequest(f, extra, service) && CurlChecklist(f, curl)
                                     : CurlChecklist(f, curl) && ServiceTokenRequest(f, extra, service);
        if (!ok) {
            state.SkipWithError("unexpected answer");
            break;
        }
        pair.Add(service, curl);
        serviceFirst = !serviceFirst;
    }
    pair.Report(state, "service_ms", "curl_ms", 1.3, 1e3);
}
BENCHMARK(BM_ServiceTokenRoad)->Unit(benchmark::kMillisecond)->Iterations(150);

// The calling app's token request; true when it answered with the stored token. seconds
// receives the time from the send to the answer.
bool CallerTokenRequest(const HashMap& extra, double& seconds) {
    Bench::CallerAnswer answer;
    Sim::Device::SetCurrentAppId(SignedInDevice::kCallerAppId);
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(SignedInDevice::kServiceAppId, OPERATION_VIEW));
    if (!control) return false;
    const auto start = std::chrono::steady_clock::now();
    if (control->Start(nullptr, nullptr, &extra, &answer) != E_SUCCESS) return false;
    Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, 120000);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return answer.succeeded && answer.Get("accessToken") == TheFixture().device.accessToken;
}

// n token requests of this process as an unnamed caller, none waiting for its answer; true when
// the service took every one (each is acknowledged before the next is sent).
bool Flood(const HashMap& extra, int n) {
    Sim::Device::SetCurrentAppId("");
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(SignedInDevice::kServiceAppId, OPERATION_VIEW));
    bool ok = control != nullptr;
    for (int i = 0; ok && i < n; ++i) ok = control->Start(nullptr, nullptr, &extra, nullptr) == E_SUCCESS;
    Sim::Device::SetCurrentAppId(SignedInDevice::kCallerAppId);
    return ok;
}

void BM_ServiceTokenBehindOneCallersFlood(benchmark::State& state) {
    Fixture& f = TheFixture();
    const int n = static_cast<int>(state.range(0));
    HashMap extra(SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(SignedInDevice::kClientId));
    extra.Add(new String(L"client_secret"), new String(SignedInDevice::kClientSecret));
    if (!f.ready) {
        state.SkipWithError("fixture");
        return;
    }
    VarnekBench::InterleavedPair pair;
    bool behindFirst = true;
    for (auto _ : state) {
        double behind = 0, alone = 0;
        auto runBehind = [&] {
            // Untimed: the service has ended, then the flood is sent.
            while (Sim::IsAppRunning(SignedInDevice::kServiceAppId)) ::usleep(200);
            f.device.servers.ClearRequests();
            return Flood(extra, n) && CallerTokenRequest(extra, behind);
        };
        auto runAlone = [&] {
            while (Sim::IsAppRunning(SignedInDevice::kServiceAppId)) ::usleep(200);
            f.device.servers.ClearRequests();
            if (!Flood(extra, 2)) return false;
            // Untimed: until the second one's checklist has gone to the servers.
            while (f.device.servers.Requests().size() < 2) ::usleep(100);
            return CallerTokenRequest(extra, alone);
        };
        const bool ok = behindFirst ? runBehind() && runAlone() : runAlone() && runBehind();
        if (!ok) {
            state.SkipWithError("unexpected answer");
            break;
        }
        pair.Add(behind, alone);
        behindFirst = !behindFirst;
    }
    state.counters["waiting_sent"] = n;
    pair.Report(state, "behind_ms", "alone_ms", 3.0, 1e3);
}
BENCHMARK(BM_ServiceTokenBehindOneCallersFlood)->Arg(3000)->Arg(15000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The app wire by hand, for the children (system calls only): a frame's 4-byte big-endian
// length, then its JSON text.
std::string FrameBytes(const nlohmann::json& frame) {
    const std::string body = frame.dump();
    const auto n = static_cast<std::uint32_t>(body.size());
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)} +
           body;
}

// One request of a child on a new connection, until its acknowledgement (a closed connection
// is tried once more, as the platform's callers do). System calls only.
bool SendAcknowledged(const sockaddr_un& address, const std::string& frame) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        timeval timeout{30, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // The provider frame the service writes as it accepts comes first, then the request goes
        // out, then the answer comes.
        unsigned char head[4];
        char proof[4096];
        auto providerFrameRead = [&] {
            if (::recv(fd, head, 4, MSG_WAITALL) != 4) return false;
            const std::size_t n = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
            return n <= sizeof proof && ::recv(fd, proof, n, MSG_WAITALL) == static_cast<ssize_t>(n);
        };
        // A caller writes nothing before it.
        const bool acked = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                           providerFrameRead() &&
                           ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size()) &&
                           ::recv(fd, head, 4, MSG_WAITALL) == 4;
        ::close(fd);
        if (acked) return true;
    }
    return false;
}

// processes children, each sending requests token requests as an unnamed caller; true when
// every one was acknowledged.
bool FloodFromProcesses(int processes, int requests) {
    const std::string path = TheFixture().device.root + "/run/" + SignedInDevice::kServiceAppId + ".sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    const std::string frame = FrameBytes(
        {{"kind", "request"},
         {"caller", ""},
         {"operation", "http://tizen.org/appcontrol/operation/view"},
         {"extra", {{"client_id", SignedInDevice::kClientId}, {"client_secret", SignedInDevice::kClientSecret}}},
         {"listener", false}});
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = ::fork();
        if (child < 0) break;
        if (child == 0) {
            for (int r = 0; r < requests; ++r)
                if (!SendAcknowledged(address, frame)) ::_exit(1);
            ::_exit(0);
        }
        children.push_back(child);
    }
    bool ok = static_cast<int>(children.size()) == processes;
    for (pid_t child : children) {
        int status = 0;
        ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}

// The service's process: the peer of a connection to its socket (-1 when it does not run).
pid_t ServicePid() {
    const std::string path = TheFixture().device.root + "/run/" + SignedInDevice::kServiceAppId + ".sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        cred.pid = -1;
    ::close(fd);
    return cred.pid;
}

void BM_ServiceTokenBehindManyProcesses(benchmark::State& state) {
    Fixture& f = TheFixture();
    const int processes = static_cast<int>(state.range(0));
    const int requests = static_cast<int>(state.range(1));
    HashMap extra(SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(SignedInDevice::kClientId));
    extra.Add(new String(L"client_secret"), new String(SignedInDevice::kClientSecret));
    if (!f.ready) {
        state.SkipWithError("fixture");
        return;
    }
    VarnekBench::InterleavedPair pair;
    std::vector<double> peaks;
    bool behindFirst = true;
    pid_t last = -1;  // the service of the last run, which serves what waits after its socket has gone
    auto waitEnded = [&last] {
        while (Sim::IsAppRunning(SignedInDevice::kServiceAppId) || (last > 0 && ::kill(last, 0) == 0)) ::usleep(200);
    };
    for (auto _ : state) {
        double behind = 0, alone = 0;
        auto runBehind = [&] {
            // Untimed: the service has ended; it serves a first request whose checklist waits
            // until every process has sent its requests.
            waitEnded();
            f.device.servers.ClearRequests();
            f.device.servers.ClearFailures();  // a new generation of rules: the last release is not this hold's
            Servers::FailureRule hold;
            hold.kind = "checklist";
            hold.delayMs = 600000;
            hold.times = 1;
            f.device.servers.AddFailure(hold);
            if (!Flood(extra, 1)) return false;
            while (f.device.servers.Requests().empty()) ::usleep(100);
            const pid_t service = last = ServicePid();
            const bool flooded = FloodFromProcesses(processes, requests);
            f.device.servers.ReleaseDelayed();
            if (!flooded || service <= 0) {
                std::fprintf(stderr, "behind: %s\n",
                             flooded ? "the service did not run" : "a process's request failed");
                return false;
            }
            const bool answered = CallerTokenRequest(extra, behind);
            if (!answered) std::fprintf(stderr, "behind: the calling app's request failed\n");
            peaks.push_back(Sim::PeakMemoryMb(service));
            return answered;
        };
        auto runAlone = [&] {
            waitEnded();
            f.device.servers.ClearRequests();
            if (!Flood(extra, 2)) return false;
            last = ServicePid();
            // Untimed: until the second one's checklist has gone to the servers.
            while (f.device.servers.Requests().size() < 2) ::usleep(100);
            return CallerTokenRequest(extra, alone);
        };
        const bool ok = behindFirst ? runBehind() && runAlone() : runAlone() && runBehind();
        if (!ok) {
            state.SkipWithError("unexpected answer");
            break;
        }
        pair.Add(behind, alone);
        behindFirst = !behindFirst;
    }
    state.counters["processes"] = processes;
    state.counters["requests_each"] = requests;
    double peak = 0;
    for (double p : peaks) peak = std::max(peak, p);
    pair.Report(state, "behind_ms", "alone_ms", 3.0, 1e3);
    VarnekBench::ReportPeakMemory(state, "service_peak_mb", "VarnekService behind the processes' requests", peak,
                                  VarnekBench::kPeakMemoryBudgetMb);
}
BENCHMARK(BM_ServiceTokenBehindManyProcesses)->Args({200, 20})->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
