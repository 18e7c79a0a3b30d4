/*
 * Sets up and drives a Varnek end-to-end test from the caller's side. SetUp prepares the simulated
 * device, starts the local account servers and registers this process as the calling app; TearDown
 * backs the user out and stops everything. Requests go out through Send, and replies land in an
 * AppAnswer filled by Listener while the main event loop runs. Screen actions go through Ui, which
 * first drains that loop. The wait helpers poll in 20 ms steps, advancing the loop between checks,
 * so replies, broadcasts and server requests can arrive while the test waits.
 */
#include "ProfileHarness.h"
#include "RegistryFile.h"

#include "BackAsAUser.h"
#include "CVKAccountDetailFrontForm.h"
#include "CVKValueCipher.h"
#include "DeviceTool.h"
#include "FailureRule.h"
#include "HeldReply.h"
#include "TestCertificates.h"
#include "UiProgram.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/Notifications.h>
#include <Sim/UiDriver.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Io.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Ui/UiTypes.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using nlohmann::json;

namespace VarnekTest {

// Records an AppControl reply into the AppAnswer it was built with; the answer must outlive the
// listener, which Send arranges by keeping both in step.
struct ProfileHarness::Listener : public IAppControlResponseListener {
    explicit Listener(AppAnswer& answer) : answer(answer) {}
    void OnAppControlCompleteResponseReceived(const AppId&, const String&, AppCtrlResult result,
                                              const IMap* pExtraData) override {
        // arrived is set even when there is no extra data, so WaitAnswer stops on a bare result.
        answer.arrived = true;
        answer.result = result;
        if (pExtraData == nullptr) return;
        // The enumerator is owned here and deleted on return; entries whose key or value is not a
        // String are skipped, not reported.
        std::unique_ptr<IMapEnumerator> e(pExtraData->GetMapEnumeratorN());
        while (e->MoveNext() == E_SUCCESS) {
            const String* k = dynamic_cast<const String*>(e->GetKey());
            const String* v = dynamic_cast<const String*>(e->GetValue());
            if (k && v) answer.extra[k->ToUtf8()] = v->ToUtf8();
        }
    }
    AppAnswer& answer;
};

// Collects the "State" value of every message sent to this process's port, in arrival order.
struct ProfileHarness::PortRecorder : public Tizen::Io::IMessagePortListener {
    void OnMessageReceivedN(Tizen::Io::RemoteMessagePort*, IMap* pMessage) override {
        // The message is taken over and deleted when the call ends.
        std::unique_ptr<IMap> owned(pMessage);
        const String key(L"State");
        const String* pValue = dynamic_cast<const String*>(owned ? owned->GetValue(key) : nullptr);
        states.push_back(pValue != nullptr ? pValue->ToUtf8() : "<none>");
    }
    std::vector<std::string> states;
};

namespace {

// The error_code overload does not throw; on failure the path comes back empty.
std::string SelfExecutable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

ProfileHarness::ProfileHarness() = default;
ProfileHarness::~ProfileHarness() = default;

// Order matters: the environment and device facts must be in place before the programs are
// installed or started.
void ProfileHarness::SetUp() {
    ::unsetenv("VARNEK_LOG_STDERR");
    ::unsetenv("VARNEK_LOG_FILE");
    // The programs' timers (the busy animation, time-outs) wait for the test's clock.
    ::setenv("VARNEK_MANUAL_CLOCK", "1", 1);
    SetFact("developer_mode", "true");
    SetFact("sim_present", "true");
    SetFact("mcc", "234");
    SetFact("language", "eng_GB");
    SetScreenWidth(480);
    std::string error;
    ASSERT_TRUE(Servers::TestCertificates::Make(device.Path("ca"), error)) << error;
    // A zero return from Start fails the setup.
    ASSERT_NE(0, servers.Start(device.Path("ca"))) << "local account servers";
    std::string out;
    // Failure output shows the tool's captured output.
    ASSERT_EQ(0, RunDeviceTool(device.Root(), std::string("install --bin-dir '") + VARNEK_BINARY_DIR + "'", &out))
        << out;
    const std::string base = servers.BaseUrl();
    std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
    // Points the auth, profile, account and license hosts all at the one local server base URL.
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><group><name>Varnek</name>"
        << "<host>auth:" << base << "</host><host>profile:" << base << "</host>"
        << "<host>account:" << base << "</host><host>license:" << base << "</host>"
        << "</group></prop>\n";
    InstallCaller();
    // From here on, requests this process makes are sent as kCallerAppId.
    Sim::Device::SetCurrentAppId(kCallerAppId);
    Tizen::Io::LocalMessagePort* pPort = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
    ASSERT_NE(nullptr, pPort);
    // The recorder is owned by the harness and registered by reference, so TearDown removes it
    // before the harness goes.
    __pPort.reset(new PortRecorder());
    pPort->AddMessagePortListener(*__pPort);
}

// Each of up to 8 back presses waits at most 20 s, in 20 ms steps, for the screen to differ from
// the one before the press or for the program to end.
void ProfileHarness::TearDown() {
    // The user leaves with the back key (a popup, then each screen) until the program ends; after
    // each press the user waits for what it changed: another screen, or the program's end.
    for (int presses = 0; presses < 8 && Sim::IsAppRunning(kUiApp); ++presses) {
        const json before = Screen();
        Ui({{"cmd", "key"}, {"code", Tizen::Ui::KEY_BACK}});
        for (int waited = 0; waited < 20000 && Sim::IsAppRunning(kUiApp) && Screen() == before; waited += 20)
            Sim::EventLoop::Main().RunFor(20);
    }
    EXPECT_TRUE(WaitProgramEnded(kUiApp));
    // A service still running (it passed on the program's answer) ends with a refused request.
    if (Sim::IsAppRunning(kServiceApp)) {
        Send(kServiceApp, OPERATION_VIEW_UTF8, {{"client_id", "c7client1"}});
        WaitAnswer();
    }
    EXPECT_TRUE(WaitProgramEnded(kServiceApp));
    // The check covers a SetUp that failed before the recorder was made.
    Tizen::Io::LocalMessagePort* pPort = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"VarnekPort");
    if (pPort != nullptr && __pPort) pPort->RemoveMessagePortListener(*__pPort);
    servers.Stop();
    Sim::StopAppEndpoint();
    Sim::Device::SetCurrentAppId("");
    // Resetting the loop keeps pending work from leaking into the next test.
    Sim::EventLoop::Main().Reset();
    ::unsetenv("VARNEK_MANUAL_CLOCK");
}

// Keeps the field and the device fact equal; tests read screenWidth rather than the fact.
void ProfileHarness::SetScreenWidth(int width) {
    screenWidth = width;
    SetFact("screen_width", std::to_string(width));
}

// A failed set records a fatal failure naming the key; being inside a helper, it returns only from
// here and the caller carries on.
void ProfileHarness::SetFact(const std::string& key, const std::string& value) {
    ASSERT_TRUE(Sim::Device::SetFact(key, value)) << key;
}

// Writes this test executable into packages.ini as the caller app, so the platform can treat it as
// an installed sender.
void ProfileHarness::InstallCaller() {
    Tizen::Io::Registry packages;
    ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
    const String section(kCallerAppId);
    // Removing the section first keeps a rerun from adding the values twice.
    packages.RemoveSection(section);
    ASSERT_EQ(E_SUCCESS, packages.AddSection(section));
    packages.AddValue(section, L"package_id", L"e2e");
    packages.AddValue(section, L"executable", String(SelfExecutable().c_str()));
    packages.AddValue(section, L"version", L"1.0.0");
    packages.AddValue(section, L"install_time", L"2026-01-12T09:30:00Z");
    packages.AddValue(section, L"operations", L"");
    ASSERT_EQ(E_SUCCESS, packages.Flush());
}

// mcc is left at UserRecord's default; SignIn writes it into the registry as is.
Servers::UserRecord ProfileHarness::DefaultUser() const {
    Servers::UserRecord user;
    user.loginId = kLoginId;
    user.password = kPassword;
    user.givenName = "Jane";
    user.familyName = "Doe";
    user.birthDate = "19840229";
    user.street = "1 High Street";
    user.postalCode = "AB1 2CD";
    user.phone = "07700900123";
    user.emailReceive = "Y";
    return user;
}

// The server-side records come first because the registry values need the userId, deviceId and
// token they return; the results stay in the fields for later checks.
void ProfileHarness::SignIn(const Servers::UserRecord& user, bool withOwnToken) {
    userId = servers.AddUser(user);
    ASSERT_FALSE(userId.empty());
    Servers::DeviceRecord record;
    record.userId = userId;
    record.model = "SIM-1";
    deviceId = servers.Store().RegisterDevice(record);
    userAuthToken = servers.Store().IssueUserAuthToken(userId, deviceId);
    SetRegistryValue("UserInfo", "loginId", user.loginId, false);
    // Only userId, the user auth token and the own access token are written encrypted.
    SetRegistryValue("UserInfo", "userId", userId, true);
    SetRegistryValue("UserInfo", "userauth_token", userAuthToken, true);
    SetRegistryValue("UserInfo", "deviceID", deviceId, false);
    SetRegistryValue("UserInfo", "mobileCountryCode", user.mcc, false);
    for (const char* flag : {"TnCValidation", "NameValidation", "EmailValidation", "AllValidation"}) {
        SetRegistryValue("UserInfo", flag, "Y", false);
    }
    if (withOwnToken) {
        SetRegistryValue("q7rm21vx9k", "access_token", servers.Store().IssueAccessToken(userId, "q7rm21vx9k"), true);
    }
    // Fills accountId, which the account-configure launches pass as the account id.
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Insert(kUiApp, user.loginId, accountId));
}

