/*
 * Runs the application core inside this test process and drives it from outside. SetUp installs
 * the device tool's packages and apps and registers this executable as Varnek's. It also writes a
 * prop file that sends every service host to the local servers, then starts VarnekApp on a frame
 * whose current form is a PopupHostForm. Callers and listeners are device-tool processes that
 * ToolRun runs on background threads, and the helpers pump the main event loop until their
 * conditions hold. TearDown unwinds in a fixed order: terminate the app, stop the endpoint, join
 * the tool threads, then drop frames, scenes and the loop.
 */
#include "FormManagerTest.h"
#include "RegistryFile.h"

#include "DeviceTool.h"

#include "CJXHostNames.h"
#include "CVKAppControlManager.h"
#include "CVKFormManager.h"
#include "CVKSceneRegister.h"
#include "CVKValueCipher.h"
#include "VarnekFrame.h"

#include <Sim/AccountStore.h>
#include <Sim/AppHooks.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/Io/MessagePortManager.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace Tizen::Base;
using nlohmann::json;

namespace VarnekTest {

namespace {

const std::string kSourceRes = std::string(VARNEK_SOURCE_DIR) + "/res";

// Uses the error_code overload, so a failed read yields an empty path instead of throwing.
std::string SelfExecutable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Each word becomes one shell argument, so spaces and '=' inside it stay together.
std::string Quote(const std::string& word) { return "'" + word + "'"; }

// Depth-first search that returns the first match: the node's own name, then its "form",
// "children" and "popups" subtrees in that order. Arrays are searched element by element. The
// result points into node, so it is valid only while node lives; nullptr means no match.
const json* FindByName(const json& node, const std::string& name) {
    if (node.is_object()) {
        if (node.value("name", std::string()) == name) return &node;
        for (const char* key : {"form", "children", "popups"}) {
            auto it = node.find(key);
            if (it != node.end())
                if (const json* found = FindByName(*it, name)) return found;
        }
    } else if (node.is_array()) {
        for (const json& child : node)
            if (const json* found = FindByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool PopupHostForm::Initialize() {
    return !IsFailed(Construct(Tizen::Ui::Controls::FORM_STYLE_INDICATOR | Tizen::Ui::Controls::FORM_STYLE_HEADER));
}

ToolRun::ToolRun(const std::string& root, const std::string& args) {
    // The thread writes __exitCode and __out before the atomic __done is set. A reader that sees
    // Done() true therefore sees the finished output.
    __worker = std::thread([this, root, args] {
        __exitCode = RunDeviceTool(root, args, &__out);
        __done = true;
        // The empty task makes a waiting RunUntil recheck Done() at once instead of at the end of
        // its slice.
        Sim::EventLoop::Main().Post([] {});  // wakes a loop waiting for it
    });
}

// Destroying a ToolRun blocks until the tool has exited, at most until its own --timeout.
ToolRun::~ToolRun() {
    if (__worker.joinable()) __worker.join();
}

void FormManagerTest::SetUp() {
    AccountServersTest::SetUp();
    // Each ASSERT below returns from SetUp on failure, so later steps assume the earlier ones
    // held.
    if (HasFatalFailure()) return;
    Sim::EventLoop::Main().Reset();
    ::unsetenv("VARNEK_MANUAL_CLOCK");
    ASSERT_TRUE(Sim::Device::SetFact("developer_mode", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "234"));
    // The tool's output is discarded; only its exit code is checked.
    ASSERT_EQ(0, RunDeviceTool(device.Root(),
                               "install --bin-dir '" VARNEK_BINARY_DIR "' --res '" + kSourceRes + "' >/dev/null"));
    for (const char* appId : {kCaller, kListener}) {
        ASSERT_EQ(0, RunDeviceTool(device.Root(), std::string("install-app ") + appId + " >/dev/null"));
    }
    // This process is the program Varnek.
    {
        Tizen::Io::Registry packages;
        ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
        // Launches of Varnek by other programs then start this test binary.
        packages.SetValue(String(kVarnek), L"executable", String(SelfExecutable().c_str()));
        ASSERT_EQ(E_SUCCESS, packages.Flush());
    }
    const std::string host = servers->BaseUrl();
    std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
    // Lists each host name with the base URL of the servers in this process, so the app's network
    // calls reach them.
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><group><name>Varnek</name>"
        << "<host>auth:" << host << "</host><host>profile:" << host << "</host>"
        << "<host>account:" << host << "</host><host>license:" << host << "</host>"
        << "<host>" << String(CJX_TERMS_HOST_NAME).ToUtf8() << ":" << host << "</host>"
        << "</group></prop>";
    // These run before the app is created, so start-up sees the mapping, the app id and an empty
    // scene manager.
    Sim::Device::RegisterXmlPathMapping();
    Sim::Device::SetCurrentAppId(kVarnek);
    Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();

    app.reset(new VarnekApp());
    // OnAppInitializing receives the fixture's registry, the same one OnAppTerminating gets in
    // TearDown.
    ASSERT_TRUE(app->OnAppInitializing(registry));
    VarnekFrame* pFrame = new VarnekFrame();
    ASSERT_EQ(E_SUCCESS, pFrame->Construct());
    pFrame->SetName(L"Varnek");
    app->AddFrame(*pFrame);
    // Runs after the frame is added, and before the host form becomes current.
    CVKSceneRegister::RegisterAllScenes();
    pHost = new PopupHostForm();
    ASSERT_TRUE(pHost->Initialize());
    ASSERT_EQ(E_SUCCESS, pFrame->AddControl(pHost));
    ASSERT_EQ(E_SUCCESS, pFrame->SetCurrentForm(pHost));
    // Listening as the app: requests and broadcasts reach this process.
    ASSERT_NE(nullptr, Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"Varnek"));
    // Lets start-up drawing finish before the test body runs.
    Sim::UiDriver::WaitIdle();
}

void FormManagerTest::TearDown() {
    // Guards against SetUp having failed before the app was created.
    if (app) {
        app->OnAppTerminating(registry);
        Tizen::System::SettingInfo::RemoveSettingEventListener(*app);
        Tizen::App::AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(nullptr);
    }
    // A caller still waiting hears that the program has gone.
    Sim::StopAppEndpoint();
    // Resetting joins the tool threads. The endpoint is stopped first so a waiting caller ends now
    // instead of after its 60-second timeout.
    caller.reset();
    listener.reset();
    Tizen::Ui::Controls::Frame::_DeleteAllFrames();
    Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
    app.reset();
    Sim::EventLoop::Main().Reset();
    Sim::Device::SetCurrentAppId("");
}

void FormManagerTest::Request(const std::map<std::string, std::string>& more, const std::string& operation) {
    // Entries in more are copied after the client pair, so they override it. The map keeps keys
    // sorted, so the pairs are appended in key order: 'a=b' comes before 'client_id=…'.
    std::map<std::string, std::string> extra = {{"client_id", kClientId}, {"client_secret", kClientSecret}};
    for (const auto& kv : more) extra[kv.first] = kv.second;
    std::string args = std::string("appcontrol --caller ") + kCaller + " --timeout 60 " + kVarnek + " " +
                       Quote(operation.empty() ? Tizen::App::OPERATION_VIEW_UTF8 : operation);
    for (const auto& kv : extra) args += " " + Quote(kv.first + "=" + kv.second);
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    caller.reset(new ToolRun(device.Root(), args));
    // Arrival means the app control manager holds a request id other than NO_REQUEST. Otherwise
    // the test fails fatally after the default timeout.
    ASSERT_TRUE(RunUntil([pAppControl] { return pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST; }))
        << "the request did not arrive";
}

// Returns null when there is no caller or it has not finished in time. Output parses without
// exceptions, so output that is not JSON gives a discarded value, not null.
json FormManagerTest::WaitAnswer(int timeoutMs) {
    if (!caller) return json();
    RunUntil([this] { return caller->Done(); }, timeoutMs);
    if (!caller->Done()) return json();
    return caller->Output();
}

bool FormManagerTest::CallerWaits() {
    if (!Settle() || !Sim::EventLoop::Main().RunUntilIdle()) return false;
    // Requires exactly one waiting caller, and that caller must be ours and unfinished.
    return Sim::AppControlCallersWaiting() == 1 && caller && !caller->Done();
}

void FormManagerTest::StartListener() {
    listener.reset(
        new ToolRun(device.Root(), std::string("listen ") + kListener + " VarnekPort --count 1 --timeout 60"));
    const std::string ports = device.Path(std::string("run/") + kListener + ".ports");
    ASSERT_TRUE(RunUntil([&ports] { return std::filesystem::exists(ports); })) << "the listener does not listen";
}

json FormManagerTest::ListenerMessages(int timeoutMs) {
    if (!listener) return json();
    RunUntil([this] { return listener->Done(); }, timeoutMs);
    return listener->Done() ? listener->Output() : json();
}

void FormManagerTest::Post(EJXRequestMethodType id, Tizen::Base::Collection::IList* pArgs) {
    CVKFormManager::GetInstance()->SendUserEvent(id, pArgs);
}

bool FormManagerTest::RunUntil(const std::function<bool()>& cond, int timeoutMs) {
    // In short slices: some conditions (other programs, files) change without waking the loop.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (Sim::EventLoop::Main().RunUntil(cond, 20)) return true;
    }
    return cond();
}

bool FormManagerTest::Settle(int timeoutMs) {
    // A reply may post the next request: settled once the queued work has run and
    // no request is in flight.
    for (;;) {
        // Each round gets a fresh timeout, so the total wait can exceed timeoutMs. The method
        // returns false only when a single round times out.
        if (!RunUntil([] { return !CVKFormManager::GetInstance()->IsRequestRunning(); }, timeoutMs)) return false;
        Sim::UiDriver::WaitIdle();
        // WaitIdle may have started a new request, so the check is repeated before declaring the
        // program settled.
        if (!CVKFormManager::GetInstance()->IsRequestRunning()) return true;
    }
}

json FormManagerTest::Screen() {
    Sim::UiDriver::WaitIdle();
    return Sim::UiDriver::Screen();
}

std::string FormManagerTest::PopupText() {
    // Only the popups subtree is searched. The first TextLabel found wins.
    const json popups = Screen().value("popups", json::array());
    const json* pText = FindByName(popups, "TextLabel");
    return pText != nullptr ? pText->value("text", std::string()) : std::string();
}

void FormManagerTest::TapPopupButton() {
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    Sim::UiDriver::WaitIdle();
}

std::string FormManagerTest::AddServerUser(Servers::UserRecord user) {
    // Empty fields take the fixture's login id and password. The client pair is registered on
    // every call.
    if (user.loginId.empty()) user.loginId = kLoginId;
    if (user.password.empty()) user.password = kPassword;
    servers->AddClient(kClientId, kClientSecret);
    userId = servers->AddUser(user);
    return userId;
}

int FormManagerTest::SignInOnDevice() {
    AddServerUser();
    Servers::DeviceRecord record;
    record.userId = userId;
    record.model = "SIM-1";
    const std::string deviceId = servers->Store().RegisterDevice(record);
    const std::string userAuthToken = servers->Store().IssueUserAuthToken(userId, deviceId);
    WriteRegistryValue(device.DataPath(), "UserInfo", "loginId", kLoginId, false);
    WriteRegistryValue(device.DataPath(), "UserInfo", "userId", userId, true);
    WriteRegistryValue(device.DataPath(), "UserInfo", "userauth_token", userAuthToken, true);
    WriteRegistryValue(device.DataPath(), "UserInfo", "deviceID", deviceId, false);
    // Stays -1 if the insert fails; EXPECT lets the test continue and receive that value.
    int accountId = -1;
    EXPECT_EQ(E_SUCCESS, Sim::AccountStore::Insert(kVarnek, kLoginId, accountId));
    return accountId;
}

std::string FormManagerTest::RegistryValue(const std::string& section, const std::string& key) const {
    return ReadRegistryValue(device.DataPath(), section, key);
}

bool FormManagerTest::RegistryExists() const { return std::filesystem::exists(device.DataPath() + "JXRegistry.ini"); }

int FormManagerTest::AccountCount() const {
    std::vector<Sim::AccountRow> rows;
    // The return code is not checked, so a failed listing counts as zero accounts.
    Sim::AccountStore::ListByProvider(kVarnek, rows);
    return static_cast<int>(rows.size());
}

}  // namespace VarnekTest
