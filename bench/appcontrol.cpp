// AppControl round trips between processes, with varnek-testapp as the provider:
//   cold:    the provider does not run: start it, deliver, answer (it ends after answering);
//   running: the provider runs: deliver and answer.
// Baselines: starting a trivial executable (fork, exec /bin/true, wait) and one frame
// round trip over a Unix socket pair. Budgets: cold within 3x (trivial start + socket
// round trip); running under 1 ms. A run over budget is marked as an error.
#include "BenchPaths.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

constexpr const char* kCaller = "varnek.bench.Caller";
constexpr const char* kProvider = "varnek.bench.Provider";

// Filled by the two baseline benchmarks and read by the cold-start budget, so these must run
// first; if they are filtered out, both stay 0 and the cold budget becomes 0 us.
double gTrivialStartUs = 0, gSocketRoundTripUs = 0;

// The bench programs live in <build>/bench/, the test app in <build>/tools/testapps/.
std::string TestApp() { return Bench::BuildDir() + "/tools/testapps/varnek-testapp"; }

// Sets up a fresh simulated device for one benchmark, with the caller as the current app and both
// apps registered; an empty root means setup failed.
class Device {
public:
    Device() {
        char name[] = "/tmp/varnek-bench-XXXXXX";
        // mkdtemp fills in the XXXXXX in place; if it or Create fails, root stays empty and the
        // benchmarks skip.
        if (!::mkdtemp(name) || !Sim::Device::Create(name)) return;
        root = name;
        Sim::Device::SetRoot(root);
        Sim::Device::SetCurrentAppId(kCaller);
        // Only the provider lists an operation (OPERATION_MAIN), which is what
        // FindAppControlN(kProvider, OPERATION_MAIN) looks up.
        std::ofstream(root + "/packages.ini")
            << "[" << kCaller << "]\npackage_id=vbench\nexecutable=" << Bench::SelfExecutable() << "\n"
            << "[" << kProvider << "]\npackage_id=vbench\nexecutable=" << TestApp()
            << "\noperations=" << OPERATION_MAIN_UTF8 << "\n";
    }
    // Stops the app endpoint before the folder it may use is removed.
    ~Device() {
        Sim::StopAppEndpoint();
        if (!root.empty()) std::filesystem::remove_all(root);
    }
    std::string root;
};

// Counts the answers received and keeps the latest result; last starts as FAILED, so a missing
// answer never reads as success.
class Waiter : public IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const AppId&, const String&, AppCtrlResult code, const IMap*) override {
        last = code;
        ++count;
    }
    int count = 0;
    AppCtrlResult last = APP_CTRL_RESULT_FAILED;
};

// One request with {"action": action}; true when it was answered with SUCCEEDED.
bool RoundTrip(Waiter& waiter, const char* action) {
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kProvider, OPERATION_MAIN));
    std::unique_ptr<HashMap> extra(new HashMap(SingleObjectDeleter));
    extra->Construct();
    extra->Add(new String(L"action"), new String(action));
    // The waiter is reused across calls, so the count is compared with its value from before this
    // request rather than with zero.
    const int before = waiter.count;
    if (!control || control->Start(nullptr, nullptr, extra.get(), &waiter) != E_SUCCESS) return false;
    // Succeeds only if a new answer arrives within the RunUntil limit and that answer is
    // SUCCEEDED.
    return Sim::EventLoop::Main().RunUntil([&] { return waiter.count > before; }, 20000) &&
           waiter.last == APP_CTRL_RESULT_SUCCEEDED;
}

// Marks the run as an error when the mean exceeds the budget: for example, a mean of 1200 us
// against 1000 us fails.
void Report(benchmark::State& state, double meanUs, double budgetUs) {
    state.counters["mean_us"] = meanUs;
    state.counters["budget_us"] = budgetUs;
    if (meanUs > budgetUs) {
        const std::string message =
            "over budget: mean " + std::to_string(meanUs) + " us > " + std::to_string(budgetUs) + " us";
        state.SkipWithError(message.c_str());
    }
}

double MeanUs(std::chrono::nanoseconds total, benchmark::IterationCount n) {
    // Gives 0 for no iterations; otherwise 50 iterations totalling 5 ms give 100 us.
    return n == 0 ? 0 : std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(n);
}

void BM_StartTrivialExecutable(benchmark::State& state) {
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The child runs /bin/true and exits with 127 if exec fails; the parent waits for it, so
        // each timing covers fork, exec and exit.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/true", "true", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        total += std::chrono::steady_clock::now() - t0;
    }
    gTrivialStartUs = MeanUs(total, state.iterations());
    state.counters["mean_us"] = gTrivialStartUs;
}

void BM_SocketRoundTrip(benchmark::State& state) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    // A 256-byte frame is written one way and echoed back, which makes one round trip per
    // iteration.
    char frame[256] = {0};
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bool ok = ::write(fds[0], frame, sizeof frame) == sizeof frame && ::read(fds[1], frame, sizeof frame) > 0 &&
                  ::write(fds[1], frame, sizeof frame) == sizeof frame && ::read(fds[0], frame, sizeof frame) > 0;
        total += std::chrono::steady_clock::now() - t0;
        if (!ok) state.SkipWithError("socket round trip failed");
    }
    ::close(fds[0]);
    ::close(fds[1]);
    gSocketRoundTripUs = MeanUs(total, state.iterations());
    state.counters["mean_us"] = gSocketRoundTripUs;
}

void BM_AppControlToAppNotRunning(benchmark::State& state) {
    // Each benchmark gets its own temporary device, which is removed when the benchmark ends.
    Device device;
    if (device.root.empty() || ::access(TestApp().c_str(), X_OK) != 0) {
        state.SkipWithError("no device or no varnek-testapp");
        return;
    }
    Waiter waiter;
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // "answer_exit" has the provider end after answering, so the next iteration starts it cold
        // again.
        const bool ok = RoundTrip(waiter, "answer_exit");
        total += std::chrono::steady_clock::now() - t0;
        if (!ok) {
            state.SkipWithError("no answer");
            break;
        }
        // Not timed: the provider ends before the next cold start.
        for (int i = 0; i < 500 && Sim::IsAppRunning(kProvider); ++i) Sim::EventLoop::Main().RunFor(1);
    }
    // For example, a trivial start of 800 us and a socket round trip of 20 us give a budget of 3 ×
    // 820 = 2460 us.
    Report(state, MeanUs(total, state.iterations()), 3.0 * (gTrivialStartUs + gSocketRoundTripUs));
}

void BM_AppControlToRunningApp(benchmark::State& state) {
    Device device;
    Waiter waiter;
    // This first untimed round trip starts the provider, so every timed iteration reaches a
    // running app.
    if (device.root.empty() || !RoundTrip(waiter, "answer")) {  // starts the provider, not timed
        state.SkipWithError("no device or the provider did not start");
        return;
    }
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = RoundTrip(waiter, "answer");
        total += std::chrono::steady_clock::now() - t0;
        if (!ok) {
            state.SkipWithError("no answer");
            break;
        }
    }
    // Makes the provider end before the device folder is removed.
    RoundTrip(waiter, "answer_exit");
    Report(state, MeanUs(total, state.iterations()), 1000.0);
}

}  // namespace

// Registration order is run order, so both baselines are measured before the cold case reads them.
BENCHMARK(BM_StartTrivialExecutable)->Iterations(50);
BENCHMARK(BM_SocketRoundTrip)->Iterations(2000);
BENCHMARK(BM_AppControlToAppNotRunning)->Iterations(20);
BENCHMARK(BM_AppControlToRunningApp)->Iterations(500);