void ProfileHarness::SetRegistryValue(const std::string& section, const std::string& key, const std::string& value,
                                      bool encrypt) {
    WriteRegistryValue(device.DataPath(), section, key, value, encrypt);
}

// An earlier listener and answer are moved aside, not deleted, so a late reply to an earlier
// request still lands in a live object; Answer and WaitAnswer see only the newest.
void ProfileHarness::Send(const std::string& appId, const std::string& operation,
                          const std::map<std::string, std::string>& extra) {
    if (__pListener) {
        __earlierListeners.push_back(std::move(__pListener));
        __earlierAnswers.push_back(std::move(__pAnswer));
    }
    __pAnswer.reset(new AppAnswer());
    __pListener.reset(new Listener(*__pAnswer));
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(String(appId.c_str()), String(operation.c_str())));
    ASSERT_NE(nullptr, control) << appId << " " << operation;
    // SingleObjectDeleter makes the map delete the Strings added below when it goes out of scope.
    HashMap map(SingleObjectDeleter);
    map.Construct();
    for (const auto& kv : extra) map.Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
    ASSERT_EQ(E_SUCCESS, control->Start(nullptr, nullptr, &map, __pListener.get()));
}

void ProfileHarness::Launch(const std::string& operation, const std::map<std::string, std::string>& extra) {
    Send(kUiApp, operation, extra);
    // Any non-empty scene counts; the log is attached so a start-up failure shows why.
    ASSERT_TRUE(WaitScreen([](const json& s) { return s.value("scene", std::string()) != ""; }))
        << "Varnek shows no screen; log:\n"
        << ProgramLog(kUiApp);
}

