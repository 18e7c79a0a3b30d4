// The start of the UI program Varnek, from outside, as far as a first scene's form on
// screen (the UI driver's screen dump names the scene and its form):
//   view request:        another application's view request with its client pair
//                        (first scene: the sign-in screen);
//   opened notification: the user opens a terms notification (first scene: the terms
//                        screen).
// A scene whose screen is not built into the program yet is reported as an error.
// Baseline, measured interleaved with each start in one run (InterleavedPair.h): the
// AppControl round trip to a trivial program that is not running (varnek-testapp: start,
// deliver, answer, end). Budget: 3x the baseline.
// Each start is a new process; the program is ended (by its pid) between runs.
//   view request behind a flood: Varnek runs (another caller's sign-in screen); one process
//                        has sent it 3,000 whole view requests, each on a connection it
//                        closed at once; then another application's view request (first
//                        scene: the sign-up choice), timed from its sending to its screen.
//                        Baseline: the same request to the running program alone, the two
//                        interleaved. Budget: 3x, and Varnek's peak memory (VmHWM) at most
//                        64 MiB.
#include "BenchPaths.h"
#include "CVKFormFactory.h"
#include "CVKNotificationLaunchData.h"
#include "CVKRegistryAccess.h"
#include "InterleavedPair.h"
#include "PeakMemory.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

constexpr const char* kCaller = "varnek.bench.Caller";
constexpr const char* kProvider = "varnek.bench.Provider";
constexpr const char* kVarnek = "q7rm21vx9k.Varnek";

std::string TestApp() { return Bench::BuildDir() + "/tools/testapps/varnek-testapp"; }
std::string Varnek() { return Bench::BuildDir() + "/app/Varnek"; }

class Device {
public:
    Device() {
        char name[] = "/tmp/varnek-bench-XXXXXX";
        if (!::mkdtemp(name) || !Sim::Device::Create(name)) return;
        root = name;
        Sim::Device::SetRoot(root);
        Sim::Device::SetCurrentAppId(kCaller);
        const std::string res = std::string(VARNEK_SOURCE_DIR) + "/res";
        std::filesystem::copy(res, root + "/opt/apps/q7rm21vx9k/res",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::ofstream(root + "/packages.ini")
            << "[" << kCaller << "]\npackage_id=vbench\nexecutable=" << Bench::SelfExecutable() << "\n"
            << "[" << kProvider << "]\npackage_id=vbench\nexecutable=" << TestApp()
            << "\noperations=" << OPERATION_MAIN_UTF8 << "\n"
            << "[" << kVarnek << "]\npackage_id=q7rm21vx9k\nexecutable=" << Varnek()
            << "\noperations=" << OPERATION_MAIN_UTF8 << ";" << OPERATION_VIEW_UTF8 << "\n";
    }
    ~Device() {
        Sim::StopAppEndpoint();
        if (!root.empty()) std::filesystem::remove_all(root);
    }
    std::string root;
};

class Waiter : public IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const AppId&, const String&, AppCtrlResult code, const IMap*) override {
        last = code;
        ++count;
    }
    int count = 0;
    AppCtrlResult last = APP_CTRL_RESULT_FAILED;
};

std::unique_ptr<HashMap> Map(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> items) {
    std::unique_ptr<HashMap> map(new HashMap(SingleObjectDeleter));
    map->Construct();
    for (const auto& item : items) map->Add(new String(item.first), new String(item.second));
    return map;
}

// One request to Varnek's UI driver; null when it cannot be reached yet.
nlohmann::json Driver(const nlohmann::json& request) {
    nlohmann::json answer;
    std::string error;
    return Sim::UiDriver::Request(kVarnek, request, answer, error) ? answer : nlohmann::json();
}

// Polls the screen until scene shows with its form (true), or the program ended.
bool WaitFirstScene(const std::string& scene) {
    for (int i = 0; i < 20000; ++i) {
        const nlohmann::json answer = Driver({{"cmd", "screen"}});
        if (answer.is_object() && answer.value("ok", false)) {
            const nlohmann::json& screen = answer["screen"];
            if (screen.value("scene", "") == scene && screen.contains("form") && screen["form"].is_object())
                return true;
        }
        if (i > 100 && !Sim::IsAppRunning(kVarnek)) return false;
        ::usleep(200);
    }
    return false;
}

