// Every screen of the screen gallery (tools/make-screen-gallery.sh), reached the way the gallery
// reaches it, on a 480-wide device, upright and turned, in English and in Korean: every visible
// control lies inside the screen. The screens run in their own processes (varnek-screens, the UI
// program opening the scene its launch names, and for the signed-in screens the sign-in through
// Varnek first), driven with the device tool against the local account servers.
#include "AccountServersTest.h"
#include "DeviceTool.h"
#include "ScreenFit.h"

#include <CJXHostNames.h>
#include <Sim/EventLoop.h>
#include <Sim/Device.h>
#include <Sim/Launcher.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;
using namespace Tizen::App;
using Tizen::Base::String;

const std::string kViewer = "q7rm21vx9k.VarnekScreens";
const std::string kUi = "q7rm21vx9k.Varnek";
const std::string kCaller = "fit.test.Caller";
const std::string kLogin = "ann@example.com";
const std::string kPassword = "Ann-Passw0rd1";
const std::map<std::string, std::string> kClient{{"client_id", "g4llery"},
                                                 {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}};

// How a screen is reached before its launch.
enum class Before { Nothing, SignUpFields, SignedIn };

struct GalleryScreen {
    std::string name;
    std::map<std::string, std::string> launch;  // the viewer's launch (scene=..., args=..., ...)
    std::vector<std::string> steps;             // device tool UI commands, without the app id
    std::string scene;                          // the scene read
    std::string shows = "";                     // a control the read screen shows (a popup's, say)
    Before before = Before::Nothing;
    std::string mcc = "234";
};

void PrintTo(const GalleryScreen& s, std::ostream* os) { *os << s.name; }

std::string SelfExecutable() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

class Caller : public IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const AppId&, const String&, AppCtrlResult,
                                              const Tizen::Base::Collection::IMap*) override {
        ++answers;
    }
    int answers = 0;
};

