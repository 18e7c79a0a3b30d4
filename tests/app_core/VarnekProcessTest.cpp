#include "VarnekProcessTest.h"
#include "RegistryFile.h"

#include "DeviceTool.h"

#include "CVKValueCipher.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/Notifications.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Io/Registry.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace VarnekTest {

namespace {

const std::string kTestApp = std::string(VARNEK_BINARY_DIR) + "/tools/testapps/varnek-testapp";

std::string SelfExecutable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

class AnswerListener : public IAppControlResponseListener {
public:
    explicit AnswerListener(Answer& answer) : __answer(answer) {}
    void OnAppControlCompleteResponseReceived(const AppId& /*appId*/, const String& /*operationId*/,
                                              AppCtrlResult appControlResult, const IMap* pExtraData) override {
        __answer.arrived = true;
        __answer.result = appControlResult;
        __answer.hasMap = pExtraData != nullptr;
        if (pExtraData == nullptr) return;
        std::unique_ptr<IMapEnumerator> e(pExtraData->GetMapEnumeratorN());
        while (e->MoveNext() == E_SUCCESS) {
            const String* k = dynamic_cast<const String*>(e->GetKey());
            const String* v = dynamic_cast<const String*>(e->GetValue());
            if (k && v) __answer.map[k->ToUtf8()] = v->ToUtf8();
        }
    }

private:
    Answer& __answer;
};

// The pids in the second column of a log or events file.
std::set<int> PidsOf(const std::string& path, int column) {
    std::set<int> pids;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string word;
        for (int i = 0; i < column && (s >> word); ++i) {}
        try {
            pids.insert(std::stoi(word));
        } catch (...) {}
    }
    return pids;
}

void KillIfRunning(int pid, const std::string& executable) {
    struct stat wanted {};
    struct stat exe {};
    if (::stat(executable.c_str(), &wanted) != 0) return;
    if (::stat(("/proc/" + std::to_string(pid) + "/exe").c_str(), &exe) == 0 && exe.st_ino == wanted.st_ino &&
        exe.st_dev == wanted.st_dev) {
        ::kill(pid, SIGKILL);
    }
}

}  // namespace

std::string VarnekProcessTest::View() { return OPERATION_VIEW_UTF8; }
std::string VarnekProcessTest::AccountAdd() { return OPERATION_ACCOUNT_ADD_UTF8; }
std::string VarnekProcessTest::AccountConfigure() { return OPERATION_ACCOUNT_CONFIGURE_UTF8; }
std::string VarnekProcessTest::Main() { return OPERATION_MAIN_UTF8; }
std::string VarnekProcessTest::NotificationKey() { return DATA_KEY_NOTIFICATION_UTF8; }
std::string VarnekProcessTest::AccountIdKey() { return DATA_KEY_ACCOUNT_ID_UTF8; }

void VarnekProcessTest::SetUp() {
    AccountServersTest::SetUp();
    if (HasFatalFailure()) return;
    Sim::EventLoop::Main().Reset();
    // The program's log goes to run/<app id>.log, its timers wait for the test.
    ::unsetenv("VARNEK_LOG_STDERR");
    ::unsetenv("VARNEK_LOG_FILE");
    ::setenv("VARNEK_MANUAL_CLOCK", "1", 1);
    ASSERT_TRUE(Sim::Device::SetFact("developer_mode", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "234"));
    const std::string base = servers->BaseUrl();
    std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><group><name>Varnek</name>"
        << "<host>auth:" << base << "</host><host>profile:" << base << "</host>"
        << "<host>account:" << base << "</host><host>license:" << base << "</host>"
        << "<host>static.varnek-account.example:" << base << "</host>"
        << "<host>account.dravik.example:" << base << "</host>"
        << "</group></prop>\n";
    std::string out;
    ASSERT_EQ(0, RunDeviceTool(device.Root(), "install --bin-dir '" VARNEK_BINARY_DIR "'", &out)) << out;
    InstallSelfAs(kCaller);
    // The store application: the scripted test app records what it is asked.
    Tizen::Io::Registry packages;
    ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
    packages.AddSection(String(kStore));
    packages.AddValue(String(kStore), L"package_id", L"m2xk58tc7r");
    packages.AddValue(String(kStore), L"executable", String(kTestApp.c_str()));
    packages.AddValue(String(kStore), L"operations", String(OPERATION_VARNEKSTORE_VIEW));
    ASSERT_EQ(E_SUCCESS, packages.Flush());
    Sim::Device::SetCurrentAppId(kCaller);
}

