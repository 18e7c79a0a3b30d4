// The HTTP client's cost against plain libcurl, on a local TLS server, each pair measured
// interleaved in one run (InterleavedPair.h):
//
//   BM_KeptConnection   one GET through HttpSession/HttpTransaction on the main loop (a new
//                       session and transaction per request, as the programs make them; the
//                       TLS connection kept by the client), against the same GET through one
//                       kept libcurl easy handle.                  budget: at most 1.15 x
//   BM_FreshProcess     a new process making its first request through the platform's client
//                       (varnek-bench-get: the device's CA bundle, a new TLS connection)
//                       and ending, against the curl command for the same request.
//                                                                  budget: at most 1.3 x
//
// The server is a bare cpp-httplib TLS server with the test certificates of the local
// account servers, so that only the clients' own cost is compared.
#include "BodyCounter.h"
#include "InterleavedPair.h"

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

const std::string kPath = "/contents/legal/bench.txt";

// One GET as the programs make it: a new session and transaction.
bool StandInGet(const std::string& url) {
    Bench::BodyCounter listener;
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
        // Connections stay open for the whole run: the kept-connection case measures requests
        // on a kept connection only.
        server->set_keep_alive_max_count(1000000);
        server->set_keep_alive_timeout(60);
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

void BM_KeptConnection(benchmark::State& state) {
    const std::string url = F().url;
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_CAINFO, F().caFile.c_str());
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Both open their connection first.
    if (!StandInGet(url) || curl_easy_perform(e) != CURLE_OK) state.SkipWithError("request failed");
    VarnekBench::InterleavedPair pair;
    for (auto _ : state) {
        if (!pair.Run([&url] { return StandInGet(url); }, [e] { return curl_easy_perform(e) == CURLE_OK; })) {
            state.SkipWithError("request failed");
            break;
        }
    }
    curl_easy_cleanup(e);
    pair.Report(state, "stand_in_us", "curl_us", 1.15, 1e6);
}
BENCHMARK(BM_KeptConnection)->Unit(benchmark::kMicrosecond)->Iterations(10000);

// Starts args as a process and waits for its end; true when it exits with 0.
bool RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // The server answers on this process's threads meanwhile.
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_FreshProcess(benchmark::State& state) {
    const std::vector<std::string> standIn = {VARNEK_BINARY_DIR "/bench/varnek-bench-get", F().url};
    const std::vector<std::string> curl = {"curl",     "-s", "-f",        "--http1.1", "--cacert",
                                           F().caFile, "-o", "/dev/null", F().url};
    VarnekBench::InterleavedPair pair;
    for (auto _ : state) {
        if (!pair.Run([&] { return RunProcess(standIn); }, [&] { return RunProcess(curl); })) {
            state.SkipWithError("a process failed");
            break;
        }
    }
    pair.Report(state, "stand_in_ms", "curl_ms", 1.3, 1e3);
}
BENCHMARK(BM_FreshProcess)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