class ScreensInsideTheScreenTest : public VarnekTest::AccountServersTest,
                                   public ::testing::WithParamInterface<GalleryScreen> {
protected:
    void SetUp() override {
        AccountServersTest::SetUp();
        if (HasFatalFailure()) return;
        Sim::EventLoop::Main().Reset();
        ASSERT_EQ(0, Tool("install --bin-dir '" VARNEK_BINARY_DIR "' --res '" VARNEK_SOURCE_DIR
                          "/res' --install-time 2026-01-12T09:30:00Z --app-version 1.0.0"));
        ASSERT_EQ(0, Tool("install-app " + kViewer +
                          " --package q7rm21vx9k --executable '" VARNEK_BINARY_DIR
                          "/tools/testapps/screens/varnek-screens' --operations " +
                          OPERATION_VIEW_UTF8));
        ASSERT_EQ(0, Tool("install-app " + kCaller + " --executable '" + SelfExecutable() + "'"));
        std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
        const std::string host = "https://127.0.0.1:" + std::to_string(servers->Port());
        std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
            << "<prop><group><name>Varnek</name><host>auth:" << host << "</host><host>profile:" << host
            << "</host><host>account:" << host << "</host><host>license:" << host << "</host><host>"
            << String(CJX_TERMS_HOST_NAME).ToUtf8() << ":" << host << "</host></group></prop>";
        Sim::Device::SetCurrentAppId(kCaller);
    }
    void TearDown() override {
        for (const std::string& app : {kViewer, kUi}) {
            if (Sim::IsAppRunning(app)) End(app);
            EXPECT_FALSE(Sim::IsAppRunning(app)) << app;
        }
        Sim::StopAppEndpoint();
        Sim::EventLoop::Main().Reset();
        Sim::Device::SetCurrentAppId("");
    }

    int Tool(const std::string& args, std::string* pOut = nullptr) {
        return VarnekTest::RunDeviceTool(device.Root(), args + " 2>/dev/null >" +
                                                            (pOut != nullptr ? "&1" : std::string("/dev/null")),
                                         pOut);
    }
    json ToolJson(const std::string& args) {
        std::string out;
        Tool(args, &out);
        return json::parse(out, nullptr, false);
    }
    json Shown(const std::string& app) {
        Tool("wait-idle " + app);
        return ToolJson("screen " + app);
    }
    // This test, as the calling application, starts app with the extra data.
    void Send(const std::string& app, const std::map<std::string, std::string>& extra) {
        std::unique_ptr<AppControl> control(AppManager::FindAppControlN(String(app.c_str()), OPERATION_VIEW));
        ASSERT_NE(nullptr, control);
        Tizen::Base::Collection::HashMap map(Tizen::Base::Collection::SingleObjectDeleter);
        map.Construct();
        for (const auto& kv : extra) map.Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
        ASSERT_EQ(E_SUCCESS, control->Start(nullptr, nullptr, &map, &caller));
    }
    void End(const std::string& app) {
        if (app == kViewer) {
            Send(kViewer, {{"end", "true"}});
        } else {
            Tool("key " + app + " 157");
        }
        Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(app); }, 20000);
    }
    // Polls the program's screen until it shows scene (and, when given, the control shown) with
    // no busy popup over it; the last screen read.
    json WaitFor(const std::string& app, const std::string& scene, const std::string& shown = "") {
        json screen;
        const std::int64_t deadline = Sim::EventLoop::NowMs() + 30000;
        while (Sim::EventLoop::NowMs() < deadline) {
            screen = Shown(app);
            const std::string dump = screen.dump();
            if (screen.value("scene", "") == scene && dump.find("\"WaitLabel\"") == std::string::npos &&
                (shown.empty() || dump.find("\"" + shown + "\"") != std::string::npos))
                return screen;
            Sim::EventLoop::Main().RunFor(50);
        }
        ADD_FAILURE() << app << " did not show " << scene << " " << shown << ": " << screen.dump();
        return screen;
    }

    // The user signs in on Varnek's sign-in screen for another application, as the gallery does.
    void SignIn() {
        Servers::UserRecord user;
        user.loginId = kLogin;
        user.password = kPassword;
        user.givenName = "Ann";
        user.familyName = "Lee";
        user.birthDate = "19900705";
        user.street = "1 High Street";
        user.postalCode = "AB1 2CD";
        user.phone = "07700900123";
        user.emailReceive = "Y";
        servers->AddUser(user);
        ASSERT_EQ(0, Tool("set developer_mode=true sim_present=true mcc=234 language=eng_GB screen_width=720"));
        ASSERT_NO_FATAL_FAILURE(Send(kUi, kClient));
        WaitFor(kUi, "ACCOUNTSCENE");
        ASSERT_EQ(0, Tool("type " + kUi + " emailAddressEditField " + kLogin));
        ASSERT_EQ(0, Tool("type " + kUi + " passwordEditField " + kPassword));
        ASSERT_EQ(0, Tool("tap " + kUi + " --action 204"));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return caller.answers > 0; }, 30000));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kUi); }, 20000));
        ASSERT_TRUE(device.DataFileExists("JXRegistry.ini"));
        caller.answers = 0;
    }
    // The sign-up screen's field list, as the program fetched it from the servers before it opens.
    void WriteSignUpFields() {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><UserCreateFieldVO>";
        for (const auto& field : servers->Store().SignUpFields())
            xml += "<" + field.first + ">" + field.second + "</" + field.first + ">";
        device.WriteDataFile("SignUpField.xml", xml + "</UserCreateFieldVO>");
    }

    Caller caller;
};

