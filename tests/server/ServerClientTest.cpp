/*
 * Implements the fixture shared by the client tests. SetUp writes a property file that sends every
 * host role to the local servers' port, creates the two singletons, gives the repository the
 * caller credentials and sign-in values, and seeds the same client and a user on the servers. The
 * property file has to exist before the repository's Initialize reads its hosts, as the
 * staging-host check confirms. The listener only appends, so tests read reports by position, and
 * TearDown drains the main loop before the singletons go.
 */
#include "ServerClientTest.h"

#include "QuietLoop.h"

#include <CJXUtil.h>
#include <CVKAppRepository.h>
#include <CJXHostNames.h>
#include <PrefixSqelog.h>

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Net/Http/HttpResponse.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace Tizen::Base;

namespace ServerTest {

namespace {
// Keeps the low byte of each wide character, which is enough for ASCII names such as the terms
// host name.
std::string Narrow(const wchar_t* p) {
    std::string s;
    while (*p != L'\0') s += static_cast<char>(*p++);
    return s;
}
}  // namespace

const char* const ServerClientTest::CLIENT_ID = "c0ffee11";
const char* const ServerClientTest::CLIENT_SECRET = "s3cr3t-Value";
const char* const ServerClientTest::LOGIN = "user@example.com";
const char* const ServerClientTest::PASSWORD = "Passw0rd!";

void RecordingListener::OnCommunicateCompleted(EJXNetStatus status) {
    statuses.push_back(status);
    // order interleaves foreground and background reports, so tests can check which came first.
    order.push_back("fg");
}

void RecordingListener::OnAsyncCommunicateCompleted(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) {
    asyncReports.emplace_back(status, kind);
    order.push_back("bg");
}

void RecordingListener::ShowCommunicateServerLogFormat(bool success, bool async, const String& logCode, long long,
                                                       long long, Tizen::Net::Http::HttpResponse* pResponse) {
    std::string code;
    for (int i = 0; i < logCode.GetLength(); ++i) code += static_cast<char>(logCode.GetPointer()[i]);
    // The status is 0 when the client reported no response object.
    logCalls.push_back({success, async, code, pResponse != nullptr ? pResponse->GetHttpStatusCode() : 0});
}

void ServerClientTest::WritePropertyFile(int port) {
    const std::string host = "https://127.0.0.1:" + std::to_string(port);
    // std::ofstream does not create folders, so the path is made first.
    std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><group><name>Varnek</name>"
        << "<host>auth:" << host << "</host>"
        << "<host>profile:" << host << "</host>"
        << "<host>account:" << host << "</host>"
        << "<host>license:" << host << "</host>"
        << "<host>" << Narrow(CJX_TERMS_HOST_NAME) << ":" << host << "</host>"
        << "</group></prop>";
}

void ServerClientTest::SetUp() {
    AccountServersTest::SetUp();
    // Stops when the base fixture failed, before anything is written for servers that may not be
    // running.
    if (HasFatalFailure()) return;
    Sim::Device::RegisterXmlPathMapping();
    WritePropertyFile(servers->Port());
    PREFIX_SQELOG_TESTID = String();

    ASSERT_EQ(E_SUCCESS, CJXUtil::CreateInstance());
    ASSERT_EQ(E_SUCCESS, CVKAppRepository::CreateInstance());
    ASSERT_EQ(E_SUCCESS, CJXUtil::GetInstance()->Initialize());
    CVKAppRepository& repo = *CVKAppRepository::GetInstance();
    repo.Initialize();
    // An empty staging host means Initialize did not pick up the property file written above.
    ASSERT_FALSE(repo.GetAuthStagingServerHost().IsEmpty()) << "the test property file was not read";
    repo.SetCallerAppId(CLIENT_ID);
    repo.SetCallerAppSecret(CLIENT_SECRET);
    repo.SetSignInTryId(LOGIN);
    repo.SetSignInTryPw(PASSWORD);
    repo.SetChangePasswordTryPw(PASSWORD);
    repo.SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);

    // The same client id, secret and login as the repository holds, so requests built from it
    // match a known client and user.
    servers->AddClient(CLIENT_ID, CLIENT_SECRET);
    Servers::UserRecord user;
    user.loginId = LOGIN;
    user.password = PASSWORD;
    user.givenName = "Ada";
    user.familyName = "Lovelace";
    user.birthDate = "19801210";
    userId = servers->AddUser(user);
    ASSERT_FALSE(userId.empty());
}

void ServerClientTest::TearDown() {
    // Lets pending loop work run, within a limit of 1000, before the singletons it may use are
    // destroyed.
    Sim::EventLoop::Main().RunUntilIdle(1000);
    PREFIX_SQELOG_TESTID = String();
    CVKAppRepository::Destroy();
    CJXUtil::Destroy();
}

std::string ServerClientTest::ReplyPath(const std::string& name) const { return device.DataPath() + name; }

std::string ServerClientTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool ServerClientTest::Run(const std::function<bool()>& cond) { return Sim::EventLoop::Main().RunUntil(cond, 20000); }

// RunPastTimeouts is reached only after the network has gone idle, because && stops at the first
// false.
bool ServerClientTest::RunToTheEnd() { return VarnekTest::RunUntilNetworkIdle(20000) && VarnekTest::RunPastTimeouts(); }

std::string Utf8(const String& s) {
    std::unique_ptr<ByteBuffer> p(Tizen::Base::Utility::StringUtil::StringToUtf8N(s));
    // GetCapacity() counts the terminating zero byte, hence the - 1: "abc" gives capacity 4 and
    // three bytes; a null conversion gives "".
    return p ? std::string(reinterpret_cast<const char*>(p->GetPointer()), p->GetCapacity() - 1) : std::string();
}

std::string ServerClientTest::BodyText(const ByteBuffer& body) {
    return std::string(reinterpret_cast<const char*>(body.GetPointer()), body.GetCapacity() - 1);
}

std::string ServerClientTest::JsonValue(const std::string& json, const std::string& key) {
    std::smatch m;
    // Takes the first "key":"value" pair whose value is a string without quotes inside; {"userId"
    // : "u1"} gives "u1", and a number value gives "".
    if (std::regex_search(json, m, std::regex("\"" + key + "\"\\s*:\\s*\"([^\"]*)\""))) return m[1].str();
    return std::string();
}

}  // namespace ServerTest
