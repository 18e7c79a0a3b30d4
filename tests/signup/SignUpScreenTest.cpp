/*
 * Starts the program under the simulated device against the local account servers, opens its
 * sign-up screen and drives and reads it for the sign-up tests. SetUp must run in order: base
 * servers, device facts and resources, a property file that points every host at the servers, a
 * reset of loop and scenes, then app, frame and scene table. TearDown undoes this and nulls its
 * pointers, so the loops that call TearDown then SetUp stay consistent. The screen is read as a
 * JSON tree, and the helpers below find nodes in it by name.
 */
#include "SignUpScreenTest.h"

#include "AppControlTypes.h"
#include "CVKAppSettings.h"
#include "CJXHostNames.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormManager.h"
#include "CVKSceneRegister.h"
#include "CVKSignUpForm.h"
#include "EJXRequestMethodType.h"
#include "PrefixSqelog.h"
#include "VarnekApp.h"
#include "VarnekFrame.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/HttpScript.h>
#include <Sim/Log.h>
#include <Sim/UiDriver.h>
#include <Sim/UiInput.h>
#include <Sim/UserEventTrace.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using nlohmann::json;
using Tizen::Base::String;

namespace SignUpTest {

std::string SignUpScreenTest::Narrow(const String& s) { return s.ToUtf8(); }

void SignUpScreenTest::SetUp() {
    // The base fixture starts the servers; on a fatal failure nothing on the device is set up, and
    // TearDown finds pApp null.
    AccountServersTest::SetUp();
    if (HasFatalFailure()) return;
    Sim::Device::SetFact("screen_width", std::to_string(Width()));
    Sim::Device::SetFact("mcc", "234");
    Sim::Device::SetFact("language", "eng_GB");
    Sim::Device::SetFact("developer_mode", "true");
    // overwrite_existing lets a SetUp that follows a TearDown in the same run copy over the
    // resources it left.
    fs::copy(std::string(VARNEK_SOURCE_DIR) + "/res", Sim::Device::ResPath(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    Sim::Device::RegisterXmlPathMapping();

    // Each service name maps to the local servers' base URL; the repository reads this file, which
    // the check at the end of SetUp confirms.
    const std::string host = servers->BaseUrl();
    fs::create_directories(device.Path("opt/usr/media/Others"));
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><group><name>Varnek</name>"
        << "<host>auth:" << host << "</host>"
        << "<host>profile:" << host << "</host>"
        << "<host>account:" << host << "</host>"
        << "<host>license:" << host << "</host>"
        << "<host>" << Narrow(CJX_TERMS_HOST_NAME) << ":" << host << "</host>"
        << "</group></prop>";
    PREFIX_SQELOG_TESTID = String();

    // Reset before building the app, so events and scenes left by an earlier case in the same
    // fixture do not reach this one.
    Sim::EventLoop::Main().Reset();
    Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
    Sim::SetUserEventObserver(
        [this](const Tizen::Ui::Control& target, int requestId, const Tizen::Base::Collection::IList*) {
            // Only user events posted to the form manager are recorded; OpenSignUp clears the list
            // once the screen is up, so tests see only later events.
            if (&target == CVKFormManager::GetInstance()) posted.push_back(requestId);
        });

    // As the platform starts the program: initialisation, frame, scene table.
    pApp = new VarnekApp();
    // An ASSERT here ends SetUp early; TearDown still runs and terminates and deletes whatever
    // pointer was set.
    ASSERT_TRUE(pApp->OnAppInitializing(registry));
    pFrame = new VarnekFrame();
    ASSERT_EQ(E_SUCCESS, pFrame->Construct());
    pFrame->SetName(L"Varnek");
    ASSERT_EQ(E_SUCCESS, pApp->AddFrame(*pFrame));
    CVKSceneRegister::RegisterAllScenes();
    // Started from the device's account settings to add an account: the program
    // speaks to the servers as itself.
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_ADD);
    pRepository->SetCallerAppId(CVKAppSettings::GetOwnClientId());
    pRepository->SetCallerAppSecret(CVKAppSettings::GetOwnClientSecret());
    ASSERT_FALSE(pRepository->GetAccountStagingServerHost().IsEmpty()) << "the test property file was not read";
}

void SignUpScreenTest::TearDown() {
    // The observer goes first, so events posted while the app terminates are not recorded in
    // posted.
    Sim::SetUserEventObserver(nullptr);
    Sim::ClearHttpScript();
    // Termination and listener removal need a live app; after one TearDown, pApp is null and a
    // second call only resets the loop and scenes.
    if (pApp != nullptr) {
        pApp->OnAppTerminating(registry, false);
        Tizen::System::SettingInfo::RemoveSettingEventListener(*pApp);
        Tizen::App::AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(nullptr);
    }
    Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
    // The frame is deleted before the app it was added to.
    delete pFrame;
    pFrame = nullptr;
    delete pApp;
    pApp = nullptr;
    Sim::EventLoop::Main().Reset();
    Sim::Device::SetCurrentAppId("");
}

// The servers' sign-up field list: each name with its flag value, in the order the servers are
// given them.
FieldList SignUpScreenTest::AllFields() {
    return {
        {"loginID", "1"},      {"password", "1"},           {"givenName", "1"},      {"familyName", "1"},
        {"birthDate", "1"},    {"streetText", "1"},         {"postalCodeText", "1"}, {"receiveSMSPhoneNumberText", "1"},
        {"localityText", "1"}, {"emailReceiveYNFlag", "0"}, {"extendedText", "1"},   {"regionText", "1"}};
}

void SignUpScreenTest::OpenSignUp(const FieldList& fields) {
    std::vector<Servers::AccountStore::NameValue> list;
    for (const auto& f : fields) list.push_back({f.first, f.second});
    servers->Store().SetSignUpFields(list);
    OpenSignUp();
}

// Puts the app in sign-up state and posts the field-list request, then runs the loop for up to
// 20000 ms until the current form is a CVKSignUpForm.
void SignUpScreenTest::OpenSignUp() {
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_UP);
    CVKFormManager::GetInstance()->SendUserEvent(JX_RM_GET_SIGN_UP_FIELD, nullptr);
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Form() != nullptr; }, 20000))
        << Sim::UiDriver::DumpScreen();
    Sim::UiDriver::WaitIdle();
    posted.clear();
}