void ProfileHarness::LaunchAccountDetailFront() {
    Launch(OPERATION_ACCOUNT_CONFIGURE_UTF8, {{DATA_KEY_ACCOUNT_ID_UTF8, std::to_string(accountId)}});
}

// The hold is set before launching so the sign-out's deauthenticate request is the one held.
void ProfileHarness::TapSignOutWithTheServersHeld() {
    SignIn(DefaultUser());
    Hold("deauthenticate");
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
    ASSERT_TRUE(WaitRequests("deauthenticate")) << ProgramLog(kUiApp);
}

void ProfileHarness::LaunchAccountDetail() {
    Launch(OPERATION_ACCOUNT_CONFIGURE_UTF8,
           {{DATA_KEY_ACCOUNT_ID_UTF8, std::to_string(accountId)}, {"service_category", "to_accontDetail"}});
}

// Expects the UI program to have ended after the service answers, and exactly one notification
// posted, which is then opened.
void ProfileHarness::OpenTheNotificationOfATokenRequest() {
    Send(kServiceApp, OPERATION_VIEW_UTF8,
         {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}});
    ASSERT_TRUE(WaitAnswer(30000).arrived);
    ASSERT_TRUE(WaitProgramEnded(kUiApp));
    std::vector<Sim::NotificationRecord> posted;
    ASSERT_EQ(E_SUCCESS, Sim::Notifications::List(posted));
    ASSERT_EQ(1u, posted.size());
    ASSERT_EQ(E_SUCCESS, Sim::Notifications::OpenNotification(posted[0].id));
}

// Before any Send, returns a default answer (arrived false, result -1). After a timeout the copy
// has arrived false.
AppAnswer ProfileHarness::WaitAnswer(int timeoutMs) {
    if (!__pAnswer) return AppAnswer();
    Sim::EventLoop::Main().RunUntil([this] { return __pAnswer->arrived; }, timeoutMs);
    return *__pAnswer;
}

// Runs what is pending on this side's loop first; a driver failure comes back as ok false with the
// error, after up to 60 s.
json ProfileHarness::Ui(const json& request) {
    // The caller's side keeps running meanwhile: answers and broadcasts arrive on its loop.
    Sim::EventLoop::Main().RunUntilIdle(0);
    json answer;
    std::string error;
    if (!Sim::UiDriver::Request(kUiApp, request, answer, error, 60000)) return json{{"ok", false}, {"error", error}};
    return answer;
}

json ProfileHarness::Screen() {
    Ui({{"cmd", "wait-idle"}, {"timeoutMs", 5000}});
    json answer = Ui({{"cmd", "screen"}});
    // An answer without ok true leaves __lastScreen null, which the wait helpers treat as no
    // match.
    __lastScreen = answer.value("ok", false) ? answer["screen"] : json();
    return __lastScreen;
}

// The predicate is tested before the time check, so even timeoutMs 0 gets one look; with 20000
// there are up to 1001 screens, 20 ms apart.
bool ProfileHarness::WaitScreen(const std::function<bool(const json&)>& pred, int timeoutMs) {
    for (int waited = 0;; waited += 20) {
        const json screen = Screen();
        if (!screen.is_null() && pred(screen)) return true;
        if (waited >= timeoutMs) return false;
        Sim::EventLoop::Main().RunFor(20);
    }
}

bool ProfileHarness::WaitScene(const std::string& sceneId, int timeoutMs) {
    // The lambda holds sceneId by reference, which is fine since WaitScreen runs it only before
    // returning.
    return WaitScreen([&sceneId](const json& s) { return s.value("scene", std::string()) == sceneId; }, timeoutMs);
}

bool ProfileHarness::WaitPopup(const std::string& text, int timeoutMs) {
    return WaitScreen([&text](const json& s) { return PopupText(s) == text; }, timeoutMs);
}

// The wait's result is ignored: on timeout this returns the last screen seen, which may still show
// the waiting popup or be null.
json ProfileHarness::SettledScreen(int timeoutMs) {
    WaitScreen([](const json& s) { return !HasWaitingPopup(s); }, timeoutMs);
    return __lastScreen;
}

// A reply without "ok" counts as failure.
bool ProfileHarness::Tap(const std::string& name) { return Ui({{"cmd", "tap"}, {"name", name}}).value("ok", false); }

bool ProfileHarness::TapAction(int actionId) { return Ui({{"cmd", "tap"}, {"action", actionId}}).value("ok", false); }

bool ProfileHarness::TapItem(const std::string& list, int index) {
    return Ui({{"cmd", "tap"}, {"name", list}, {"item", index}}).value("ok", false);
}

bool ProfileHarness::Type(const std::string& name, const std::string& text, bool replace) {
    return Ui({{"cmd", "type"}, {"name", name}, {"text", text}, {"replace", replace}}).value("ok", false);
}

