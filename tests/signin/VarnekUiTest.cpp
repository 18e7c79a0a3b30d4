/*
 * Builds a simulated device for UI tests of Varnek and gives the tests helpers to drive it. SetUp
 * records device facts, writes a property file that points each listed host at the local servers'
 * base URL, registers the UI app, the service and this test process in packages.ini, copies the
 * package resources, and then makes the caller app current. Tests launch the UI with AppCaller
 * requests and drive it through UiProgram: typing, taps and reading popups. TearDown ends a UI
 * that is still running and resets the current app and the main event loop. RequestKinds and
 * FilesHolding let tests inspect server traffic and device files afterwards.
 */
#include "VarnekUiTest.h"

#include "CVKSignInForm.h"

#include "ResourceText.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Io/Registry.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace VarnekTest {

namespace {

// Resolves /proc/self/exe to this test process's own binary, so the process can be registered as
// an app; on error ec is set and an empty string comes back.
std::string SelfExecutable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string VarnekUiTest::OperationView() { return Tizen::App::OPERATION_VIEW_UTF8; }

void VarnekUiTest::SetUp() {
    AccountServersTest::SetUp();
    // Stops here if the base fixture already failed fatally, so no device state is built on top of
    // it.
    if (HasFatalFailure()) return;
    // The programs write their logs to run/<app id>.log, where the tests look for secrets.
    ::unsetenv("VARNEK_LOG_STDERR");
    ::unsetenv("VARNEK_LOG_FILE");
    ASSERT_TRUE(Sim::Device::SetFact("developer_mode", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "true"));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "234"));
    // Width() is virtual, so under WidthTest this fact becomes the test parameter, 480 or 720.
    ASSERT_TRUE(Sim::Device::SetFact("screen_width", std::to_string(Width())));
    ASSERT_TRUE(Sim::Device::SetFact("language", "eng_GB"));
    const std::string base = servers->BaseUrl();
    std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
    std::ofstream properties(device.Path("opt/usr/media/Others/zud_service.prop"));
    properties << "<prop><group><name>Varnek</name>";
    // Every key gets the same base URL, e.g. "<host>auth:" + base + "</host>", so all of these
    // hosts reach the local servers.
    for (const char* key :
         {"auth", "profile", "account", "license", "static.varnek-account.example", "account.dravik.example"})
        properties << "<host>" << key << ":" << base << "</host>";
    properties << "</group></prop>\n";
    properties.close();

    using namespace Tizen::App;
    // The operations the app accepts are joined with ';'.
    InstallApp(Sim::kUiAppId, VARNEK_BINARY_DIR "/app/Varnek",
               std::string(OPERATION_MAIN_UTF8) + ";" + OPERATION_VIEW_UTF8 + ";" + OPERATION_ACCOUNT_ADD_UTF8 + ";" +
                   OPERATION_ACCOUNT_CONFIGURE_UTF8);
    InstallApp(Sim::kServiceAppId, VARNEK_BINARY_DIR "/service/VarnekService",
               std::string(OPERATION_VIEW_UTF8) + ";" + OPERATION_ACCOUNT_SIGNOUT_UTF8);
    // Registered with no operations because this process only sends requests.
    InstallApp(kCallerAppId, SelfExecutable(), "");
    // The package's resources (texts and bitmaps for the screen width).
    std::filesystem::copy(VARNEK_SOURCE_DIR "/res", device.Path(std::string("opt/apps/") + Sim::kPackageId + "/res"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Requests sent from here on come from kCallerAppId.
    Sim::Device::SetCurrentAppId(kCallerAppId);
}

void VarnekUiTest::TearDown() {
    // A program still on a screen is ended; it was started for this test.
    const int pid = ui.IsRunning() ? ui.Pid() : 0;
    if (pid > 0) ::kill(pid, SIGTERM);
    // SIGTERM is given up to 10000 ms before SIGKILL.
    if (pid > 0 && !ui.WaitEnded(10000)) ::kill(pid, SIGKILL);
    Sim::Device::SetCurrentAppId("");
    // Clears the main event loop so the next test does not inherit events queued by this one.
    Sim::EventLoop::Main().Reset();
}

void VarnekUiTest::InstallApp(const std::string& appId, const std::string& executable, const std::string& operations) {
    using Tizen::Base::String;
    Tizen::Io::Registry packages;
    // "a+" keeps the sections of apps that were installed earlier.
    ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
    const String section(appId.c_str());
    // Removing the section first makes a repeated install replace it instead of adding a
    // duplicate.
    packages.RemoveSection(section);
    ASSERT_EQ(E_SUCCESS, packages.AddSection(section));
    // package_id is the text before the first '.', e.g. "w9fp36zd0h.DravikAccountService" gives
    // "w9fp36zd0h"; an id with no dot is used whole, because find returns npos.
    packages.AddValue(section, L"package_id", String(appId.substr(0, appId.find('.')).c_str()));
    packages.AddValue(section, L"executable", String(executable.c_str()));
    packages.AddValue(section, L"version", L"1.0.0");
    packages.AddValue(section, L"install_time", L"2026-01-12T09:30:00Z");
    packages.AddValue(section, L"operations", String(operations.c_str()));
    ASSERT_EQ(E_SUCCESS, packages.Flush());
}

void VarnekUiTest::InstallCallingApp(const std::string& appId) { InstallApp(appId, SelfExecutable(), ""); }

void VarnekUiTest::InstallJXAccountApp() {
    InstallApp("w9fp36zd0h.DravikAccountService", SelfExecutable(), Tizen::App::OPERATION_ACCOUNT_USERINFO_UTF8);
}

std::string VarnekUiTest::AddUser(Servers::UserRecord user) {
    // Empty fields take the defaults, so AddUser() creates kLoginId / kPassword named "Ann".
    if (user.loginId.empty()) user.loginId = kLoginId;
    if (user.password.empty()) user.password = kPassword;
    if (user.givenName.empty()) user.givenName = "Ann";
    const std::string userId = servers->AddUser(user);
    EXPECT_FALSE(userId.empty());
    // Registers the client whose id and secret LaunchSignIn sends.
    servers->AddClient(kClientId, kClientSecret);
    return userId;
}

AppCaller::SentRequest& VarnekUiTest::Launch(const std::map<std::string, std::string>& extra,
                                             const std::string& operation) {
    AppCaller::SentRequest& request = caller.Send(Sim::kUiAppId, operation, extra);
    EXPECT_TRUE(ui.WaitRunning()) << "Varnek does not serve its UI driver";
    return request;
}

AppCaller::SentRequest& VarnekUiTest::LaunchSignIn(const std::map<std::string, std::string>& more) {
    std::map<std::string, std::string> extra = {{"client_id", kClientId}, {"client_secret", kClientSecret}};
    // insert never overwrites existing keys, so more cannot replace client_id or client_secret.
    extra.insert(more.begin(), more.end());
    AppCaller::SentRequest& request = Launch(extra);
    // On failure the screen dump shows which scene was reached instead.
    EXPECT_TRUE(ui.WaitScene("ACCOUNTSCENE")) << ui.Screen().dump(1);
    return request;
}

void VarnekUiTest::SignInWith(const std::string& email, const std::string& password) {
    ASSERT_TRUE(ui.Type("emailAddressEditField", email, true));
    ASSERT_TRUE(ui.Type("passwordEditField", password, true));
    ASSERT_TRUE(ui.TapAction(CVKSignInForm::ACTION_ID_SIGN_IN));
}

std::string VarnekUiTest::Text(const std::string& id, const std::string& language) {
    return ResourceText(id, language);
}

std::string VarnekUiTest::PopupText(const nlohmann::json& screen) {
    // Returns "" for a non-object screen, or when the screen has no popups or an empty list.
    if (!screen.is_object() || !screen.contains("popups") || screen["popups"].empty()) return std::string();
    // The last entry in popups is the popup shown last.
    const nlohmann::json* label = UiDriverTest::FindNode(screen["popups"].back(), "TextLabel");
    return label != nullptr ? label->value("text", std::string()) : std::string();
}

void VarnekUiTest::ClosePopup() {
    ASSERT_TRUE(ui.Tap("Normal_Button"));
    // Waiting for idle lets the next screen read see the popup already gone.
    ui.WaitIdle();
}

std::vector<std::string> VarnekUiTest::RequestKinds() const {
    std::vector<std::string> kinds;
    for (const auto& r : servers->Requests()) kinds.push_back(r.kind);
    return kinds;
}

bool VarnekUiTest::WaitAppEnded(const std::string& appId, int timeoutMs) {
    // Polls every 20 ms; the default 10000 ms allows 500 polls, followed by one final check.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (!Sim::IsAppRunning(appId)) return true;
        ::usleep(20000);
    }
    return !Sim::IsAppRunning(appId);
}

std::vector<std::string> VarnekUiTest::FilesHolding(const std::string& text) const {
    std::vector<std::string> found;
    // Walks every file under the device root, so it is slow on large trees.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(device.Root())) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        if (path.find("/db/servers") != std::string::npos) continue;  // the servers' own accounts
        if (ReadFile(path).find(text) != std::string::npos) found.push_back(path);
    }
    return found;
}

}  // namespace VarnekTest
