// The HTTP client's cost against plain libcurl, on the local account servers over TLS.
//
//   BM_StandIn_ReusedConnection   one GET through HttpSession/HttpTransaction on the main
//                                 loop, the TLS connection kept from the previous request
//   BM_Curl_ReusedConnection      the same GET through one libcurl easy handle
//                                 budget: stand-in <= 1.5 x curl
//   BM_StandIn_FreshProcess       a new process that makes the first request (CA bundle
//                                 of the device, new TLS connection) and exits
//   BM_CurlCommand_FreshProcess   the curl command for the same request
//                                 budget: stand-in < 2 x curl
// The fresh-process cases use manual time (wall clock of the child process).
//
// The server is a bare cpp-httplib TLS server with the test certificates of the
// local account servers, so that only the client's own cost is compared.
// Each curl case checks its budget against the stand-in case run just before it
// and marks a run over budget as an error.
#include <TestCertificates.h>
#include <httplib.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Tizen/Net/Http.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace Tizen::Base;
using namespace Tizen::Net::Http;

namespace {

const char* const kChildEnv = "VARNEK_BENCH_HTTP_URL";
const std::string kPath = "/contents/legal/bench.txt";

class Listener : public IHttpTransactionEventListener {
public:
    bool ended = false;
    bool ok = false;
    std::size_t bytes = 0;
    void OnTransactionReadyToRead(HttpSession&, HttpTransaction& tx, int) override {
        std::unique_ptr<ByteBuffer> p(tx.GetResponse()->ReadBodyN());
        if (p) bytes += static_cast<std::size_t>(p->GetRemaining());
    }
    void OnTransactionAborted(HttpSession&, HttpTransaction&, result) override { ended = true; }
    void OnTransactionReadyToWrite(HttpSession&, HttpTransaction&, int) override {}
    void OnTransactionHeaderCompleted(HttpSession&, HttpTransaction&, int, bool) override {}
    void OnTransactionCompleted(HttpSession&, HttpTransaction& tx) override {
        ok = tx.GetResponse() != nullptr && tx.GetResponse()->GetHttpStatusCode() == 200;
        ended = true;
    }
    void OnTransactionCertVerificationRequiredN(HttpSession&, HttpTransaction&, String* p) override { delete p; }
};

// One GET as the programs make it: a new session and transaction.
bool StandInGet(const std::string& url) {
    Listener listener;
    HttpSession session;
    std::string host = url.substr(0, url.find('/', 8));
    if (session.Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(host.c_str()), nullptr,
                          NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC) != E_SUCCESS) {
        return false;
    }
    HttpTransaction* tx = session.OpenTransactionN();
    tx->SetTimeout(30);
    tx->AddHttpTransactionListener(listener);
    tx->GetRequest()->SetUri(String(url.c_str()));
    tx->GetRequest()->SetMethod(NET_HTTP_METHOD_GET);
    if (tx->Submit() != E_SUCCESS) return false;
    Sim::EventLoop::Main().RunUntil([&listener] { return listener.ended; }, 30000);
    return listener.ok && listener.bytes > 0;
}

// The child mode: a fresh process that makes one request and exits.
struct ChildMode {
    ChildMode() {
        const char* url = std::getenv(kChildEnv);
        if (url != nullptr) std::_Exit(StandInGet(url) ? 0 : 1);
    }
} childMode;

struct Fixture {
    std::string dir;
    std::string caFile;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::string url;

    Fixture() {
        dir = std::filesystem::temp_directory_path().string() + "/varnek-bench-http-" + std::to_string(::getpid());
        std::string error;
        if (!Sim::Device::Create(dir) || !Servers::TestCertificates::Make(dir + "/ca", error)) std::abort();
        caFile = dir + "/ca/ca.pem";
        Sim::Device::SetRoot(dir);
        ::setenv("VARNEK_DEVICE", dir.c_str(), 1);
        server.reset(new httplib::SSLServer((dir + "/ca/server.pem").c_str(), (dir + "/ca/server.key").c_str()));
        server->set_tcp_nodelay(true);
        server->Get(kPath, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2048, 'x'), "text/plain");
        });
        int port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) std::abort();
        thread = std::thread([this] { server->listen_after_bind(); });
        url = "https://localhost:" + std::to_string(port) + kPath;
    }
    ~Fixture() {
        server->stop();
        thread.join();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& F() {
    static Fixture fixture;
    return fixture;
}

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// Mean seconds per request of the stand-in cases, for the budget checks.
double gStandInReusedSeconds = 0;
double gStandInFreshSeconds = 0;

void CheckBudget(benchmark::State& state, double standIn, double plain, double budgetRatio) {
    if (standIn <= 0 || plain <= 0) {
        state.SkipWithError("run the stand-in case first");
        return;
    }
    double ratio = standIn / plain;
    state.counters["stand_in_ratio"] = ratio;
    state.counters["budget_ratio"] = budgetRatio;
    if (ratio > budgetRatio) {
        std::string message = "over budget: stand-in " + std::to_string(ratio) + " x curl > " +
                              std::to_string(budgetRatio) + " x";
        state.SkipWithError(message.c_str());
    }
}

double Seconds(std::chrono::steady_clock::time_point start, benchmark::IterationCount n) {
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return n == 0 ? 0 : total / static_cast<double>(n);
}

void BM_StandIn_ReusedConnection(benchmark::State& state) {
    const std::string url = F().url;
    if (!StandInGet(url)) state.SkipWithError("request failed");   // opens the connection
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!StandInGet(url)) state.SkipWithError("request failed");
    }
    gStandInReusedSeconds = Seconds(start, state.iterations());
}
BENCHMARK(BM_StandIn_ReusedConnection)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Curl_ReusedConnection(benchmark::State& state) {
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, F().url.c_str());
    curl_easy_setopt(e, CURLOPT_CAINFO, F().caFile.c_str());
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_perform(e);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (curl_easy_perform(e) != CURLE_OK) state.SkipWithError("request failed");
    }
    double plain = Seconds(start, state.iterations());
    curl_easy_cleanup(e);
    CheckBudget(state, gStandInReusedSeconds, plain, 1.5);
}
BENCHMARK(BM_Curl_ReusedConnection)->Unit(benchmark::kMicrosecond)->Iterations(2000);

double RunChild(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    // The servers answer on this process's threads meanwhile.
    ::waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void BM_StandIn_FreshProcess(benchmark::State& state) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    double total = 0;
    for (auto _ : state) {
        double s = RunChild({self}, {std::string(kChildEnv) + "=" + F().url});
        if (s < 0) state.SkipWithError("child failed");
        state.SetIterationTime(s);
        total += s;
    }
    gStandInFreshSeconds = state.iterations() == 0 ? 0 : total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StandIn_FreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CurlCommand_FreshProcess(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        double s = RunChild({"curl", "-s", "-f", "--http1.1", "--cacert", F().caFile, "-o", "/dev/null", F().url}, {});
        if (s < 0) state.SkipWithError("curl failed");
        state.SetIterationTime(s);
        total += s;
    }
    double plain = state.iterations() == 0 ? 0 : total / static_cast<double>(state.iterations());
    CheckBudget(state, gStandInFreshSeconds, plain, 2.0);
}
BENCHMARK(BM_CurlCommand_FreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