TEST_P(ScreensInsideTheScreenTest, EveryControlLiesInsideTheScreenAt480) {
    const GalleryScreen& s = GetParam();
    if (s.before == Before::SignedIn) {
        ASSERT_NO_FATAL_FAILURE(SignIn());
    }
    if (s.before == Before::SignUpFields) WriteSignUpFields();
    for (const char* language : {"eng_GB", "kor_KR"}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(0, Tool("set developer_mode=true sim_present=true screen_width=480 mcc=" + s.mcc +
                          " language=" + language));
        std::map<std::string, std::string> launch = s.launch;
        if (s.before == Before::SignedIn && launch["category"] == "8") launch.insert(kClient.begin(), kClient.end());
        ASSERT_NO_FATAL_FAILURE(Send(kViewer, launch));
        // A launch with a post goes on to its scene by itself.
        WaitFor(kViewer, s.launch.count("post") != 0 ? s.scene : s.launch.at("scene"));
        for (const std::string& step : s.steps) {
            if (step[0] == '@') {
                WaitFor(kViewer, step.substr(1));
                continue;
            }
            const std::size_t gap = step.find(' ');
            ASSERT_EQ(0, Tool(step.substr(0, gap) + " " + kViewer + " " + step.substr(gap + 1))) << step;
        }
        for (int status : {1, 2}) {
            if (status == 2) {
                ASSERT_EQ(0, Tool("rotate " + kViewer + " --to 2"));
            }
            const json screen = WaitFor(kViewer, s.scene, s.shows);
            // (A screen made for upright use stays upright.)
            SCOPED_TRACE(status == 1 ? "upright" : "turned");
            EXPECT_EQ(std::vector<std::string>(), VarnekTest::OffScreenControls(screen));
        }
        End(kViewer);
        ASSERT_FALSE(Sim::IsAppRunning(kViewer));
    }
}

// A step "@SCENE" waits for that scene (with no busy popup) before the next.
const std::vector<std::string> kToProfile{"type PasswordEditField " + kPassword, "tap --action 201", "@PROFILESCENE",
                                          "keypad givenName hide"};

std::vector<std::string> Then(std::vector<std::string> steps, const std::string& more) {
    steps.push_back(more);
    return steps;
}

