// The service's token request end to end, against the same work done by curl.
//
//   BM_ServiceTokenRequest   a calling app sends the token request; VarnekService starts
//                            (a new process), reads the signed-in state, makes its one
//                            terms-checklist request to the local account servers over TLS,
//                            answers with the stored access token and ends; the caller has
//                            the answer
//   BM_CurlChecklist         the curl command (a new process) making the same checklist
//                            request (same body, same credentials, same CA)
// Budget: the service takes at most 2 x the curl command. Both use manual time (wall clock
// from send to answer / from spawn to exit).
#include <AccountServers.h>
#include <TestCertificates.h>
#include "CVKClientSecretHash.h"
#include "CVKRegistryAccess.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Io/Registry.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

const char* const kServiceAppId = "q7rm21vx9k.VarnekService";
const char* const kCallerAppId = "bench.Caller";
const char* const kClientId = "b3nchcl1";
const char* const kClientSecret = "0123456789ABCDEF0123456789ABCDEF";
const char* const kLoginId = "bench@example.com";

struct Fixture {
    std::string root;
    Servers::AccountServers servers;
    std::string accessToken;
    std::string checklistBody;
    bool ready = false;

    void Install(const std::string& appId, const std::string& executable, const std::string& operations) {
        Tizen::Io::Registry packages;
        packages.Construct(String((root + "/packages.ini").c_str()), "a+");
        const String section(appId.c_str());
        packages.RemoveSection(section);
        packages.AddSection(section);
        packages.AddValue(section, L"package_id", String(appId.substr(0, appId.find('.')).c_str()));
        packages.AddValue(section, L"executable", String(executable.c_str()));
        packages.AddValue(section, L"version", L"1.0.0");
        packages.AddValue(section, L"install_time", L"2026-01-12T09:30:00Z");
        packages.AddValue(section, L"operations", String(operations.c_str()));
        packages.Flush();
    }

    bool SetUp() {
        char name[] = "/tmp/varnek-bench-service-XXXXXX";
        if (::mkdtemp(name) == nullptr) return false;
        root = name;
        if (!Sim::Device::Create(root)) return false;
        Sim::Device::SetRoot(root);
        Sim::Device::SetFact("developer_mode", "true");
        Sim::Device::SetFact("sim_present", "true");
        Sim::Device::SetFact("mcc", "234");
        std::string error;
        if (!Servers::TestCertificates::Make(root + "/ca", error)) return false;
        if (servers.Start(root + "/ca") == 0) return false;
        const std::string base = servers.BaseUrl();
        std::filesystem::create_directories(root + "/opt/usr/media/Others");
        std::ofstream(root + "/opt/usr/media/Others/zud_service.prop")
            << "<prop><group><name>Varnek</name><host>auth:" << base << "</host><host>profile:" << base
            << "</host><host>license:" << base << "</host></group></prop>\n";
        Install(kServiceAppId, VARNEK_BINARY_DIR "/service/VarnekService",
                std::string(OPERATION_VIEW_UTF8) + ";" + OPERATION_ACCOUNT_SIGNOUT_UTF8);
        std::error_code ec;
        Install(kCallerAppId, std::filesystem::read_symlink("/proc/self/exe", ec).string(), "");
        Sim::Device::SetCurrentAppId(kCallerAppId);

        Servers::UserRecord user;
        user.loginId = kLoginId;
        const std::string userId = servers.AddUser(user);
        Servers::DeviceRecord device;
        device.userId = userId;
        const std::string deviceId = servers.Store().RegisterDevice(device);
        servers.AddClient(kClientId, kClientSecret);
        accessToken = servers.Store().IssueAccessToken(userId, kClientId);
        // The signed-in state as the programs write it (encrypted where they encrypt).
        const String registry((Sim::Device::DataPath() + "JXRegistry.ini").c_str());
        const auto entry = [](const std::string& key, const std::string& value) {
            return std::make_pair(String(key.c_str()), String(value.c_str()));
        };
        const CVKRegistryAccess::Entries userInfo = {
            entry("loginId", kLoginId), entry("userId", userId),
            entry("userauth_token", servers.Store().IssueUserAuthToken(userId, deviceId)),
            entry("deviceID", deviceId), entry("mobileCountryCode", "234")};
        String salt, hash;
        CVKClientSecretHash::Make(kClientSecret, salt, hash);
        const CVKRegistryAccess::Entries client = {
            entry("access_token", accessToken),
            std::make_pair(String(CVKClientSecretHash::KEY_SALT), salt),
            std::make_pair(String(CVKClientSecretHash::KEY_HASH), hash)};
        if (CVKRegistryAccess::SetPlainValues(registry, L"UserInfo", userInfo, "[bench] ") != E_SUCCESS ||
            CVKRegistryAccess::SetPlainValues(registry, String(kClientId), client, "[bench] ") != E_SUCCESS) {
            return false;
        }
        int accountId = -1;
        Sim::AccountStore::Insert(Sim::kUiAppId, kLoginId, accountId);
        ready = true;
        return true;
    }

