#pragma once
// The UI program in this process, the way the platform starts it, talking HTTPS
// to the local account servers: a fresh device with the package's resources,
// developer mode on and every staging host of the test property file on the
// servers; the application object through OnAppInitializing, its frame and
// scene table. A test then goes to a scene (as the form manager would) and acts
// on it through the UI driver; what the screens post to the form manager, the
// AppControl answers and the server record are there to check.
//
// Scenes whose screens the program does not have in this build open a plain
// stand-in form, so that a screen can go back or on to them.
#include "AccountServersTest.h"

#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormFactory.h"
#include "CVKFormManager.h"
#include "CVKSceneRegister.h"
#include "VarnekApp.h"
#include "VarnekFrame.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Log.h>
#include <Sim/UiDriver.h>
#include <Sim/UiInput.h>
#include <Sim/UserEventTrace.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/AppRegistry.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace WebFormsTest {

// A scene of another screen that this build does not have yet.
class StandInForm : public Tizen::Ui::Controls::Form {};

// The program's own factory first; a plain stand-in for a form it does not have.
class ScreenFormFactory : public Tizen::Ui::Scenes::IFormFactory {
public:
    Tizen::Ui::Controls::Form* CreateFormN(const Tizen::Base::String& formId,
                                           const Tizen::Ui::Scenes::SceneId& sceneId) override {
        if (CVKFormFactory::HasForm(formId)) return __factory.CreateFormN(formId, sceneId);
        std::unique_ptr<StandInForm> pForm(new StandInForm());
        if (pForm->Construct(Tizen::Ui::Controls::FORM_STYLE_INDICATOR | Tizen::Ui::Controls::FORM_STYLE_HEADER) !=
            E_SUCCESS)
            return nullptr;
        pForm->SetName(formId);
        return pForm.release();
    }

private:
    CVKFormFactory __factory;
};

// One AppControl answer, as the AppControl manager logged it.
struct SentResult {
    int code;
    bool terminate;
};

class VarnekScreenTest : public VarnekTest::AccountServersTest {
protected:
    // The screen width of the device (480 or 720).
    virtual int ScreenWidth() const { return 720; }

