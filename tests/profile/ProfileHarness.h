#pragma once
// Drives the Varnek program as a separate process, the way a user and a calling
// application do: the test process is installed as the app "e2e.ProfileCaller", starts
// Varnek with AppControl requests and waits for the answer on its main loop; it acts on
// Varnek's screen through the program's UI driver socket. VarnekService is the real
// program too, and both talk to the local account servers started in this process.
#include "TestDevice.h"

#include "AccountServers.h"

#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/Io/IMessagePortListener.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VarnekTest {

struct AppAnswer {
    bool arrived = false;
    int result = -1;  // AppCtrlResult
    std::map<std::string, std::string> extra;
    std::string Get(const std::string& key) const {
        auto it = extra.find(key);
        return it == extra.end() ? std::string("<absent>") : it->second;
    }
};

class ProfileHarness : public ::testing::Test {
public:
    static constexpr const char* kCallerAppId = "e2e.ProfileCaller";
    static constexpr const char* kLoginId = "Jane.Doe7@example.com";
    static constexpr const char* kPassword = "Secret-pass1";
    static constexpr const char* kUiApp = "q7rm21vx9k.Varnek";
    static constexpr const char* kServiceApp = "q7rm21vx9k.VarnekService";

    ProfileHarness();
    ~ProfileHarness() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // Device facts before the program starts.
    void SetScreenWidth(int width);
    void SetFact(const std::string& key, const std::string& value);

    // The user as the sign-in screens leave a signed-in device: the servers' user with a
    // registered device and a user authentication token, the registry file (encrypted
    // values, the validation flags), the platform account, and (withOwnToken) an access
    // token of the program's own client in its registry section.
    void SignIn(const Servers::UserRecord& user, bool withOwnToken = true);
    Servers::UserRecord DefaultUser() const;

    // Starts Varnek with operation and extra data as kCallerAppId (the answer fills in
    // while the main loop runs) and waits until it shows a screen.
    void Launch(const std::string& operation, const std::map<std::string, std::string>& extra);
    // The platform's account-configure request for the signed-in account: the front page
    // (no category) or, with "to_accontDetail", the account detail list.
    void LaunchAccountDetailFront();
    void LaunchAccountDetail();
    // Signed in, the front page opened by a caller that waits and the servers' end of the
    // sign-out held (until servers.ReleaseDelayed): the user taps Sign out, and the service's
    // sign-out waits at the servers.
    void TapSignOutWithTheServersHeld();
    // LaunchAccountDetail, until the list shows with its checklist answered and no waiting popup.
    void OpenAccountDetailList();
    // That list's first entry: the password check in front of the profile.
    void OpenPasswordCheck();
    // A token request of another application to the service, which answers it by posting a
    // notification for Varnek (the UI program is launched and ends); the user opens it.
    void OpenTheNotificationOfATokenRequest();
    // Sends a request to appId as kCallerAppId without waiting for a screen.
    void Send(const std::string& appId, const std::string& operation, const std::map<std::string, std::string>& extra);
    // The answer to the last request, once it arrived (or the time is up).
    AppAnswer WaitAnswer(int timeoutMs = 20000);
    const AppAnswer& Answer() const { return *__pAnswer; }