    ~Fixture() {
        servers.Stop();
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

class Answer : public IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const AppId&, const String&, AppCtrlResult code,
                                              const IMap* pExtraData) override {
        arrived = true;
        succeeded = code == APP_CTRL_RESULT_SUCCEEDED;
        const Object* p = pExtraData ? pExtraData->GetValue(String(L"accessToken")) : nullptr;
        token = p ? static_cast<const String*>(p)->ToUtf8() : std::string();
    }
    bool arrived = false;
    bool succeeded = false;
    std::string token;
};

// Mean seconds of the service case, for the budget check of the curl case.
double gServiceSeconds = 0;

void BM_ServiceTokenRequest(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ready) {
        state.SkipWithError("fixture");
        return;
    }
    HashMap extra(SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(kClientId));
    extra.Add(new String(L"client_secret"), new String(kClientSecret));
    double total = 0;
    for (auto _ : state) {
        // The previous run must have ended: every request starts a new service process.
        while (Sim::IsAppRunning(kServiceAppId)) ::usleep(1000);
        f.servers.ClearRequests();
        Answer answer;
        std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kServiceAppId, OPERATION_VIEW));
        const auto start = std::chrono::steady_clock::now();
        control->Start(nullptr, nullptr, &extra, &answer);
        Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, 30000);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        total += std::chrono::duration<double>(end - start).count();
        if (!answer.succeeded || answer.token != f.accessToken || f.servers.Requests().size() != 1) {
            state.SkipWithError("unexpected answer");
            return;
        }
        if (f.checklistBody.empty()) f.checklistBody = f.servers.Requests()[0].body;
    }
    gServiceSeconds = state.iterations() == 0 ? 0 : total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ServiceTokenRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(150);

void BM_CurlChecklist(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ready || f.checklistBody.empty()) {
        state.SkipWithError("run BM_ServiceTokenRequest first (it records the checklist body)");
        return;
    }
    const std::string url = f.servers.BaseUrl() + "/profile/user/user/requestTncMandatory";
    const std::string out = f.root + "/curl-reply.xml";
    const std::string auth = std::string(kClientId) + ":" + kClientSecret;
    std::vector<std::string> args = {"curl",          "-s",      "-f",       "--cacert", f.root + "/ca/ca.pem",
                                     "-u",            auth,      "-H",       "Content-Type: text/xml",
                                     "-H",            "x-osp-appId: q7rm21vx9k", "--data-binary", f.checklistBody,
                                     "-o",            out,       url};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("curl not found");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        total += std::chrono::duration<double>(end - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("curl failed");
            return;
        }
    }
    const double curlSeconds = state.iterations() == 0 ? 0 : total / static_cast<double>(state.iterations());
    const double ratio = curlSeconds > 0 ? gServiceSeconds / curlSeconds : 0;
    state.counters["service_ratio"] = ratio;
    state.counters["budget_ratio"] = 2.0;
    if (ratio > 2.0) {
        const std::string message = "over budget: service " + std::to_string(ratio) + " x curl > 2 x";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_CurlChecklist)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace
