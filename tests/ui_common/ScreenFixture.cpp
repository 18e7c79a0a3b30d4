/*
 * Starts the UI program inside the simulated device for each test and gives the screen tests their
 * helpers: text lookup in the source string files, searches through the JSON screen dump, and
 * scene, language and orientation drivers. StartProgram must run first in a test. It sets the
 * device facts, installs the packages, points every service host at the local servers and builds
 * the app, frame and scenes. It also installs an observer that records each user event sent to the
 * form manager into posted, which PostedIds and the tests read back. TearDown undoes this in
 * reverse so the next test starts from an empty scene manager, no frames and a reset event loop.
 */
#include "ScreenFixture.h"

#include "CJXUtil.h"
#include "CVKFormManager.h"
#include "CVKReplyFolder.h"
#include "CVKSceneRegister.h"
#include "CommonFormConstants.h"
#include "VarnekApp.h"
#include "VarnekFrame.h"

#include "DeviceTool.h"

#include <CJXHostNames.h>
#include <Sim/AppHooks.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/UiInput.h>
#include <Sim/UserEventTrace.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/AppRegistry.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using nlohmann::json;
using Tizen::Base::String;

namespace UiCommonTest {

namespace {

// The source tree's resources: the installer copies them, and Text reads the string files from
// them.
const std::string kSourceRes = std::string(VARNEK_SOURCE_DIR) + "/res";

// Points the auth, profile, account, license and terms host names at the local servers on the
// given port, all over https to 127.0.0.1.
void WritePropertyFile(const VarnekTest::TestDevice& device, int port) {
    const std::string host = "https://127.0.0.1:" + std::to_string(port);
    fs::create_directories(device.Path("opt/usr/media/Others"));
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><group><name>Varnek</name>"
        << "<host>auth:" << host << "</host>"
        << "<host>profile:" << host << "</host>"
        << "<host>account:" << host << "</host>"
        << "<host>license:" << host << "</host>"
        << "<host>" << Utf8(CJX_TERMS_HOST_NAME) << ":" << host << "</host>"
        << "</group></prop>";
}

}  // namespace

std::string Utf8(const String& text) { return text.ToUtf8(); }

// The language "eng_GB" reads "strings/eng-GB.ini". Only a line whose key before the first "="
// equals the id exactly matches; "\n" escapes become newlines. A missing file or id gives an empty
// string.
std::string Text(const std::string& id, const std::string& language) {
    std::string file = language;
    for (char& c : file)
        if (c == '_') c = '-';
    std::ifstream in(kSourceRes + "/strings/" + file + ".ini");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && line.compare(0, eq, id) == 0 && eq == id.size()) {
            std::string text = line.substr(eq + 1);
            for (std::size_t p = 0; (p = text.find("\\n", p)) != std::string::npos;) text.replace(p, 2, "\n");
            return text;
        }
    }
    return std::string();
}

// Depth-first search through the "form", "children" and "popups" keys in that order, returning the
// first node with that name, or nullptr.
const json* Find(const json& screen, const std::string& name) {
    if (screen.is_object()) {
        if (screen.value("name", std::string()) == name) return &screen;
        for (const char* key : {"form", "children", "popups"}) {
            auto it = screen.find(key);
            if (it != screen.end())
                if (const json* found = Find(*it, name)) return found;
        }
    } else if (screen.is_array()) {
        for (const json& child : screen)
            if (const json* found = Find(child, name)) return found;
    }
    return nullptr;
}

// The same walk as Find, but it collects every node of the type instead of stopping at the first.
std::vector<const json*> FindAll(const json& node, const std::string& type) {
    std::vector<const json*> out;
    std::function<void(const json&)> walk = [&](const json& n) {
        if (n.is_object()) {
            if (n.value("type", std::string()) == type) out.push_back(&n);
            for (const char* key : {"form", "children", "popups"}) {
                auto it = n.find(key);
                if (it != n.end()) walk(*it);
            }
        } else if (n.is_array()) {
            for (const json& c : n) walk(c);
        }
    };
    walk(node);
    return out;
}

// Empty for a missing node or one without bounds, so callers can index only after checking the
// size.
std::vector<int> Bounds(const json* pNode) {
    if (pNode == nullptr || !pNode->contains("bounds")) return {};
    return (*pNode)["bounds"].get<std::vector<int>>();
}

void ScreenFixture::SetUp() { AccountServersTest::SetUp(); }

