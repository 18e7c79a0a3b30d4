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
#include "BenchPaths.h"
#include "CallerAnswer.h"

#include <AccountServers.h>
#include <TestCertificates.h>
#include "CVKRegistryAccess.h"
#include "CVKSvcUtil.h"
#include "InterleavedPair.h"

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
        Install(kCallerAppId, Bench::SelfExecutable(), "");
        Sim::Device::SetCurrentAppId(kCallerAppId);

        Servers::UserRecord user;
        user.loginId = kLoginId;
        const std::string userId = servers.AddUser(user);
        Servers::DeviceRecord device;
        device.userId = userId;
        const std::string deviceId = servers.Store().RegisterDevice(device);
        servers.AddClient(kClientId, kClientSecret);
        accessToken = servers.Store().IssueAccessToken(userId, kClientId);
        // The signed-in state as the programs write it, through their own code: the UI
        // program's UserInfo section and the service's stored token of the client.
        const CVKRegistryAccess::Entries userInfo = {
            {L"loginId", String(kLoginId)},
            {L"userId", String(userId.c_str())},
            {L"userauth_token", String(servers.Store().IssueUserAuthToken(userId, deviceId).c_str())},
            {L"deviceID", String(deviceId.c_str())},
            {L"mobileCountryCode", L"234"}};
        if (CVKRegistryAccess::SetPlainValues(CVKRegistryAccess::DEVICE_PATH, L"UserInfo", userInfo, "[bench] ") !=
            E_SUCCESS) {
            return false;
        }
        if (CVKSvcUtil::CreateInstance() != E_SUCCESS ||
            CVKSvcUtil::GetInstance()->StoreCallerAccessToken(kClientId, kClientSecret, accessToken.c_str()) !=
                E_SUCCESS) {
            return false;
        }
        CVKSvcUtil::Destroy();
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

// One token request through the service; true when it answered with the stored token after
// exactly one checklist request.
// seconds receives the time from the send to the answer.
bool ServiceTokenRequest(Fixture& f, const HashMap& extra, double& seconds) {
    // The previous run must have ended (untimed): every request starts a new service process.
    while (Sim::IsAppRunning(kServiceAppId)) ::usleep(200);
    f.servers.ClearRequests();
    Bench::CallerAnswer answer;
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kServiceAppId, OPERATION_VIEW));
    if (!control) return false;
    const auto start = std::chrono::steady_clock::now();
    if (control->Start(nullptr, nullptr, &extra, &answer) != E_SUCCESS) return false;
    Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, 30000);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto requests = f.servers.Requests();
    if (!answer.succeeded || answer.Get("accessToken") != f.accessToken || requests.size() != 1) return false;
    if (f.checklistBody.empty()) f.checklistBody = requests[0].body;
    return true;
}

// The curl command making the checklist request the service made; seconds receives the time
// from its start to its end.
bool CurlChecklist(Fixture& f, double& seconds) {
    const std::string url = f.servers.BaseUrl() + "/profile/user/user/requestTncMandatory";
    const std::string out = f.root + "/curl-reply.xml";
    const std::string auth = std::string(kClientId) + ":" + kClientSecret;
    std::vector<std::string> args = {"curl",
                                     "-s",
                                     "-f",
                                     "--cacert",
                                     f.root + "/ca/ca.pem",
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
    extra.Add(new String(L"client_id"), new String(kClientId));
    extra.Add(new String(L"client_secret"), new String(kClientSecret));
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

}  // namespace