void VarnekProcessTest::TearDown() {
    Sim::StopAppEndpoint();
    for (int pid : PidsOf(device.Path(std::string("run/") + kVarnek + ".log"), 2))
        KillIfRunning(pid, VARNEK_BINARY_DIR "/app/Varnek");
    for (int pid : PidsOf(device.Path("opt/apps/m2xk58tc7r/data/m2xk58tc7r.VarnekStore.events"), 1))
        KillIfRunning(pid, kTestApp);
    ::unsetenv("VARNEK_MANUAL_CLOCK");
    Sim::EventLoop::Main().Reset();
    Sim::Device::SetCurrentAppId("");
}

void VarnekProcessTest::InstallSelfAs(const std::string& appId, const std::string& operations) {
    Tizen::Io::Registry packages;
    ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
    const String section(appId.c_str());
    packages.RemoveSection(section);
    ASSERT_EQ(E_SUCCESS, packages.AddSection(section));
    packages.AddValue(section, L"package_id", String(appId.substr(0, appId.find('.')).c_str()));
    packages.AddValue(section, L"executable", String(SelfExecutable().c_str()));
    packages.AddValue(section, L"operations", String(operations.c_str()));
    ASSERT_EQ(E_SUCCESS, packages.Flush());
}

Answer& VarnekProcessTest::Send(const std::string& operation, const std::map<std::string, std::string>& extra,
                                const std::string& callerAppId) {
    __answers.push_back(std::make_unique<Answer>());
    Answer& answer = *__answers.back();
    __listeners.push_back(std::make_unique<AnswerListener>(answer));
    Sim::Device::SetCurrentAppId(callerAppId);
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(String(kVarnek), String(operation.c_str())));
    if (!control) {
        ADD_FAILURE() << "Varnek does not serve " << operation;
        return answer;
    }
    HashMap map(SingleObjectDeleter);
    map.Construct();
    for (const auto& kv : extra) map.Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
    const result r = control->Start(nullptr, nullptr, extra.empty() ? nullptr : &map, __listeners.back().get());
    if (r != E_SUCCESS) ADD_FAILURE() << "AppControl::Start: " << GetErrorMessage(r);
    return answer;
}

bool VarnekProcessTest::Wait(const Answer& answer, int timeoutMs) {
    return Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, timeoutMs);
}

Answer VarnekProcessTest::Call(const std::string& operation, const std::map<std::string, std::string>& extra,
                               const std::string& callerAppId) {
    Answer& answer = Send(operation, extra, callerAppId);
    EXPECT_TRUE(Wait(answer)) << "no answer";
    return answer;
}

void VarnekProcessTest::LaunchWithoutCaller(const std::map<std::string, std::string>& extra) {
    ASSERT_EQ(E_SUCCESS, Sim::LaunchApp(kVarnek, OPERATION_MAIN_UTF8, extra));
}

bool VarnekProcessTest::IsRunning() const { return Sim::IsAppRunning(kVarnek); }

std::set<int> VarnekProcessTest::RunningInstances() const {
    struct stat program {};
    std::set<int> running;
    if (::stat(VARNEK_BINARY_DIR "/app/Varnek", &program) != 0) return running;
    for (int pid : PidsOf(device.Path(std::string("run/") + kVarnek + ".log"), 2)) {
        struct stat exe {};
        if (::stat(("/proc/" + std::to_string(pid) + "/exe").c_str(), &exe) == 0 && exe.st_ino == program.st_ino &&
            exe.st_dev == program.st_dev)
            running.insert(pid);
    }
    return running;
}

