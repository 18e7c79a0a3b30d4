#include "NetTestServers.h"

#include <TestCertificates.h>

#include <cstdlib>
#include <filesystem>

using namespace Tizen::Base;
using namespace Tizen::Net::Http;

namespace NetTest {

Servers::AccountServers* NetServersTest::servers = nullptr;
Servers::AccountServers* NetServersTest::wrongServers = nullptr;
std::string NetServersTest::certDir;

void NetServersTest::SetUpTestSuite() {
    if (servers != nullptr) return;
    std::string base = std::filesystem::temp_directory_path().string() + "/varnek-net-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    certDir = name.data();
    std::string error;
    ASSERT_TRUE(Servers::TestCertificates::Make(certDir, error)) << error;
    // The second server presents the unrelated CA's certificate under the usual names.
    std::string wrongDir = certDir + "/wrong";
    std::filesystem::create_directories(wrongDir);
    std::filesystem::copy_file(certDir + "/wrong-server.pem", wrongDir + "/server.pem");
    std::filesystem::copy_file(certDir + "/wrong-server.key", wrongDir + "/server.key");

    servers = new Servers::AccountServers();
    ASSERT_GT(servers->Start(certDir, 0, error), 0) << error;
    wrongServers = new Servers::AccountServers();
    ASSERT_GT(wrongServers->Start(wrongDir, 0, error), 0) << error;
}

void NetServersTest::TearDownTestSuite() {
    delete servers;
    delete wrongServers;
    servers = wrongServers = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(certDir, ec);
}

void NetServersTest::SetUp() {
    ASSERT_NE(servers, nullptr);
    servers->Reset(true);
    wrongServers->Reset(true);
    std::filesystem::create_directories(device.Path("ca"));
    std::filesystem::copy_file(certDir + "/ca.pem", device.Path("ca/ca.pem"),
                               std::filesystem::copy_options::overwrite_existing);
}

void NetServersTest::TearDown() { Sim::EventLoop::Main().RunFor(20); }

std::string NetServersTest::Url(const std::string& path) { return servers->BaseUrl() + path; }
std::string NetServersTest::WrongUrl(const std::string& path) { return wrongServers->BaseUrl() + path; }

bool RecordingListener::Ended() const {
    return !events.empty() && (events.back() == "completed" || events.back().rfind("aborted", 0) == 0);
}

void RecordingListener::OnTransactionReadyToRead(HttpSession&, HttpTransaction& tx, int availableBodyLen) {
    events.push_back("read");
    HttpResponse* pResponse = tx.GetResponse();
    ByteBuffer* pChunk = pResponse != nullptr ? pResponse->ReadBodyN() : nullptr;
    if (pChunk == nullptr || pChunk->GetRemaining() != availableBodyLen) events.push_back("bad-read");
    if (pChunk != nullptr) {
        body.append(reinterpret_cast<const char*>(pChunk->GetPointer()), pChunk->GetRemaining());
        delete pChunk;
    }
}

void RecordingListener::OnTransactionAborted(HttpSession& s, HttpTransaction& tx, result r) {
    abortResult = r;
    events.push_back(std::string("aborted:") + GetErrorMessage(r));
    End(s, tx);
}

void RecordingListener::OnTransactionHeaderCompleted(HttpSession&, HttpTransaction& tx, int headerLen, bool) {
    events.push_back("header");
    if (headerLen <= 0 || tx.GetResponse() == nullptr) events.push_back("bad-header");
    else status = tx.GetResponse()->GetHttpStatusCode();
}

void RecordingListener::OnTransactionCompleted(HttpSession& s, HttpTransaction& tx) {
    events.push_back("completed");
    End(s, tx);
}

void RecordingListener::End(HttpSession& s, HttpTransaction& tx) {
    if (pEndedFlag != nullptr) *pEndedFlag = true;
    if (deleteOnEnd) {
        if (deleteTransactionFirst) delete &tx;
        delete &s;
    }
    if (deleteSelfOnEnd) delete this;
}

Exchange MakeExchange(const std::string& url, NetHttpMethod method, RecordingListener& listener,
                      NetHttpCookieFlag flag) {
    Exchange x;
    x.session.reset(new HttpSession());
    std::string host = url.substr(0, url.find('/', 8));
    EXPECT_EQ(x.session->Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(host.c_str()), nullptr, flag),
              E_SUCCESS);
    x.tx = x.session->OpenTransactionN();
    EXPECT_NE(x.tx, nullptr);
    EXPECT_EQ(x.tx->SetTimeout(30), E_SUCCESS);
    EXPECT_EQ(x.tx->AddHttpTransactionListener(listener), E_SUCCESS);
    x.req = x.tx->GetRequest();
    EXPECT_EQ(x.req->SetUri(String(url.c_str())), E_SUCCESS);
    EXPECT_EQ(x.req->SetMethod(method), E_SUCCESS);
    return x;
}

bool RunUntilEnded(const RecordingListener& listener, int timeoutMs) {
    return Sim::EventLoop::Main().RunUntil([&listener] { return listener.Ended(); }, timeoutMs);
}

}  // namespace NetTest