// Ends the running program by its pid and waits until it is gone.
void EndVarnek() {
    const nlohmann::json ping = Driver({{"cmd", "ping"}});
    if (ping.is_object() && ping.contains("pid")) ::kill(ping["pid"].get<int>(), SIGKILL);
    for (int i = 0; i < 2000 && Sim::IsAppRunning(kVarnek); ++i) Sim::EventLoop::Main().RunFor(1);
    ::waitpid(-1, nullptr, WNOHANG);
}

// One AppControl round trip to the trivial program, which is not running: start, deliver,
// answer; then (untimed) until it has ended.
bool TrivialRoundTrip(Waiter& waiter, double& seconds) {
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kProvider, OPERATION_MAIN));
    std::unique_ptr<HashMap> extra = Map({{L"action", L"answer_exit"}});
    const int before = waiter.count;
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = control && control->Start(nullptr, nullptr, extra.get(), &waiter) == E_SUCCESS &&
                    Sim::EventLoop::Main().RunUntil([&] { return waiter.count > before; }, 20000);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (int i = 0; i < 500 && Sim::IsAppRunning(kProvider); ++i) Sim::EventLoop::Main().RunFor(1);
    return ok;
}

// start() asks for Varnek's start; the time runs until scene shows with its form. The
// program is then ended (untimed).
bool SceneStart(const std::function<bool()>& start, const std::string& scene, double& seconds) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = start() && WaitFirstScene(scene);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EndVarnek();
    return ok;
}

// Each iteration: Varnek's start to its first scene and the trivial program's round trip,
// the order alternating (InterleavedPair). Budget: 3 x the trivial round trip.
void MeasurePair(benchmark::State& state, const std::function<bool()>& prepare, const std::function<bool()>& start,
                 const std::string& scene) {
    Waiter waiter;
    VarnekBench::InterleavedPair pair;
    bool sceneFirst = true;
    for (auto _ : state) {
        if (!prepare()) {
            state.SkipWithError("the launch data could not be made");
            return;
        }
        double sceneSeconds = 0, trivialSeconds = 0;
        const bool ok = sceneFirst ? SceneStart(start, scene, sceneSeconds) && TrivialRoundTrip(waiter, trivialSeconds)
                                   : TrivialRoundTrip(waiter, trivialSeconds) && SceneStart(start, scene, sceneSeconds);
        if (!ok) {
            state.SkipWithError("the first scene did not show, or the trivial program did not answer");
            return;
        }
        pair.Add(sceneSeconds, trivialSeconds);
        sceneFirst = !sceneFirst;
    }
    pair.Report(state, "varnek_ms", "trivial_ms", 3.0, 1e3);
}

void BM_ViewRequestToFirstScene(benchmark::State& state) {
    if (!CVKFormFactory::HasForm(ID_FORM_SIGN_IN_FORM)) {
        state.SkipWithError("the sign-in screen (first scene of a view request) is not in the program yet");
        return;
    }
    Device device;
    std::unique_ptr<HashMap> extra = Map({{L"client_id", L"bench1"}, {L"client_secret", L"benchsecret1"}});
    // Outlives every request sent with it: the answer of a program ended by EndVarnek (a
    // failure, once the loop sees its connection close) may come while a later case runs.
    static Waiter answers;
    MeasurePair(
        state, [] { return true; },
        [&] {
            std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kVarnek, OPERATION_VIEW));
            return control && control->Start(nullptr, nullptr, extra.get(), &answers) == E_SUCCESS;
        },
        "ACCOUNTSCENE");
}

void BM_OpenedNotificationToFirstScene(benchmark::State& state) {
    Device device;
    // The terms notification is posted for a signed-in user, and opens the terms screen only
    // while that user is signed in: the registry's login id and the platform account.
    Sim::Device::SetCurrentAppId(kVarnek);
    int accountId = -1;
    if (CVKRegistryAccess::SetPlainValues(CVKRegistryAccess::DEVICE_PATH, L"UserInfo",
                                          {{L"loginId", L"bench@example.com"}}, "[bench] ") != E_SUCCESS ||
        Sim::AccountStore::Insert(Sim::kUiAppId, "bench@example.com", accountId) != E_SUCCESS) {
        state.SkipWithError("the signed-in state could not be written");
        return;
    }
    Sim::Device::SetCurrentAppId(kCaller);
    String launchData;
    MeasurePair(
        state,
        [&] {
            // Not timed: the notification's launch data, with a key of its own.
            Sim::Device::SetCurrentAppId(kVarnek);
            launchData = CVKNotificationLaunchData::Issue(CVKNotificationLaunchData::MARKER_NOTICASE2, L"noti_tnc",
                                                          L"bench1", L"benchsecret1", L"234");
            Sim::Device::SetCurrentAppId(kCaller);
            return !launchData.IsEmpty();
        },
        [&] {
            return Sim::LaunchApp(kVarnek, OPERATION_MAIN_UTF8, {{DATA_KEY_NOTIFICATION_UTF8, launchData.ToUtf8()}}) ==
                   E_SUCCESS;
        },
        "TNCSCENE");
}