    void SetUp() override {
        AccountServersTest::SetUp();
        if (HasFatalFailure()) return;
        Sim::Device::SetCurrentAppId(Sim::kUiAppId);
        std::filesystem::copy(
            VARNEK_SOURCE_DIR "/res", device.Path(std::string("opt/apps/") + Sim::kPackageId + "/res"),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Sim::Device::SetFact("screen_width", std::to_string(ScreenWidth()));
        Sim::Device::SetFact("developer_mode", "true");
        Sim::Device::SetFact("language", "eng_GB");
        Sim::Device::SetFact("sim_present", "true");
        Sim::Device::SetFact("mcc", "234");
        WriteTestProperties(servers->BaseUrl());
        Sim::StartLogCapture();
        Sim::SetUserEventObserver(
            [this](const Tizen::Ui::Control& target, int requestId, const Tizen::Base::Collection::IList*) {
                if (&target == CVKFormManager::GetInstance()) posted.push_back(requestId);
            });
    }

    void TearDown() override {
        Sim::SetUserEventObserver(nullptr);
        frame.reset();
        Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
        if (app) {
            Tizen::App::AppRegistry registry;
            app->OnAppTerminating(registry, false);
        }
        Tizen::App::AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(nullptr);
        // The process outlives this program: it stops hearing the settings.
        if (app) Tizen::System::SettingInfo::RemoveSettingEventListener(*app);
        app.reset();
        Sim::EventLoop::Main().Reset();
        Sim::StopLogCapture();
        Sim::Device::SetCurrentAppId("");
    }

    // The staging hosts of the test property file (developer mode only).
    void WriteTestProperties(const std::string& baseUrl, const std::string& accountUrl = "",
                             const std::string& makerUrl = "") {
        const std::string folder = device.Path("opt/usr/media/Others");
        std::filesystem::create_directories(folder);
        std::ofstream out(folder + "/zud_service.prop", std::ios::trunc);
        out << "<prop>\n  <group>\n    <name>Varnek</name>\n";
        for (const char* key : {"auth", "profile", "license", "static.varnek-account.example"})
            out << "    <host>" << key << ":" << baseUrl << "</host>\n";
        out << "    <host>account:" << (accountUrl.empty() ? baseUrl : accountUrl) << "</host>\n";
        out << "    <host>account.dravik.example:" << (makerUrl.empty() ? baseUrl : makerUrl) << "</host>\n";
        out << "  </group>\n</prop>\n";
    }

    // The program as the platform starts it, up to its frame and scene table;
    // request id 7 stands for the AppControl request of the launch.
    void StartProgram(int serviceCategory, AppControlState state) {
        app.reset(new VarnekApp());
        Tizen::App::AppRegistry registry;
        ASSERT_TRUE(app->OnAppInitializing(registry));
        frame.reset(new VarnekFrame());
        ASSERT_EQ(E_SUCCESS, frame->Construct());
        frame->SetName(L"Varnek");
        app->AddFrame(*frame);
        CVKSceneRegister::RegisterAllScenes();
        Tizen::Ui::Scenes::SceneManager::GetInstance()->RegisterFormFactory(factory);
        Repository().SetServiceCategory(serviceCategory);
        Repository().SetCallerAppId(L"abc123");
        Repository().SetCallerAppSecret(L"s3cret");
        CVKAppControlManager::GetInstance()->SetRequestId(7);
        CVKAppControlManager::GetInstance()->SetState(state);
    }

    static CVKAppRepository& Repository() { return *CVKAppRepository::GetInstance(); }
    static CVKFormManager& FormManager() { return *CVKFormManager::GetInstance(); }

    // The form manager goes forward to sceneId with the arguments.
    static void GoTo(const wchar_t* pSceneId, const Tizen::Base::Collection::IList* pArgs = nullptr) {
        ASSERT_EQ(E_SUCCESS, FormManager().GoForwardScene(pSceneId, pArgs));
        Sim::UiDriver::WaitIdle();
    }

    static std::string Scene() { return Tizen::Ui::Scenes::SceneManager::GetInstance()->GetCurrentSceneId().ToUtf8(); }

    template <class FormClass>
    static FormClass* Current() {
        return dynamic_cast<FormClass*>(Sim::UiInput::GetCurrentForm());
    }

    static nlohmann::json Screen() {
        Sim::UiDriver::WaitIdle();
        return Sim::UiDriver::Screen();
    }

    // Runs the program's loop (server replies, queued events) until cond holds.
    static bool RunUntil(const std::function<bool()>& cond, int timeoutMs = 15000) {
        return Sim::EventLoop::Main().RunUntil(cond, timeoutMs);
    }

    // Whether a popup of the current form shows a text containing text.
    static bool PopupShows(const std::string& text) {
        const nlohmann::json popups = Sim::UiDriver::Screen().value("popups", nlohmann::json::array());
        return popups.dump().find(text) != std::string::npos;
    }

    // The answers the AppControl manager sent, in order.
    static std::vector<SentResult> SentResults() {
        static const std::regex line(
            R"(SendResultToAppControlManager reqId: -?\d+ category: -?\d+ resultCode: (\d+) .* terminate: (\d))");
        std::vector<SentResult> out;
        for (const Sim::LogLine& l : Sim::CapturedLog()) {
            std::smatch m;
            if (std::regex_search(l.message, m, line)) out.push_back({std::stoi(m[1]), m[2] == "1"});
        }
        return out;
    }

    // A field of the first control named name in a screen dump (null when none).
    static nlohmann::json Field(const nlohmann::json& screen, const std::string& name, const std::string& key) {
        const nlohmann::json* pNode = FindNode(screen, name);
        return pNode != nullptr && pNode->contains(key) ? (*pNode)[key] : nlohmann::json();
    }
    static const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
        if (node.is_object()) {
            if (node.value("name", std::string()) == name) return &node;
            for (const char* key : {"form", "children", "popups", "items", "content"}) {
                auto it = node.find(key);
                if (it != node.end())
                    if (const nlohmann::json* found = FindNode(*it, name)) return found;
            }
        } else if (node.is_array()) {
            for (const nlohmann::json& child : node)
                if (const nlohmann::json* found = FindNode(child, name)) return found;
        }
        return nullptr;
    }

    // Takes the requests posted to the form manager so far.
    std::vector<int> TakePosted() {
        std::vector<int> out;
        out.swap(posted);
        return out;
    }

    // An account on the servers.
    static void AddUser(const std::string& loginId, const std::string& password, bool emailValidated) {
        Servers::UserRecord user;
        user.loginId = loginId;
        user.password = password;
        user.emailValidated = emailValidated;
        servers->AddUser(user);
    }

    std::unique_ptr<VarnekApp> app;
    std::unique_ptr<VarnekFrame> frame;
    ScreenFormFactory factory;
    std::vector<int> posted;
};

// The same at both screen widths.
class VarnekScreenWidthTest : public VarnekScreenTest, public ::testing::WithParamInterface<int> {
protected:
    int ScreenWidth() const override { return GetParam(); }
};

}  // namespace WebFormsTest