// The gallery's screens (one case for the shots that differ only by width, language or turn).
const GalleryScreen kScreens[] = {
    {"terms_agreement", {{"scene", "TNCSCENE"}, {"state", "5"}, {"args", "loginID:ann@example.com"}},
     {"tap Terms_Agree"}, "TNCSCENE"},
    {"terms_agreement_korea", {{"scene", "TNCSCENE"}, {"state", "5"}, {"args", "loginID:ann@example.com"}},
     {}, "TNCSCENE", "", Before::Nothing, "450"},
    {"terms_information", {{"scene", "TNCINFOSCENE"}}, {}, "TNCINFOSCENE"},
    {"legal_text_viewer", {{"scene", "TNCINFOSCENE"}}, {"tap MainList --item 0"}, "WEBINFOSCENE"},
    {"special_terms", {{"scene", "TNCINFOSCENE"}}, {"tap MainList --item 1"}, "SPECIALTERMSSCENE"},
    {"help", {{"scene", "HELPSCENE"}}, {}, "HELPSCENE"},
    {"in_app_browser", {{"scene", "HELPSCENE"}}, {"tap HelpTable --group 0 --item 0"}, "WEBSCENE"},
    {"about", {{"scene", "ABOUTSCENE"}}, {}, "ABOUTSCENE"},
    {"welcome", {{"scene", "WELLCOMESCENE"}, {"signin_id", "ann@example.com"}}, {}, "WELLCOMESCENE"},
    {"information_popup", {{"scene", "TNCSCENE"}, {"state", "5"}}, {"tap Terms_Agree", "tap --action 103"},
     "TNCSCENE", "Normal_Button"},
    {"identity_check", {{"scene", "NAMEVALIDATIONWEBSCENE"}, {"state", "5"}}, {}, "NAMEVALIDATIONWEBSCENE"},
    {"maker_account_sign_up", {{"scene", "JXWITHSIGNINHYBRIDWEBSCENE"}, {"state", "5"}}, {},
     "JXWITHSIGNINHYBRIDWEBSCENE"},
    {"temporary_email",
     {{"scene", "TEMPEMAILSCENE"}, {"category", "1001"}, {"signin_id", "ann@example.com"}}, {}, "TEMPEMAILSCENE"},
    {"email_verification",
     {{"scene", "HELPSCENE"}, {"state", "0"}, {"signin_id", "ann@example.com"}, {"post", "14"}}, {},
     "EMAILVERIFICATIONSCENE"},
    {"country_region",
     {{"scene", "HELPSCENE"}, {"state", "0"}, {"client_id", "gallery1"}, {"client_secret", "s3cret"}, {"post", "15"}},
     {}, "COUNTRYREGIONSCENE"},
    {"country_search",
     {{"scene", "HELPSCENE"}, {"state", "0"}, {"client_id", "gallery1"}, {"client_secret", "s3cret"}, {"post", "15"}},
     {"type CountrySearchBar an", "keypad CountrySearchBar hide"}, "COUNTRYREGIONSCENE"},
    {"sign_in", {{"scene", "ACCOUNTSCENE"}, {"category", "1"}},
     {"type emailAddressEditField ann@example.com", "keypad emailAddressEditField hide"}, "ACCOUNTSCENE"},
    {"sign_in_refused", {{"scene", "ACCOUNTSCENE"}, {"category", "1"}},
     {"type emailAddressEditField admin@example.com", "tap --action 204"}, "ACCOUNTSCENE", "Normal_Button"},
    {"sign_in_again", {{"scene", "ACCOUNTSCENE"}, {"category", "1003"}, {"signin_id", "ann@example.com"}}, {},
     "ACCOUNTSCENE"},
    {"landing", {{"scene", "SIGNINUPSCENE"}, {"category", "6"}}, {}, "SIGNINUPSCENE"},
    {"landing_korea", {{"scene", "SIGNINUPSCENE"}, {"category", "6"}}, {}, "SIGNINUPSCENE", "", Before::Nothing,
     "450"},
    {"setup_wizard", {{"scene", "SIGNINUPWIZARDSCENE"}, {"category", "2"}}, {}, "SIGNINUPWIZARDSCENE"},
    {"sign_up", {{"scene", "SIGNUPMANDATORYSCENE"}, {"state", "5"}}, {}, "SIGNUPMANDATORYSCENE", "",
     Before::SignUpFields},
    {"sign_up_refused", {{"scene", "SIGNUPMANDATORYSCENE"}, {"state", "5"}},
     {"type loginID admin@example.com", "type password Pw4mix9q", "type confirmPassword Pw4mix9q",
      "type givenName Ann", "type familyName Lee", "tap --action 106"},
     "SIGNUPMANDATORYSCENE", "Normal_Button", Before::SignUpFields},
    {"account_detail_front",
     {{"scene", "ACCOUNTDETAILFRONTSCENE"}, {"category", "7"}, {"signin_id", "ann@example.com"}}, {},
     "ACCOUNTDETAILFRONTSCENE", "", Before::SignedIn},
    {"account_detail", {{"scene", "ACCOUNTDETAILSCENE"}, {"category", "8"}}, {}, "ACCOUNTDETAILSCENE", "",
     Before::SignedIn},
    {"password_check", {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     {"type PasswordEditField secret-1", "tap ShowPassword", "keypad PasswordEditField hide"},
     "PROFILECHECKPASSSCENE", "", Before::SignedIn},
    {"password_check_empty", {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}}, {"tap --action 201"},
     "PROFILECHECKPASSSCENE", "Normal_Button", Before::SignedIn},
    {"profile", {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}}, kToProfile, "PROFILESCENE", "",
     Before::SignedIn},
    {"profile_scrolled", {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     Then(kToProfile, "scroll ProfileScrollPanel 200"), "PROFILESCENE", "", Before::SignedIn},
    {"profile_birth_date_refused", {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     Then(kToProfile, "date birthDate 2030 1 1"), "PROFILESCENE", "Normal_Button", Before::SignedIn},
    {"change_password", {{"scene", "CHANGEPASSWORDSCENE"}}, {"keypad OLD_PASSWD_FIELD hide"},
     "CHANGEPASSWORDSCENE", "", Before::SignedIn},
    {"temp_profile", {{"scene", "TEMPPROFILESCENE"}}, {}, "TEMPPROFILESCENE", "", Before::SignedIn},
};

INSTANTIATE_TEST_SUITE_P(Gallery, ScreensInsideTheScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<GalleryScreen>& info) { return info.param.name; });

}}  // namespace UiCommonTest
