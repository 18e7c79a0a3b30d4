#pragma once
// Drives VarnekService as a separate process, the way a calling application does: the
// test process is installed as the app "e2e.Caller" (its own executable in packages.ini),
// sends AppControl requests and waits for the answer on its main loop. The service talks
// to the local account servers, started in this process on a free port with the device's
// test CA. The UI program is the real Varnek (UseRealUi, driven through its UI driver as a user
// would) or, for the faults Varnek cannot produce, the scripted varnek-fake-ui.
#include "AppCaller.h"
#include "TestDevice.h"
#include "UiProgram.h"

#include "AccountServers.h"

#include <Sim/Notifications.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VarnekTest {

using ServiceAnswer = CallAnswer;

class ServiceHarness : public ::testing::Test {
public:
    static constexpr const char* kCallerAppId = "e2e.Caller";
    static constexpr const char* kClientId = "c7client1";
    static constexpr const char* kClientSecret = "0123456789ABCDEF0123456789ABCDEF";
    static constexpr const char* kLoginId = "user@example.com";

protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the real UI program (and its resources) in place of varnek-fake-ui.
    void UseRealUi();
    // The notifications the UI program has posted, in order.
    std::vector<Sim::NotificationRecord> PostedNotifications() const;

    // A user signed in as the UI program leaves it: server user with a user
    // authentication token and a registered device, registry file with encrypted values,
    // the platform account, and (withToken) an access token of kClientId stored with the
    // hash of kClientSecret.
    void SignIn(bool withToken = true, const Servers::UserRecord& user = Servers::UserRecord());
    // Replaces (or adds) the packages.ini section of appId.
    void InstallApp(const std::string& appId, const std::string& executable, const std::string& operations);

    // Sends a request to the service as kCallerAppId and waits for its answer.
    ServiceAnswer Call(const std::string& operation, const std::map<std::string, std::string>& extra,
                       int timeoutMs = 20000);
    // The same in two steps, for requests that overlap: Send returns at once (the answer
    // fills in while the main loop runs, e.g. in Wait); Wait runs the loop until it arrived.
    using SentRequest = AppCaller::SentRequest;
    SentRequest& Send(const std::string& operation, const std::map<std::string, std::string>& extra);
    ServiceAnswer Wait(SentRequest& request, int timeoutMs = 20000);
    // Releases the held server answers; each request is answered with success and the token.
    void ExpectServedWithTheToken(std::initializer_list<SentRequest*> requests);
    ServiceAnswer CallView(const std::map<std::string, std::string>& extra) { return Call(ViewOperation(), extra); }
    static std::string ViewOperation();
    static std::string SignOutOperation();
    std::map<std::string, std::string> Credentials() const {
        return {{"client_id", kClientId}, {"client_secret", kClientSecret}};
    }

    // Registry file access (decrypting the encrypted keys).
    bool RegistryExists() const;
    std::string RegistryValue(const std::string& section, const std::string& key) const;
    void SetRegistryValue(const std::string& section, const std::string& key, const std::string& value, bool encrypt);
    // What the fake UI program received, in order.
    std::vector<nlohmann::json> UiRequests() const;
    // Waits until the fake UI program has recorded count requests (it may still be
    // writing when the service has answered already); the records then.
    std::vector<nlohmann::json> WaitUiRequests(std::size_t count, int timeoutMs = 5000) const;
    // The fake UI program's next answer; held: it keeps the answer until ReleaseUiAnswer.
    void SetUiAnswer(int result, const std::map<std::string, std::string>& extra, bool held = false);
    // Lets the running fake UI program send its held answer (or its next one at once); returns
    // once it has the word. False when it does not run.
    bool ReleaseUiAnswer();
    std::string ServiceLog() const;
    int PlatformAccountCount() const;
    // Waits until the service no longer runs.
    bool WaitServiceEnded(int timeoutMs = 10000) const;
    void WriteTestProperties(const std::string& extraElements = "");

    AppCaller caller;
    UiProgram ui{"q7rm21vx9k.Varnek"};  // the real UI program, once UseRealUi made it the one
    TestDevice device;
    Servers::AccountServers servers;
    std::string userId;
    std::string userAuthToken;
    std::string deviceId;
    std::string accessToken;
};

}  // namespace VarnekTest
