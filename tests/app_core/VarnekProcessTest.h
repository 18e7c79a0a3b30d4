#pragma once
// Runs the real Varnek program on a fresh device, started through the platform as
// another application, VarnekService or a notification would start it. This test
// process is installed as the calling applications (e2e.Caller, and, for the
// requests only VarnekService may make, q7rm21vx9k.VarnekService), receives the
// answers on its main loop and looks at the program from outside: the device
// tool's screen dump, the notification tray, the program's log, whether it still
// runs. The program runs on the manual loop clock (VARNEK_MANUAL_CLOCK=1): its
// timers wait for AdvanceClock. The local account servers run in this process.
#include "AccountServersTest.h"

#include <Tizen/App/AppTypes.h>
#include <Tizen/App/IAppControlResponseListener.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VarnekTest {

struct Answer {
    bool arrived = false;
    int result = -1;  // AppCtrlResult
    bool hasMap = false;
    std::map<std::string, std::string> map;
};

class VarnekProcessTest : public AccountServersTest {
public:
    static constexpr const char* kVarnek = "q7rm21vx9k.Varnek";
    static constexpr const char* kService = "q7rm21vx9k.VarnekService";
    static constexpr const char* kCaller = "e2e.Caller";
    static constexpr const char* kStore = "m2xk58tc7r.VarnekStore";
    static constexpr const char* kLoginId = "user@example.com";

protected:
    void SetUp() override;
    void TearDown() override;

    // Sends operation with extra to Varnek as callerAppId; the answer fills in while
    // this process's loop runs (Wait).
    Answer& Send(const std::string& operation, const std::map<std::string, std::string>& extra,
                 const std::string& callerAppId = kCaller);
    bool Wait(const Answer& answer, int timeoutMs = 20000);
    Answer Call(const std::string& operation, const std::map<std::string, std::string>& extra,
                const std::string& callerAppId = kCaller);
    // Starts Varnek as a launcher or an opened notification does (no caller, nobody hears the result).
    void LaunchWithoutCaller(const std::map<std::string, std::string>& extra);

    bool IsRunning() const;
    bool WaitEnded(int timeoutMs = 20000) const;
    // The Varnek processes that run now: the pids its log names that still run the program
    // (whatever holds its socket's name).
    std::set<int> RunningInstances() const;
    // The platform ends the running program, as when the user closes it from the task
    // switcher; returns once it no longer runs.
    bool EndProgram();
    // The device tool's answer for Varnek ("screen", "notifications", "advance-clock MS", ...).
    nlohmann::json Tool(const std::string& args, int* pExit = nullptr) const;
    nlohmann::json Screen() const { return Tool(std::string("screen ") + kVarnek); }
    // Notifications posted and texts shown by Varnek (the tray, and the opened ones are gone).
    std::vector<nlohmann::json> Notifications() const;
    std::vector<std::string> Texts() const;
    std::string Log() const;
    bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }
    // Waits until Varnek's log holds text (the program runs on).
    bool WaitLog(const std::string& text, int timeoutMs = 20000) const;
    // Runs this process's loop and looks again every few milliseconds until cond holds (false
    // when it did not within timeoutMs).
    bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 20000) const;
    // Waits until pred holds for Varnek's screen dump (an empty object while there is none);
    // *pLast gets the last dump.
    bool WaitScreen(const std::function<bool(const nlohmann::json&)>& pred, nlohmann::json* pLast = nullptr,
                    int timeoutMs = 20000) const;

    // A signed-in user as a sign-in leaves it: server user with its device and token,
    // registry file (values encrypted), the platform account. The platform account id.
    int SignInOnDevice(const std::string& loginId = kLoginId);
    void SetRegistryValue(const std::string& section, const std::string& key, const std::string& value, bool encrypt);
    std::string RegistryValue(const std::string& section, const std::string& key) const;
    // Registers appId with this test process as its executable.
    void InstallSelfAs(const std::string& appId, const std::string& operations = "");
    // The requests the test store application received (its events file).
    std::vector<std::string> StoreEvents() const;

public:
    static std::string View();
    static std::string AccountAdd();
    static std::string AccountConfigure();
    static std::string Main();
    static std::string NotificationKey();
    static std::string AccountIdKey();

protected:
    std::string userId;
    std::string deviceId;

private:
    std::vector<std::unique_ptr<Answer>> __answers;
    std::vector<std::unique_ptr<Tizen::App::IAppControlResponseListener>> __listeners;
};

}  // namespace VarnekTest