// The facts must be set before installing and starting the app, which reads them. The scene
// manager is reset before the new app registers its scenes on the frame.
void ScreenFixture::StartProgram(int screenWidth, const std::string& mcc, const std::string& language) {
    width = screenWidth;
    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    Sim::Device::SetFact("screen_width", std::to_string(screenWidth));
    Sim::Device::SetFact("mcc", mcc);
    Sim::Device::SetFact("language", language);
    Sim::Device::SetFact("developer_mode", "true");
    // Both packages installed (res/ copied, a fixed version and installation time).
    ASSERT_EQ(0, VarnekTest::RunDeviceTool(device.Root(),
                                           "install --bin-dir '" VARNEK_BINARY_DIR "' --res '" + kSourceRes +
                                               "' --install-time 2026-01-12T09:30:00Z --app-version 2.1.0 >/dev/null"));
    WritePropertyFile(device, servers->Port());
    Sim::Device::RegisterXmlPathMapping();
    Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();

    app.reset(new VarnekApp());
    Tizen::App::AppRegistry registry;
    ASSERT_TRUE(app->OnAppInitializing(registry));
    VarnekFrame* pFrame = new VarnekFrame();
    ASSERT_EQ(E_SUCCESS, pFrame->Construct());
    pFrame->SetName(L"Varnek");
    app->AddFrame(*pFrame);
    CVKSceneRegister::RegisterAllScenes();

    // Only events aimed at the form manager are kept; each argument that is not a String is
    // recorded as "<not a String>" so the counts still line up.
    Sim::SetUserEventObserver(
        [this](const Tizen::Ui::Control& target, int requestId, const Tizen::Base::Collection::IList* pArgs) {
            if (&target != CVKFormManager::GetInstance()) return;
            PostedEvent event{requestId, pArgs != nullptr, {}};
            for (int i = 0; pArgs != nullptr && i < pArgs->GetCount(); ++i) {
                const String* pItem = dynamic_cast<const String*>(pArgs->GetAt(i));
                event.items.push_back(pItem != nullptr ? Utf8(*pItem) : std::string("<not a String>"));
            }
            posted.push_back(event);
        });
}

// Writes the servers' sign-up fields as one XML element each into the reply folder under the data
// path.
void ScreenFixture::WriteSignUpFields() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><UserCreateFieldVO>";
    for (const auto& field : servers->Store().SignUpFields())
        xml += "<" + field.first + ">" + field.second + "</" + field.first + ">";
    const String path = CVKReplyFolder::PathOf(String(device.DataPath().c_str()), L"SignUpField.xml");
    std::ofstream(Utf8(path), std::ios::binary | std::ios::trunc) << xml << "</UserCreateFieldVO>";
}

void ScreenFixture::TearDown() {
    // The observer goes first so events raised while the app terminates are not recorded for a
    // test that has finished.
    Sim::SetUserEventObserver(nullptr);
    Sim::ClearInjectedFailures();
    if (app) {
        Tizen::App::AppRegistry registry;
        app->OnAppTerminating(registry);
        // The program's listener lives as long as its process; this one goes with the test.
        Tizen::System::SettingInfo::RemoveSettingEventListener(*app);
        Tizen::App::AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(nullptr);
    }
    // Frames and scenes are cleared before the app is freed, then the event loop is reset so no
    // queued event reaches the next test.
    Tizen::Ui::Controls::Frame::_DeleteAllFrames();
    Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
    app.reset();
    Sim::EventLoop::Main().Reset();
    Sim::Device::SetCurrentAppId("");
}

result ScreenFixture::Open(const std::wstring& scene, const std::vector<std::wstring>& args) {
    // The list deletes its Strings when it goes out of scope; with no arguments, null is passed
    // instead of an empty list.
    Tizen::Base::Collection::ArrayList list(Tizen::Base::Collection::SingleObjectDeleter);
    list.Construct();
    for (const std::wstring& item : args) list.Add(new String(item.c_str()));
    const result r = Tizen::Ui::Scenes::SceneManager::GetInstance()->GoForward(
        Tizen::Ui::Scenes::ForwardSceneTransition(String(scene.c_str())), args.empty() ? nullptr : &list);
    // Waiting for idle lets the scene finish drawing before the caller looks at it.
    Sim::UiDriver::WaitIdle();
    return r;
}

// Reads the screen only after pending events have run, so the dump reflects every earlier action.
json ScreenFixture::Screen() {
    Sim::UiDriver::WaitIdle();
    return Sim::UiDriver::Screen();
}

bool ScreenFixture::RunUntil(const std::function<bool()>& cond, int timeoutMs) {
    return Sim::EventLoop::Main().RunUntil(cond, timeoutMs);
}

std::string ScreenFixture::CurrentScene() const {
    return Utf8(Tizen::Ui::Scenes::SceneManager::GetInstance()->GetCurrentSceneId());
}

std::vector<int> ScreenFixture::PostedIds() const {
    std::vector<int> ids;
    for (const PostedEvent& e : posted) ids.push_back(e.requestId);
    return ids;
}

void ScreenFixture::ChangeLanguage(const std::string& language) {
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage(language));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
    Sim::UiDriver::WaitIdle();
}

// Tests pass 0, 1 and 2, which are cast straight to the framework's orientation status.
void ScreenFixture::Turn(int status) {
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(static_cast<Tizen::Ui::OrientationStatus>(status)));
    Sim::UiDriver::WaitIdle();
}

}  // namespace UiCommonTest
