// The sign-in on the real screen, against the same server work done by libcurl, in one run:
//
//   BM_SignInTappedToCallersResult   another application has asked Varnek (a new process)
//                                    to sign the user in; address and password are typed on
//                                    the sign-in screen, at a person's pace (not timed). Timed: Sign in tapped
//                                    through the UI driver -> the form manager's requests to
//                                    the local account servers over TLS (terms checklist,
//                                    sign-in with the device) -> registry, platform account,
//                                    broadcast -> the caller has its result
//   BM_CurlSameRequests              the requests the servers received in the timed part of
//                                    the first case (method, target, header fields in order,
//                                    body bytes), sent again in the same order by a new libcurl
//                                    handle over one connection it keeps for all of them (made
//                                    in the timed part, as the program must make its own),
//                                    replies read in full
// Budget: the sign-in takes at most 2 x the libcurl requests. Both use manual time.
#include "BenchPaths.h"
#include "CallerAnswer.h"

#include <AccountServers.h>
#include <TestCertificates.h>

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

constexpr const char* kCaller = "bench.SignInCaller";
constexpr const char* kVarnek = "q7rm21vx9k.Varnek";
constexpr const char* kLogin = "bench.user@example.com";
constexpr const char* kPassword = "Bench-Pw123";

struct Fixture {
    std::string root;
    Servers::AccountServers servers;
    std::vector<Servers::RecordedRequest> recorded;  // the timed part of the sign-in
    double signInSeconds = 0;
    bool ready = false;