// pConsumed, when given, gets the driver's "consumed" flag, false if absent.
bool ProfileHarness::Key(int code, bool* pConsumed) {
    const json answer = Ui({{"cmd", "key"}, {"code", code}});
    if (pConsumed != nullptr) *pConsumed = answer.value("consumed", false);
    return answer.value("ok", false);
}

::testing::AssertionResult ProfileHarness::Back(bool* pConsumed) {
    return BackAsAUser([this](const json& request) { return Ui(request); }, pConsumed);
}

bool ProfileHarness::Keypad(const std::string& name, const std::string& action) {
    return Ui({{"cmd", "keypad"}, {"name", name}, {"action", action}}).value("ok", false);
}

bool ProfileHarness::Rotate(int to) {
    json request = {{"cmd", "rotate"}};
    // With 0 the request carries no target, leaving the choice to the driver.
    if (to != 0) request["to"] = to;
    return Ui(request).value("ok", false);
}

bool ProfileHarness::Language(const std::string& language) {
    return Ui({{"cmd", "language"}, {"language", language}}).value("ok", false);
}

bool ProfileHarness::Snapshot(const std::string& path) {
    return Ui({{"cmd", "snapshot"}, {"path", path}}).value("ok", false);
}

::testing::AssertionResult ProfileHarness::AdvanceClock(int ms) {
    // The caller's side keeps running meanwhile, as for every other action.
    Sim::EventLoop::Main().RunUntilIdle(0);
    // The loop is drained first so the caller's pending work is done before the program's timers
    // move.
    return UiProgram(kUiApp).AdvanceClock(ms);
}

// Depth-first and pre-order, descending only through "form", "children" and "popups"; the first
// node named name wins, and the pointer is valid only while node lives.
const json* ProfileHarness::Find(const json& node, const std::string& name) {
    if (node.is_object()) {
        if (node.value("name", std::string()) == name) return &node;
        for (const char* key : {"form", "children", "popups"}) {
            auto it = node.find(key);
            if (it != node.end())
                if (const json* found = Find(*it, name)) return found;
        }
    } else if (node.is_array()) {
        for (const json& child : node)
            if (const json* found = Find(child, name)) return found;
    }
    return nullptr;
}

// The same walk as Find, but collecting every match in visit order.
std::vector<const json*> ProfileHarness::FindAll(const json& node, const std::string& name) {
    std::vector<const json*> out;
    std::function<void(const json&)> walk = [&](const json& n) {
        if (n.is_object()) {
            if (n.value("name", std::string()) == name) out.push_back(&n);
            for (const char* key : {"form", "children", "popups"}) {
                auto it = n.find(key);
                if (it != n.end()) walk(*it);
            }
        } else if (n.is_array()) {
            for (const json& child : n) walk(child);
        }
    };
    walk(node);
    return out;
}

json ProfileHarness::FieldOf(const json& screen, const std::string& name, const std::string& key) {
    const json* node = Find(screen, name);
    // A missing node or key both give null json.
    return node != nullptr && node->contains(key) ? (*node)[key] : json();
}

// Reads the last popup as the top one and tries the labels in this order; a popup with none of
// them gives "<popup>".
std::string ProfileHarness::PopupText(const json& screen) {
    if (!screen.contains("popups") || screen["popups"].empty()) return "";
    const json& top = screen["popups"].back();
    for (const char* name : {"TextLabel", "Normal_Label", "WaitLabel"}) {
        const json* label = Find(top, name);
        if (label != nullptr && label->contains("text")) return (*label)["text"].get<std::string>();
    }
    return "<popup>";
}

// Any popup with a WaitLabel counts, not just the top one.
bool ProfileHarness::HasWaitingPopup(const json& screen) {
    if (!screen.contains("popups")) return false;
    for (const json& popup : screen["popups"]) {
        if (Find(popup, "WaitLabel") != nullptr) return true;
    }
    return false;
}

bool ProfileHarness::RegistryExists() const { return std::filesystem::exists(device.DataPath() + "JXRegistry.ini"); }

std::string ProfileHarness::RegistryValue(const std::string& section, const std::string& key) const {
    return ReadRegistryValue(device.DataPath(), section, key);
}

