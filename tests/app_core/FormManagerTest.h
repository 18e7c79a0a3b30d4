#pragma once
// The application core in this test process, as the program Varnek: the process is
// installed as q7rm21vx9k.Varnek, runs the program's start-up (VarnekApp's
// OnAppInitializing: the singletons, the form manager), listens as the app, and
// shows a frame whose current form is a bare base form (the host of the popups;
// the screens that would post the user events are not all built, so the tests
// post them to the form manager directly). Another program (the device tool) sends
// the AppControl request and receives the answer; a second one listens to the
// message-port broadcast. The local account servers run in this process; VarnekService
// is the real program.
#include "AccountServersTest.h"

#include "CVKBaseForm.h"
#include "EJXRequestMethodType.h"
#include "VarnekApp.h"

#include <Tizen/App/AppRegistry.h>
#include <Tizen/Base/Collection/IList.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace VarnekTest {

// The form the popups stand on while the screen of the road is not built.
class PopupHostForm : public CVKBaseForm {
public:
    bool Initialize();
};

// A program run in the background: the device tool with some arguments.
class ToolRun {
public:
    ToolRun(const std::string& root, const std::string& args);
    ~ToolRun();
    bool Done() const { return __done; }
    int ExitCode() const { return __exitCode; }
    nlohmann::json Output() const { return nlohmann::json::parse(__out, nullptr, false); }

private:
    std::thread __worker;
    std::atomic<bool> __done{false};
    int __exitCode = -1;
    std::string __out;
};

class FormManagerTest : public AccountServersTest {
public:
    static constexpr const char* kVarnek = "q7rm21vx9k.Varnek";
    static constexpr const char* kCaller = "e2e.Caller";
    static constexpr const char* kListener = "e2e.Listener";
    static constexpr const char* kClientId = "c7client1";
    static constexpr const char* kClientSecret = "0123456789ABCDEF0123456789ABCDEF";
    static constexpr const char* kLoginId = "user@example.com";
    static constexpr const char* kPassword = "Passw0rd!";

protected:
    void SetUp() override;
    void TearDown() override;

    // Another program sends Varnek a view request with the client pair (and more);
    // returns once the request has reached the intake.
    void Request(const std::map<std::string, std::string>& more, const std::string& operation = "");
    // The caller's answer ({"result", "extra"}), once it arrived (null when none came).
    nlohmann::json WaitAnswer(int timeoutMs = 20000);
    // Once the program has settled: the caller has been sent no result and still waits.
    bool CallerWaits();
    // A program listening to the "VarnekPort" broadcast; its messages once it ended.
    void StartListener();
    nlohmann::json ListenerMessages(int timeoutMs = 20000);

    void Post(EJXRequestMethodType id, Tizen::Base::Collection::IList* pArgs = nullptr);
    // Runs the loop until cond holds (false after timeoutMs).
    bool RunUntil(const std::function<bool()>& cond, int timeoutMs = 20000);
    // Runs until no request of the form manager runs and nothing is queued.
    bool Settle(int timeoutMs = 20000);
    nlohmann::json Screen();
    // The text of the information popup on the current form ("" when none).
    std::string PopupText();
    // The user closes the information popup with its button.
    void TapPopupButton();

    // A server user, and the state of the device after a sign-in of that user.
    std::string AddServerUser(Servers::UserRecord user = Servers::UserRecord());
    int SignInOnDevice();
    std::string RegistryValue(const std::string& section, const std::string& key) const;
    bool RegistryExists() const;
    int AccountCount() const;

    std::unique_ptr<VarnekApp> app;
    Tizen::App::AppRegistry registry;
    PopupHostForm* pHost = nullptr;
    std::unique_ptr<ToolRun> caller;
    std::unique_ptr<ToolRun> listener;
    std::string userId;
};

}  // namespace VarnekTest