    // ---- The UI driver of the running program -------------------------------------
    // One request; the answer (with "ok"). A failed connection answers ok false.
    nlohmann::json Ui(const nlohmann::json& request);
    // The screen once the program is idle.
    nlohmann::json Screen();
    // Polls the screen until pred holds; the last screen seen. The program works on
    // server replies in its own time, so roads wait for what the user would see.
    bool WaitScreen(const std::function<bool(const nlohmann::json&)>& pred, int timeoutMs = 20000);
    bool WaitScene(const std::string& sceneId, int timeoutMs = 20000);
    // Waits for the popup that shows text (not merely any popup: the busy one may come first).
    bool WaitPopup(const std::string& text, int timeoutMs = 20000);
    // Waits until the form shows no waiting popup, then the screen.
    nlohmann::json SettledScreen(int timeoutMs = 20000);
    bool Tap(const std::string& name);
    bool TapAction(int actionId);
    bool TapItem(const std::string& list, int index);
    bool Type(const std::string& name, const std::string& text, bool replace = true);
    bool Key(int code, bool* pConsumed = nullptr);
    // Back as a user leaving the screen presses it: a keypad open on the form first closes
    // (one back), then the form's back (BackAsAUser.h). pConsumed: whether the form's back was.
    ::testing::AssertionResult Back(bool* pConsumed = nullptr);
    bool Keypad(const std::string& name, const std::string& action);
    bool Rotate(int to = 0);
    bool Language(const std::string& language);
    bool Snapshot(const std::string& path);
    // The program runs on the manual loop clock: its clock moves on by ms (its timers that fall
    // due fire), as UiProgram::AdvanceClock.
    ::testing::AssertionResult AdvanceClock(int ms);
    const nlohmann::json& LastScreen() const { return __lastScreen; }

    // ---- What the screen shows ---------------------------------------------------------
    static const nlohmann::json* Find(const nlohmann::json& screen, const std::string& name);
    static nlohmann::json FieldOf(const nlohmann::json& screen, const std::string& name, const std::string& key);
    static std::vector<const nlohmann::json*> FindAll(const nlohmann::json& screen, const std::string& name);
    // The text of the top popup ("" when none).
    static std::string PopupText(const nlohmann::json& screen);
    static bool HasWaitingPopup(const nlohmann::json& screen);

    // ---- The device -----------------------------------------------------------------
    bool RegistryExists() const;
    std::string RegistryValue(const std::string& section, const std::string& key) const;
    int PlatformAccountCount() const;
    bool WaitProgramEnded(const std::string& appId, int timeoutMs = 15000) const;
    std::string ProgramLog(const std::string& appId) const;
    // The kinds of the requests the servers received, in order.
    std::vector<std::string> RequestKinds() const;
    // Whether the servers received a request of that kind.
    bool Received(const std::string& kind) const;
    // Waits until the servers received count requests of kind.
    bool WaitRequests(const std::string& kind, std::size_t count = 1, int timeoutMs = 20000);
    // The next request of kind waits at the servers until servers.ReleaseDelayed.
    void Hold(const std::string& kind);
    // A failure rule for the next request of kind (one request) (status 0 with drop: no reply at all).
    void Fail(const std::string& kind, int status, const std::string& code, const std::string& message,
              bool drop = false);
    // The platform text notifications of Varnek, in order.
    std::vector<std::string> TextNotifications() const;
    // The "State" values broadcast to this process's port "VarnekPort", once count arrived.
    std::vector<std::string> Broadcasts(std::size_t count, int timeoutMs = 10000);
    // Localized text of an id in the device language's resources.
    static std::string Text(const std::string& id, const std::string& language = "eng-GB");

    TestDevice device;
    Servers::AccountServers servers;
    std::string userId;
    std::string userAuthToken;
    std::string deviceId;
    int accountId = -1;
    int screenWidth = 480;

private:
    struct Listener;
    struct PortRecorder;
    void InstallCaller();
    void SetRegistryValue(const std::string& section, const std::string& key, const std::string& value, bool encrypt);

    std::unique_ptr<AppAnswer> __pAnswer;
    std::unique_ptr<Tizen::App::IAppControlResponseListener> __pListener;
    // Earlier requests' listeners and answers: a request may still be answered after the
    // next one is sent, so they live as long as the harness.
    std::vector<std::unique_ptr<AppAnswer>> __earlierAnswers;
    std::vector<std::unique_ptr<Tizen::App::IAppControlResponseListener>> __earlierListeners;
    std::unique_ptr<PortRecorder> __pPort;
    nlohmann::json __lastScreen;
};

}  // namespace VarnekTest