// The store's status is ignored; a failed listing counts as zero.
int ProfileHarness::PlatformAccountCount() const {
    std::vector<Sim::AccountRow> rows;
    Sim::AccountStore::ListByProvider(kUiApp, rows);
    return static_cast<int>(rows.size());
}

// Checks before each 20 ms step, so a program already ended is seen at once.
bool ProfileHarness::WaitProgramEnded(const std::string& appId, int timeoutMs) const {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (!Sim::IsAppRunning(appId)) return true;
        Sim::EventLoop::Main().RunFor(20);
    }
    return false;
}

// A missing log file gives an empty string.
std::string ProfileHarness::ProgramLog(const std::string& appId) const {
    std::ifstream in(device.Path("run/" + appId + ".log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ProfileHarness::RequestKinds() const {
    std::vector<std::string> kinds;
    for (const auto& r : servers.Requests()) kinds.push_back(r.kind);
    return kinds;
}

bool ProfileHarness::Received(const std::string& kind) const { return !servers.Requests(kind).empty(); }

void ProfileHarness::OpenAccountDetailList() {
    LaunchAccountDetail();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    ASSERT_TRUE(WaitRequests("checklist"));
    SettledScreen();
}

void ProfileHarness::OpenPasswordCheck() {
    ASSERT_NO_FATAL_FAILURE(OpenAccountDetailList());
    ASSERT_TRUE(TapItem("MainList", 0));
    ASSERT_TRUE(WaitScene("PROFILECHECKPASSSCENE"));
}

// The count is checked once more after the loop, so a request arriving on the last step still
// counts.
bool ProfileHarness::WaitRequests(const std::string& kind, std::size_t count, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (servers.Requests(kind).size() >= count) return true;
        Sim::EventLoop::Main().RunFor(20);
    }
    return servers.Requests(kind).size() >= count;
}

void ProfileHarness::Hold(const std::string& kind) { HoldNextReply(servers, kind); }

void ProfileHarness::Fail(const std::string& kind, int status, const std::string& code, const std::string& message,
                          bool drop) {
    Servers::FailureRule rule;
    rule.kind = kind;
    rule.status = status;
    rule.code = code;
    rule.message = message;
    rule.drop = drop;
    // times 1 limits the rule to a single request of that kind.
    rule.times = 1;
    servers.AddFailure(rule);
}

std::vector<std::string> ProfileHarness::TextNotifications() const {
    std::vector<Sim::TextMessageRecord> records;
    Sim::Notifications::ListTexts(records);
    std::vector<std::string> texts;
    for (const auto& r : records) texts.push_back(r.text);
    return texts;
}

// Returns every state so far, which may be fewer than count on timeout; it needs the recorder made
// in SetUp.
std::vector<std::string> ProfileHarness::Broadcasts(std::size_t count, int timeoutMs) {
    Sim::EventLoop::Main().RunUntil([&] { return __pPort->states.size() >= count; }, timeoutMs);
    return __pPort->states;
}

// Reads the language's strings file line by line and returns the first line of the form id=text.
std::string ProfileHarness::Text(const std::string& id, const std::string& language) {
    std::ifstream in(std::string(VARNEK_SOURCE_DIR) + "/res/strings/" + language + ".ini");
    std::string line;
    while (std::getline(in, line)) {
        // Matching "id=" rather than id keeps "ok" from matching a line "okay=...".
        if (line.compare(0, id.size() + 1, id + "=") != 0) continue;
        std::string text;
        for (std::size_t i = id.size() + 1; i < line.size(); ++i) {
            // A backslash takes the next character literally, except n, which becomes a newline:
            // "A\nB" yields A, newline, B. A backslash at the line end is kept as is.
            if (line[i] == '\\' && i + 1 < line.size()) {
                text += line[i + 1] == 'n' ? '\n' : line[i + 1];
                ++i;
            } else {
                text += line[i];
            }
        }
        return text;
    }
    // A missing id gives a marker holding the id, so a failed lookup shows up in the assertion
    // output.
    return "<no text " + id + ">";
}

}  // namespace VarnekTest