void SignUpScreenTest::OpenSignUpWithMakersAccount() {
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_UP);
    // The first reply only waits for its partner ("Async Test" once); the second opens the screen.
    Sim::StartLogCapture();
    // Counts the form manager's "Async Test" lines in the capture; exactly one means the first
    // reply arrived and is waiting for its partner.
    const auto pairedReplies = [] {
        int n = 0;
        for (const Sim::LogLine& line : Sim::CapturedLog()) {
            if (line.message == "[VKApp][VKFM] Async Test") ++n;
        }
        return n;
    };
    // The second request is sent only after the first reply is seen, so the pair is answered in
    // order.
    CVKFormManager::GetInstance()->SendUserEvent(JX_RM_GET_SIGN_UP_FIELD, nullptr);
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return pairedReplies() == 1; }, 20000));
    CVKFormManager::GetInstance()->SendUserEvent(JX_RM_GET_SIGN_UP_FIELD, nullptr);
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Form() != nullptr; }, 20000))
        << Sim::UiDriver::DumpScreen();
    Sim::StopLogCapture();
    Sim::UiDriver::WaitIdle();
    posted.clear();
}

void SignUpScreenTest::SetSimMcc(const std::string& mcc) {
    // An empty mcc means no SIM, and the mcc fact keeps its earlier value; the repository is
    // reinitialised so it reads the new facts.
    Sim::Device::SetFact("sim_present", mcc.empty() ? "false" : "true");
    if (!mcc.empty()) Sim::Device::SetFact("mcc", mcc);
    CVKAppRepository::GetInstance()->Initialize();
}

// Null whenever the current form is not the sign-up form, e.g. while the field list is still
// loading.
CVKSignUpForm* SignUpScreenTest::Form() const { return dynamic_cast<CVKSignUpForm*>(Sim::UiInput::GetCurrentForm()); }

json SignUpScreenTest::Screen() const {
    // Waiting for idle first makes the snapshot include UI updates still queued.
    Sim::UiDriver::WaitIdle();
    return Sim::UiDriver::Screen();
}

// Joins the scroll panel's child names with spaces; edit fields and the birth-date panel add their
// groupStyle, -1 when missing. Example: an EditField named loginID with groupStyle 2 gives
// "loginID:2".
std::string SignUpScreenTest::Rows(const json& screen) {
    const json* panel = Node(screen, "SignUpScrollPanel");
    if (panel == nullptr) return "<no scroll panel>";
    std::string rows;
    for (const json& child : (*panel)["children"]) {
        if (!rows.empty()) rows += " ";
        const std::string name = child.value("name", std::string());
        rows += name.empty() ? "<unnamed>" : name;
        if (child.value("type", std::string()) == "EditField" || name == "birthdatePanel")
            rows += ":" + std::to_string(child.value("groupStyle", -1));
    }
    return rows;
}

// Depth-first, parent before children, over objects and arrays alike; returns the first match as a
// pointer into j, valid only while j lives.
const json* SignUpScreenTest::Node(const json& j, const std::string& name) {
    if (j.is_object() && j.contains("name") && j["name"] == name) return &j;
    if (j.is_object() || j.is_array())
        for (const auto& v : j)
            if (const json* f = Node(v, name)) return f;
    return nullptr;
}

std::string SignUpScreenTest::Text(const json& screen, const std::string& name) {
    const json* node = Node(screen, name);
    // "<absent>" covers both a missing node and a node without text.
    return node != nullptr && node->contains("text") ? (*node)["text"].get<std::string>() : std::string("<absent>");
}

