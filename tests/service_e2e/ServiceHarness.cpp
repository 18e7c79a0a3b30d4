/*
 * Test fixture that runs the service app end to end on a simulated device, with local account
 * servers, a fake or real UI program and this test binary as the calling app. SetUp must run
 * first: it sets device facts, makes certificates, starts the servers, points every host in the
 * properties file at them and installs the three apps. Tests then seed state with SignIn, send
 * requests through Send or Call, script the fake UI's answer and read back the UI's request log,
 * registry values, notifications, platform accounts and the service log. TearDown ends the UI,
 * lets a held answer go and ends a waiting service before it stops the servers.
 */
#include "ServiceHarness.h"
#include "RegistryFile.h"

#include "CVKClientSecretHash.h"
#include "CVKValueCipher.h"
#include "TestCertificates.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Io/MessagePortManager.h>
#include <Tizen/Io/Registry.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace VarnekTest {

namespace {

const char* const kServiceAppId = "q7rm21vx9k.VarnekService";

// On failure the error code is set and the path is empty, so the caller app would be installed
// with an empty executable.
std::string SelfExecutable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

std::string ServiceHarness::ViewOperation() { return OPERATION_VIEW_UTF8; }
std::string ServiceHarness::SignOutOperation() { return OPERATION_ACCOUNT_SIGNOUT_UTF8; }

void ServiceHarness::SetUp() {
    // The launcher sends the service's log to run/<app id>.log, which the tests read.
    ::unsetenv("VARNEK_LOG_STDERR");
    ::unsetenv("VARNEK_LOG_FILE");
    // Each ASSERT returns from SetUp on failure, so every later step is skipped.
    ASSERT_TRUE(Sim::Device::SetFact("developer_mode", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "234"));
    std::string error;
    // Certificates are made in the ca directory before the servers start from it; a zero return
    // from Start is treated as failure.
    ASSERT_TRUE(Servers::TestCertificates::Make(device.Path("ca"), error)) << error;
    ASSERT_NE(0, servers.Start(device.Path("ca"))) << "local account servers";
    // Written after Start because the host URLs come from the servers' base URL.
    WriteTestProperties();
    InstallApp(Sim::kUiAppId, VARNEK_BINARY_DIR "/tools/testapps/fakeui/varnek-fake-ui",
               std::string(OPERATION_VIEW_UTF8) + ";" + OPERATION_MAIN_UTF8);
    InstallApp(kServiceAppId, VARNEK_BINARY_DIR "/service/VarnekService",
               std::string(OPERATION_VIEW_UTF8) + ";" + OPERATION_ACCOUNT_SIGNOUT_UTF8);
    // The caller app is this test process and has no operations; making it current makes requests
    // appear to come from it.
    InstallApp(kCallerAppId, SelfExecutable(), "");
    Sim::Device::SetCurrentAppId(kCallerAppId);
}

// InstallApp replaces the fake UI's entry under the same app id, and the resource tree is copied
// over any files already in the package's res directory.
void ServiceHarness::UseRealUi() {
    InstallApp(Sim::kUiAppId, VARNEK_BINARY_DIR "/app/Varnek",
               std::string(OPERATION_MAIN_UTF8) + ";" + OPERATION_VIEW_UTF8 + ";" + OPERATION_ACCOUNT_ADD_UTF8 + ";" +
                   OPERATION_ACCOUNT_CONFIGURE_UTF8);
    std::filesystem::copy(VARNEK_SOURCE_DIR "/res", device.Path(std::string("opt/apps/") + Sim::kPackageId + "/res"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::vector<Sim::NotificationRecord> ServiceHarness::PostedNotifications() const {
    std::vector<Sim::NotificationRecord> rows;
    Sim::Notifications::List(rows);
    return rows;
}

void ServiceHarness::TearDown() {
    // A UI program still on a screen is ended (this test started it).
    const int uiPid = ui.IsRunning() ? ui.Pid() : 0;
    if (uiPid > 0) ::kill(uiPid, SIGTERM);
    // The UI gets SIGTERM and up to 10 seconds to exit before SIGKILL.
    if (uiPid > 0 && !ui.WaitEnded(10000)) ::kill(uiPid, SIGKILL);
    // A fake UI program still holding its answer (a test that failed before it let it go) sends it.
    if (Sim::IsAppRunning(Sim::kUiAppId)) ReleaseUiAnswer();
    // A service still waiting (for the UI program's answer) is ended by a refused request.
    if (Sim::IsAppRunning(kServiceAppId)) Call(ViewOperation(), {{"client_id", kClientId}});
    // Fails the test if the service is still running after the ending request.
    EXPECT_TRUE(WaitServiceEnded());
    servers.Stop();
    Sim::Device::SetCurrentAppId("");
    // Resets the shared main event loop so the next test does not see this test's pending work.
    Sim::EventLoop::Main().Reset();
}

// Each call truncates the file; extraElements go inside prop ahead of the group, and the auth,
// profile, account and license hosts all share the one base URL.
void ServiceHarness::WriteTestProperties(const std::string& extraElements) {
    const std::string base = servers.BaseUrl();
    std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop>" << extraElements << "<group><name>Varnek</name>"
        << "<host>auth:" << base << "</host><host>profile:" << base << "</host>"
        << "<host>account:" << base << "</host><host>license:" << base << "</host>"
        << "</group></prop>\n";
}

void ServiceHarness::InstallApp(const std::string& appId, const std::string& executable,
                                const std::string& operations) {
    Tizen::Io::Registry packages;
    // Opened with a+ so other apps' sections stay; removing the section first makes a reinstall
    // replace the old entry.
    ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
    const String section(appId.c_str());
    packages.RemoveSection(section);
    ASSERT_EQ(E_SUCCESS, packages.AddSection(section));
    // The package id is the text before the first dot, so an id such as pkg.App gives pkg; with no
    // dot find returns npos and the whole id is used.
    const std::string packageId = appId.substr(0, appId.find('.'));
    packages.AddValue(section, L"package_id", String(packageId.c_str()));
    packages.AddValue(section, L"executable", String(executable.c_str()));
    packages.AddValue(section, L"version", L"1.0.0");
    packages.AddValue(section, L"install_time", L"2026-01-12T09:30:00Z");
    packages.AddValue(section, L"operations", String(operations.c_str()));
    // Flush writes the changes to packages.ini; a failure stops the test here.
    ASSERT_EQ(E_SUCCESS, packages.Flush());
}

// The user, device, user token and client are made on the local servers first, and their ids are
// then mirrored into the UserInfo registry section, with userId and the user token encrypted. An
// empty loginId in the template falls back to kLoginId.
void ServiceHarness::SignIn(bool withToken, const Servers::UserRecord& userTemplate) {
    Servers::UserRecord user = userTemplate;
    if (user.loginId.empty()) user.loginId = kLoginId;
    userId = servers.AddUser(user);
    ASSERT_FALSE(userId.empty());
    Servers::DeviceRecord record;
    record.userId = userId;
    record.model = "SIM-1";
    deviceId = servers.Store().RegisterDevice(record);
    userAuthToken = servers.Store().IssueUserAuthToken(userId, deviceId);
    servers.AddClient(kClientId, kClientSecret);

    SetRegistryValue("UserInfo", "loginId", user.loginId, false);
    SetRegistryValue("UserInfo", "userId", userId, true);
    SetRegistryValue("UserInfo", "userauth_token", userAuthToken, true);
    SetRegistryValue("UserInfo", "deviceID", deviceId, false);
    SetRegistryValue("UserInfo", "mobileCountryCode", "234", false);
    // Only withToken stores an encrypted access token and a salted hash of the client secret under
    // the client's section; without it, the client section is not written.
    if (withToken) {
        accessToken = servers.Store().IssueAccessToken(userId, kClientId);
        SetRegistryValue(kClientId, "access_token", accessToken, true);
        String salt, hash;
        ASSERT_EQ(E_SUCCESS, CVKClientSecretHash::Make(kClientSecret, salt, hash));
        SetRegistryValue(kClientId, String(CVKClientSecretHash::KEY_SALT).ToUtf8(), salt.ToUtf8(), false);
        SetRegistryValue(kClientId, String(CVKClientSecretHash::KEY_HASH).ToUtf8(), hash.ToUtf8(), false);
    }
    int accountId = -1;
    // Adds a platform account for the UI app id, which PlatformAccountCount counts.
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Insert(Sim::kUiAppId, user.loginId, accountId));
}

void ServiceHarness::SetRegistryValue(const std::string& section, const std::string& key, const std::string& value,
    bool encrypt) {
    WriteRegistryValue(device.DataPath(), section, key, value, encrypt);
}

// DataPath is joined with no separator, so it must end in one.
bool ServiceHarness::RegistryExists() const { return std::filesystem::exists(device.DataPath() + "JXRegistry.ini"); }

std::string ServiceHarness::RegistryValue(const std::string& section, const std::string& key) const {
    return ReadRegistryValue(device.DataPath(), section, key);
}

ServiceHarness::SentRequest& ServiceHarness::Send(const std::string& operation,
                                                  const std::map<std::string, std::string>& extra) {
    return caller.Send(kServiceAppId, operation, extra);
}

// Delayed server replies are released before any wait; requests are checked in the given order,
// and the first one whose answer never arrives stops the loop.
void ServiceHarness::ExpectServedWithTheToken(std::initializer_list<SentRequest*> requests) {
    servers.ReleaseDelayed();
    for (SentRequest* pRequest : requests) {
        const ServiceAnswer answer = Wait(*pRequest);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(0, answer.result);
        EXPECT_EQ(accessToken, answer.Get("accessToken"));
    }
}

ServiceAnswer ServiceHarness::Wait(SentRequest& request, int timeoutMs) { return AppCaller::Wait(request, timeoutMs); }

ServiceAnswer ServiceHarness::Call(const std::string& operation, const std::map<std::string, std::string>& extra,
                                   int timeoutMs) {
    return Wait(Send(operation, extra), timeoutMs);
}

// A missing file gives an empty list, blank lines are skipped, and a malformed line makes parse
// throw.
std::vector<nlohmann::json> ServiceHarness::UiRequests() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(device.DataPath() + "fakeui-requests.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

std::vector<nlohmann::json> ServiceHarness::WaitUiRequests(std::size_t count, int timeoutMs) const {
    // Polls every 20 ms; the timeout counts sleeps, not elapsed time, so timeoutMs 1000 allows 50
    // polls plus the final read below, which may hold fewer than count records.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        std::vector<nlohmann::json> records = UiRequests();
        if (records.size() >= count) return records;
        ::usleep(20000);
    }
    return UiRequests();
}

// The fake UI reads this file as its reply script; held adds the hold flag so it keeps the answer
// until ReleaseUiAnswer.
void ServiceHarness::SetUiAnswer(int result, const std::map<std::string, std::string>& extra, bool held) {
    nlohmann::json script = {{"result", result}, {"extra", extra}};
    if (held) script["hold"] = true;
    std::ofstream(device.DataPath() + "fakeui-answer.json") << script.dump();
}

// Sends an empty message to the fake UI's FakeUiRelease port; returns false when the port cannot
// be got or the send fails.
bool ServiceHarness::ReleaseUiAnswer() {
    Tizen::Io::RemoteMessagePort* pPort =
        Tizen::Io::MessagePortManager::RequestRemoteMessagePort(Sim::kUiAppId, L"FakeUiRelease");
    if (pPort == nullptr) return false;
    HashMap message(SingleObjectDeleter);
    message.Construct();
    return pPort->SendMessage(nullptr, &message) == E_SUCCESS;
}

std::string ServiceHarness::ServiceLog() const {
    // A missing log gives an empty string.
    std::ifstream in(device.Path(std::string("run/") + kServiceAppId + ".log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ServiceHarness::PlatformAccountCount() const {
    std::vector<Sim::AccountRow> rows;
    Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows);
    return static_cast<int>(rows.size());
}

// Returns true as soon as the service is not running, checking every 20 ms; false when the timeout
// runs out first.
bool ServiceHarness::WaitServiceEnded(int timeoutMs) const {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (!Sim::IsAppRunning(kServiceAppId)) return true;
        ::usleep(20000);
    }
    return false;
}

}  // namespace VarnekTest