bool VarnekProcessTest::WaitEnded(int timeoutMs) const {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (!IsRunning()) return true;
        Sim::EventLoop::Main().RunFor(20);
    }
    return false;
}

bool VarnekProcessTest::EndProgram() {
    for (int pid : PidsOf(device.Path(std::string("run/") + kVarnek + ".log"), 2))
        KillIfRunning(pid, VARNEK_BINARY_DIR "/app/Varnek");
    return WaitEnded();
}

nlohmann::json VarnekProcessTest::Tool(const std::string& args, int* pExit) const {
    std::string out;
    const int exitCode = RunDeviceTool(device.Root(), args, &out);
    if (pExit != nullptr) *pExit = exitCode;
    return nlohmann::json::parse(out, nullptr, false);
}

std::vector<nlohmann::json> VarnekProcessTest::Notifications() const {
    std::vector<nlohmann::json> out;
    const nlohmann::json tray = Tool("notifications");
    if (!tray.contains("notifications")) return out;
    for (const auto& n : tray["notifications"]) {
        if (n.value("app_id", "") == kVarnek) out.push_back(n);
    }
    return out;
}

std::vector<std::string> VarnekProcessTest::Texts() const {
    std::vector<std::string> out;
    const nlohmann::json tray = Tool("notifications");
    if (!tray.contains("texts")) return out;
    for (const auto& t : tray["texts"]) {
        if (t.value("app_id", "") == kVarnek) out.push_back(t.value("text", ""));
    }
    return out;
}

std::string VarnekProcessTest::Log() const {
    std::ifstream in(device.Path(std::string("run/") + kVarnek + ".log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool VarnekProcessTest::WaitUntil(const std::function<bool()>& cond, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sim::EventLoop::Main().RunFor(20);
    }
}

bool VarnekProcessTest::WaitScreen(const std::function<bool(const nlohmann::json&)>& pred, nlohmann::json* pLast,
                                   int timeoutMs) const {
    return WaitUntil(
        [&] {
            nlohmann::json screen = Screen();
            if (!screen.is_object()) screen = nlohmann::json::object();  // no screen yet
            const bool holds = pred(screen);
            if (pLast != nullptr) *pLast = std::move(screen);
            return holds;
        },
        timeoutMs);
}

bool VarnekProcessTest::WaitLog(const std::string& text, int timeoutMs) const {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (LogHas(text)) return true;
        Sim::EventLoop::Main().RunFor(20);
    }
    return false;
}

int VarnekProcessTest::SignInOnDevice(const std::string& loginId) {
    Servers::UserRecord user;
    user.loginId = loginId;
    user.password = "Passw0rd!";
    userId = servers->AddUser(user);
    EXPECT_FALSE(userId.empty());
    Servers::DeviceRecord record;
    record.userId = userId;
    record.model = "SIM-1";
    deviceId = servers->Store().RegisterDevice(record);
    const std::string userAuthToken = servers->Store().IssueUserAuthToken(userId, deviceId);
    SetRegistryValue("UserInfo", "loginId", loginId, false);
    SetRegistryValue("UserInfo", "userId", userId, true);
    SetRegistryValue("UserInfo", "userauth_token", userAuthToken, true);
    SetRegistryValue("UserInfo", "deviceID", deviceId, false);
    SetRegistryValue("UserInfo", "mobileCountryCode", "234", false);
    int accountId = -1;
    EXPECT_EQ(E_SUCCESS, Sim::AccountStore::Insert(kVarnek, loginId, accountId));
    return accountId;
}

void VarnekProcessTest::SetRegistryValue(const std::string& section, const std::string& key, const std::string& value,
    bool encrypt) {
    WriteRegistryValue(device.DataPath(), section, key, value, encrypt);
}

std::string VarnekProcessTest::RegistryValue(const std::string& section, const std::string& key) const {
    return ReadRegistryValue(device.DataPath(), section, key);
}

std::vector<std::string> VarnekProcessTest::StoreEvents() const {
    std::vector<std::string> out;
    std::ifstream in(device.Path("opt/apps/m2xk58tc7r/data/m2xk58tc7r.VarnekStore.events"));
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

}  // namespace VarnekTest