// Varnek's pid (from its UI driver); -1 when it does not answer.
int VarnekPid() {
    const nlohmann::json ping = Driver({{"cmd", "ping"}});
    return ping.is_object() && ping.contains("pid") ? ping["pid"].get<int>() : -1;
}

// One process other than this one connects to Varnek count times, each time sending a whole
// view request and closing the connection at once; true once it has sent them all.
bool Flood(const std::string& root, int count) {
    const std::string body = nlohmann::json{{"kind", "request"},
                                            {"operation", OPERATION_VIEW_UTF8},
                                            {"listener", true},
                                            {"extra", {{"client_id", "flood1"}, {"client_secret", "floodsecret1"}}}}
                                 .dump();
    const std::uint32_t n = static_cast<std::uint32_t>(body.size());
    const std::string frame = std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                          static_cast<char>(n >> 8), static_cast<char>(n)} +
                              body;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = root + "/run/" + kVarnek + ".sock";
    if (path.size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {  // system calls only
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
            // The provider frame the program writes as it accepts comes first: a caller writes
            // nothing before it.
            unsigned char head[4];
            char proof[4096];
            if (::recv(fd, head, 4, MSG_WAITALL) != 4) ::_exit(4);
            const std::size_t n = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
            if (n > sizeof proof || ::recv(fd, proof, n, MSG_WAITALL) != static_cast<ssize_t>(n)) ::_exit(4);
            if (::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) ::_exit(3);
            ::close(fd);
        }
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each iteration, with Varnek running another caller's sign-in screen (untimed): another
// application's view request to its first scene, behind one process's flood of 3,000 whole
// requests whose callers have gone, and alone; the order alternating. Budget: 3 x alone.
void BM_ViewRequestBehindAFlood(benchmark::State& state) {
    constexpr int kFlood = 3000;
    Device device;
    std::unique_ptr<HashMap> first = Map({{L"client_id", L"bench1"}, {L"client_secret", L"benchsecret1"}});
    std::unique_ptr<HashMap> other = Map(
        {{L"client_id", L"bench2"}, {L"client_secret", L"benchsecret2"}, {L"service_category", L"from_applications"}});
    static Waiter answers;  // outlives every request sent with it (above)
    auto send = [](const HashMap* extra) {
        std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kVarnek, OPERATION_VIEW));
        return control && control->Start(nullptr, nullptr, extra, &answers) == E_SUCCESS;
    };
    double peakMb = 0;
    auto sample = [&](bool flood, double& seconds) {
        bool ok = send(first.get()) && WaitFirstScene("ACCOUNTSCENE") && (!flood || Flood(device.root, kFlood));
        const auto t0 = std::chrono::steady_clock::now();
        ok = ok && send(other.get()) && WaitFirstScene("SIGNINUPSCENE");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (flood) peakMb = std::max(peakMb, Sim::PeakMemoryMb(VarnekPid()));
        EndVarnek();
        return ok;
    };
    VarnekBench::InterleavedPair pair;
    bool floodFirst = true;
    for (auto _ : state) {
        double floodSeconds = 0, aloneSeconds = 0;
        const bool ok = floodFirst ? sample(true, floodSeconds) && sample(false, aloneSeconds)
                                   : sample(false, aloneSeconds) && sample(true, floodSeconds);
        if (!ok) {
            state.SkipWithError("a first scene did not show, or the flood could not be sent");
            return;
        }
        pair.Add(floodSeconds, aloneSeconds);
        floodFirst = !floodFirst;
    }
    pair.Report(state, "behind_flood_ms", "alone_ms", 3.0, 1e3);
    VarnekBench::ReportPeakMemory(state, "varnek_peak_mb", "Varnek behind the flood", peakMb,
                                  VarnekBench::kPeakMemoryBudgetMb);
}

}  // namespace

BENCHMARK(BM_ViewRequestToFirstScene)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenedNotificationToFirstScene)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRequestBehindAFlood)->Iterations(12)->Unit(benchmark::kMillisecond);