    bool SetUp() {
        char name[] = "/tmp/varnek-bench-signin-XXXXXX";
        if (::mkdtemp(name) == nullptr || !Sim::Device::Create(name)) return false;
        root = name;
        Sim::Device::SetRoot(root);
        for (const auto& fact : {std::make_pair("developer_mode", "true"), std::make_pair("sim_present", "true"),
                                 std::make_pair("mcc", "234"), std::make_pair("screen_width", "720")})
            Sim::Device::SetFact(fact.first, fact.second);
        std::string error;
        if (!Servers::TestCertificates::Make(root + "/ca", error) || servers.Start(root + "/ca") == 0) return false;
        const std::string base = servers.BaseUrl();
        std::filesystem::create_directories(root + "/opt/usr/media/Others");
        std::ofstream(root + "/opt/usr/media/Others/zud_service.prop")
            << "<prop><group><name>Varnek</name><host>auth:" << base << "</host><host>profile:" << base
            << "</host><host>account:" << base << "</host><host>license:" << base << "</host></group></prop>\n";
        std::filesystem::copy(std::string(VARNEK_SOURCE_DIR) + "/res", root + "/opt/apps/q7rm21vx9k/res",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::ofstream(root + "/packages.ini")
            << "[" << kCaller << "]\npackage_id=vbench\nexecutable=" << Bench::SelfExecutable() << "\n"
            << "[" << kVarnek << "]\npackage_id=q7rm21vx9k\nexecutable=" << Bench::BuildDir()
            << "/app/Varnek\noperations=" << OPERATION_MAIN_UTF8 << ";" << OPERATION_VIEW_UTF8 << "\n";
        Sim::Device::SetCurrentAppId(kCaller);
        Servers::UserRecord user;
        user.loginId = kLogin;
        user.password = kPassword;
        if (servers.AddUser(user).empty()) return false;
        ready = true;
        return true;
    }

    // Signed out again between runs: no registry file, no platform account.
    void SignOut() {
        std::error_code ec;
        std::filesystem::remove(Sim::Device::DataPath() + "JXRegistry.ini", ec);
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider(kVarnek, rows);
        for (const auto& row : rows) Sim::AccountStore::Remove(row.id, kVarnek);
    }

    ~Fixture() {
        servers.Stop();
        Sim::StopAppEndpoint();
        Sim::Device::SetCurrentAppId("");
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    static const bool once = fixture.SetUp();
    (void)once;
    return fixture;
}

bool Driver(const nlohmann::json& request, nlohmann::json* pAnswer = nullptr) {
    nlohmann::json answer;
    std::string error;
    const bool ok = Sim::UiDriver::Request(kVarnek, request, answer, error) && answer.value("ok", false);
    if (pAnswer != nullptr) *pAnswer = answer;
    return ok;
}

// Polls until the sign-in screen shows, typed into and idle.
bool ReadyToTap() {
    for (int i = 0; i < 20000; ++i) {
        nlohmann::json answer;
        if (Driver({{"cmd", "screen"}}, &answer) && answer["screen"].value("scene", "") == "ACCOUNTSCENE") {
            return Driver({{"cmd", "type"}, {"name", "emailAddressEditField"}, {"text", kLogin}, {"replace", true}}) &&
                   Driver({{"cmd", "type"}, {"name", "passwordEditField"}, {"text", kPassword}, {"replace", true}}) &&
                   Driver({{"cmd", "wait-idle"}});
        }
        ::usleep(500);
    }
    return false;
}

bool WaitEnded() {
    for (int i = 0; i < 10000 && Sim::IsAppRunning(kVarnek); ++i) Sim::EventLoop::Main().RunFor(1);
    return !Sim::IsAppRunning(kVarnek);
}

void BM_SignInTappedToCallersResult(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ready) {
        state.SkipWithError("fixture");
        return;
    }
    HashMap extra(SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(L"b3nchcl2"));
    extra.Add(new String(L"client_secret"), new String(L"0123456789ABCDEF0123456789ABCDEF"));
    double total = 0;
    for (auto _ : state) {
        // Not timed: signed out, Varnek started by the caller, the sign-in screen filled in.
        f.SignOut();
        Bench::CallerAnswer answer;
        std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kVarnek, OPERATION_VIEW));
        if (!control || control->Start(nullptr, nullptr, &extra, &answer) != E_SUCCESS || !ReadyToTap()) {
            state.SkipWithError("the sign-in screen did not come up");
            return;
        }
        f.servers.ClearRequests();
        // A person takes longer than this to type an address and a password: the program
        // uses that time as it would on a phone (it prepares its HTTP client beside the screen).
        ::usleep(300000);
        const auto start = std::chrono::steady_clock::now();
        const bool tapped = Driver({{"cmd", "tap"}, {"action", 204}});
        Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, 30000);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        total += std::chrono::duration<double>(end - start).count();
        if (!tapped || !answer.succeeded || answer.Get("resultCode") != "0" || !WaitEnded()) {
            state.SkipWithError("the sign-in did not succeed");
            return;
        }
        if (f.recorded.empty()) f.recorded = f.servers.Requests();
    }
    f.signInSeconds = state.iterations() == 0 ? 0 : total / static_cast<double>(state.iterations());
    state.counters["requests"] = static_cast<double>(f.recorded.size());
}
BENCHMARK(BM_SignInTappedToCallersResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_CurlSameRequests(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ready || f.recorded.empty()) {
        state.SkipWithError("run BM_SignInTappedToCallersResult first (it records the requests)");
        return;
    }
    const std::string ca = f.root + "/ca/ca.pem";
    // The header fields as the program sent them; libcurl adds Host and the body's length.
    std::vector<curl_slist*> headers;
    for (const auto& request : f.recorded) {
        curl_slist* list = curl_slist_append(nullptr, "Expect:");
        list = curl_slist_append(list, "Accept:");
        for (const auto& field : request.headers) {
            if (field.first == "Host" || field.first == "Content-Length") continue;
            list = curl_slist_append(list, (field.first + ": " + field.second).c_str());
        }
        headers.push_back(list);
    }
    // One road: a new handle, its one connection kept for every request in order.
    auto road = [&]() {
        CURL* curl = curl_easy_init();
        bool ok = curl != nullptr;
        for (std::size_t i = 0; ok && i < f.recorded.size(); ++i) {
            const Servers::RecordedRequest& request = f.recorded[i];
            curl_easy_setopt(curl, CURLOPT_URL, (f.servers.BaseUrl() + request.target).c_str());
            curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers[i]);
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
            long status = 0;
            ok = curl_easy_perform(curl) == CURLE_OK &&
                 curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
        }
        curl_easy_cleanup(curl);
        return ok;
    };
    bool ok = true;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ok = ok && road();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        total += std::chrono::duration<double>(end - start).count();
    }
    for (curl_slist* list : headers) curl_slist_free_all(list);
    if (!ok) {
        state.SkipWithError("the servers refused a replayed request");
        return;
    }
    const double curlSeconds = state.iterations() == 0 ? 0 : total / static_cast<double>(state.iterations());
    const double ratio = curlSeconds > 0 ? f.signInSeconds / curlSeconds : 0;
    state.counters["signin_ratio"] = ratio;
    state.counters["budget_ratio"] = 2.0;
    if (ratio > 2.0) {
        const std::string message = "over budget: sign-in " + std::to_string(ratio) + " x libcurl > 2 x";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_CurlSameRequests)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