std::string SignUpScreenTest::PopupText(const json& screen) {
    // Reads only the topmost popup, the last in the list; no popup or no TextLabel gives "".
    if (!screen.contains("popups") || screen["popups"].empty()) return "";
    const json* label = Node(screen["popups"].back(), "TextLabel");
    return label != nullptr ? (*label)["text"].get<std::string>() : "";
}

void SignUpScreenTest::ClosePopup() {
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button")) << Sim::UiDriver::DumpScreen();
    Sim::UiDriver::WaitIdle();
}

std::string SignUpScreenTest::Localized(const std::string& id, const std::string& language) {
    std::ifstream in(std::string(VARNEK_SOURCE_DIR) + "/res/strings/" + language + ".ini");
    std::string line;
    while (std::getline(in, line)) {
        // Comparing id plus '=' keeps an id from matching a longer one it prefixes: "A" matches
        // "A=x" but not "AB=y". The first matching line wins; a missing file or id gives "<no text
        // id>".
        if (line.compare(0, id.size() + 1, id + "=") == 0) return line.substr(id.size() + 1);
    }
    return "<no text " + id + ">";
}

std::string SignUpScreenTest::Formatted(const std::string& id, int n) {
    std::string text = Localized(id);
    // Only the first spec found is replaced, once: "%d left" with n = 3 gives "3 left".
    for (const char* spec : {"%1$d", "%d"}) {
        const std::size_t at = text.find(spec);
        if (at != std::string::npos) {
            text.replace(at, std::string(spec).size(), std::to_string(n));
            break;
        }
    }
    return text;
}

void SignUpScreenTest::TypeInto(const std::string& name, const std::string& text) {
    // As a user does: a touch on the field, then the typing.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(String(name.c_str()))) << name << "\n" << Sim::UiDriver::DumpScreen();
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Type(String(name.c_str()), String(text.c_str()), true))
        << name << "\n"
        << Sim::UiDriver::DumpScreen();
    Sim::UiDriver::WaitIdle();
}

void SignUpScreenTest::PickBirthDate(int year, int month, int day) {
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::SetDate(L"birthDate", year, month, day));
    Sim::UiDriver::WaitIdle();
}

// An empty confirmation repeats the password. One snapshot, taken before typing, decides which
// fields get typed: those present and enabled (no "enabled" key counts as enabled); a field that
// appears or is enabled meanwhile is skipped.
void SignUpScreenTest::FillValidForm(const std::string& email, const std::string& password,
                                     const std::string& confirmation) {
    // The address goes in last: leaving the e-mail field checks it.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"password", password},
        {"confirmPassword", confirmation.empty() ? password : confirmation},
        {"givenName", "Ann"},
        {"familyName", "Lee"},
        {"streetText", "1 High Street"},
        {"postalCodeText", "12345"},
        {"receiveSMSPhoneNumberText", "0123456789"},
        {"localityText", "Leeds"},
        {"extendedText", "Flat 2"},
        {"regionText", "Yorkshire"},
        {"loginID", email},
    };
    const json screen = Screen();
    for (const auto& v : values) {
        const json* node = Node(screen, v.first);
        if (node != nullptr && node->value("enabled", true)) TypeInto(v.first, v.second);
    }
    // The birth date is picked, not typed, and always 1990-01-05.
    if (Node(screen, "birthDate") != nullptr) PickBirthDate(1990, 1, 5);
}

void SignUpScreenTest::ChangeLanguage(const std::string& language) {
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetUiState(4));
    // The language changes between the two UI state changes.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage(language));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetUiState(1));
    Sim::UiDriver::WaitIdle();
}

void SignUpScreenTest::TapSignUp() {
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKSignUpForm::ACTION_SIGN_UP)) << Sim::UiDriver::DumpScreen();
    Sim::UiDriver::WaitIdle();
}

std::vector<std::string> SignUpScreenTest::KeptSignUpList() const {
    std::vector<std::string> items;
    Tizen::Base::Collection::IList* pList = CVKAppRepository::GetInstance()->GetSignUpList();
    // An empty vector when the repository keeps no list; items that are not String appear as "<not
    // a text>".
    if (pList == nullptr) return items;
    for (int i = 0; i < pList->GetCount(); ++i) {
        const String* pItem = dynamic_cast<const String*>(pList->GetAt(i));
        items.push_back(pItem != nullptr ? Narrow(*pItem) : "<not a text>");
    }
    return items;
}

std::vector<std::string> SignUpScreenTest::RequestKinds() const {
    std::vector<std::string> kinds;
    // Kinds in the order the servers recorded the requests, duplicates kept.
    for (const auto& r : servers->Requests()) kinds.push_back(r.kind);
    return kinds;
}

}  // namespace SignUpTest
