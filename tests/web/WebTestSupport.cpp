#include "WebTestSupport.h"

#include <Sim/EventLoop.h>
#include <TestCertificates.h>

#include <cstdlib>
#include <filesystem>

using namespace Tizen::Base;
using namespace Tizen::Web::Controls;

namespace WebTest {

bool RecordingLoadListener::OnHttpAuthenticationRequestedN(const String& host, const String& realm,
                                                           const AuthenticationChallenge& challenge) {
    Add("auth:" + host.ToUtf8() + ":" + realm.ToUtf8());
    return onAuth ? onAuth(challenge) : false;
}

void RecordingLoadListener::OnLoadingErrorOccurred(LoadingErrorType error, const String& reason) {
    ++ends;
    Add("error:" + std::to_string(static_cast<int>(error)) + ":" + reason.ToUtf8());
}

void RecordingLoadListener::OnEstimatedProgress(int progress) { Add("progress:" + std::to_string(progress)); }

bool RecordingLoadListener::OnLoadingRequested(const String& url, WebNavigationType type) {
    Add("requested:" + std::to_string(static_cast<int>(type)) + ":" + url.ToUtf8());
    return block;
}

WebDataHandlingDecision RecordingLoadListener::OnWebDataReceived(const String& mime,
                                                                 const Tizen::Net::Http::HttpHeader& header) {
    Add("data:" + mime.ToUtf8() + (header.GetFieldCount() > 0 ? "" : ":no-header"));
    return decision;
}

void RecordingLoadListener::Add(const std::string& e) {
    events.push_back(e);
    if (onEvent) onEvent(e);
}

std::vector<std::string> RecordingLoadListener::Main() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (e.rfind("progress:", 0) != 0) out.push_back(e);
    }
    return out;
}

bool RecordingLoadListener::ProgressSane() const {
    int last = -1;
    for (const auto& e : events) {
        if (e.rfind("started", 0) == 0) last = -1;
        if (e.rfind("progress:", 0) != 0) continue;
        const int p = std::atoi(e.c_str() + 9);
        if (p <= last || p < 0 || p > 100) return false;
        last = p;
    }
    return true;
}

Servers::AccountServers* WebServersTest::servers = nullptr;
Servers::AccountServers* WebServersTest::wrongServers = nullptr;
std::string WebServersTest::certDir;

void WebServersTest::SetUpTestSuite() {
    if (servers != nullptr) return;
    std::string base = std::filesystem::temp_directory_path().string() + "/varnek-web-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    certDir = name.data();
    std::string error;
    ASSERT_TRUE(Servers::TestCertificates::Make(certDir, error)) << error;
    const std::string wrongDir = certDir + "/wrong";
    std::filesystem::create_directories(wrongDir);
    std::filesystem::copy_file(certDir + "/wrong-server.pem", wrongDir + "/server.pem");
    std::filesystem::copy_file(certDir + "/wrong-server.key", wrongDir + "/server.key");
    servers = new Servers::AccountServers();
    ASSERT_GT(servers->Start(certDir, 0, error), 0) << error;
    wrongServers = new Servers::AccountServers();
    ASSERT_GT(wrongServers->Start(wrongDir, 0, error), 0) << error;
}

void WebServersTest::TearDownTestSuite() {
    delete servers;
    delete wrongServers;
    servers = wrongServers = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(certDir, ec);
}

void WebServersTest::SetUp() {
    ASSERT_NE(servers, nullptr);
    servers->Reset(true);
    wrongServers->Reset(true);
    std::filesystem::create_directories(device.Path("ca"));
    std::filesystem::copy_file(certDir + "/ca.pem", device.Path("ca/ca.pem"),
                               std::filesystem::copy_options::overwrite_existing);
}

void WebServersTest::TearDown() {
    Sim::EventLoop::Main().RunFor(20);
    Sim::EventLoop::Main().Reset();
}

std::string WebServersTest::Url(const std::string& path) { return servers->BaseUrl() + path; }
std::string WebServersTest::WrongUrl(const std::string& path) { return wrongServers->BaseUrl() + path; }

bool WebServersTest::RunUntilEnds(const RecordingLoadListener& listener, int count, int timeoutMs) {
    return Sim::EventLoop::Main().RunUntil([&listener, count] { return listener.ends >= count; }, timeoutMs);
}

}  // namespace WebTest
