// The common screens in a running UI program (varnek-screens: the program itself,
// opening the scene its launch names), driven with the device tool as scripts and
// people do, with this test as the calling application: the legal-text road
// against the local servers with a language change and a snapshot, the welcome
// screen's Next answering the caller, and the terms screen answering "back" before
// the program ends.
#include "DeviceTool.h"
#include "ScreenFixture.h"

#include "CVKTNCForm.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace UiCommonTest { namespace {

using nlohmann::json;
using namespace Tizen::App;
using Tizen::Base::String;

// The viewer's app id as it stands: SetUp installs it with the view operation, Launch starts it,
// and TearDown waits until it stops running.
const std::string kViewer = "q7rm21vx9k.VarnekScreens";
const std::string kCaller = "ui.test.Caller";

// readlink does not add a terminating null, so the string is built from the returned length; on
// failure (-1) or an empty result this returns an empty string, and the last byte of the buffer is
// never filled.
std::string SelfExecutable() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// One response from the viewer: the result code and the extras flattened into UTF-8 pairs.
struct Answer {
    AppCtrlResult code;
    std::map<std::string, std::string> map;
};

// Passed as the listener to every AppControl::Start, so each response lands in answers in the
// order it arrives; the tests read answers[0].
class Caller : public IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const AppId&, const String&, AppCtrlResult result,
                                              const Tizen::Base::Collection::IMap* pExtra) override {
        Answer a{result, {}};
        if (pExtra != nullptr) {
            // GetMapEnumeratorN returns an object the caller owns, so the unique_ptr frees it when
            // the block ends.
            std::unique_ptr<Tizen::Base::Collection::IMapEnumerator> e(pExtra->GetMapEnumeratorN());
            while (e->MoveNext() == E_SUCCESS) {
                // An entry whose key or value is not a String is dropped without notice.
                const String* k = dynamic_cast<const String*>(e->GetKey());
                const String* v = dynamic_cast<const String*>(e->GetValue());
                if (k && v) a.map[k->ToUtf8()] = v->ToUtf8();
            }
        }
        // A response with null extras is still recorded, with an empty map.
        answers.push_back(a);
    }
    std::vector<Answer> answers;
};

class ScreensProcessTest : public ScreenFixture {
protected:
    // The order matters: the base fixture first, then installing both apps and setting the device,
    // and last making the caller the current app, so that Launch starts the viewer as that caller.
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        Sim::EventLoop::Main().Reset();
        ASSERT_EQ(0, Tool("install --bin-dir '" VARNEK_BINARY_DIR "' --res '" VARNEK_SOURCE_DIR "/res'"));
        ASSERT_EQ(0, Tool("install-app " + kViewer +
                          " --package q7rm21vx9k --executable '" VARNEK_BINARY_DIR
                          "/tools/testapps/screens/varnek-screens' --operations " +
                          OPERATION_VIEW_UTF8));
        // The caller is registered as this test binary, which lets the viewer's responses reach
        // the Caller listener in this process.
        ASSERT_EQ(0, Tool("install-app " + kCaller + " --executable '" + SelfExecutable() + "'"));
        // The width of 720 set here is the width the snapshot test later checks in the PNG.
        ASSERT_EQ(0, Tool("set developer_mode=true mcc=234 language=eng_GB screen_width=720"));
        std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
        const std::string host = "https://127.0.0.1:" + std::to_string(servers->Port());
        // Every host named in the group points at the same local https address, so all of the
        // viewer's requests reach the fixture's servers.
        std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
            << "<prop><group><name>Varnek</name><host>auth:" << host << "</host><host>profile:" << host
            << "</host><host>account:" << host << "</host><host>license:" << host
            << "</host><host>static.varnek-account.example:" << host << "</host></group></prop>";
        Sim::Device::SetCurrentAppId(kCaller);
    }
    void TearDown() override {
        // A viewer that is still running is asked to end through the "end" extra; there is no wait
        // for its socket, because no screen will follow.
        if (Sim::IsAppRunning(kViewer)) Launch({{"end", "true"}}, false);
        // TearDown pumps the event loop for up to 10000 ms until the viewer stops, then undoes
        // SetUp in reverse order, with the base fixture last.
        Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kViewer); }, 10000);
        EXPECT_FALSE(Sim::IsAppRunning(kViewer));
        Sim::StopAppEndpoint();
        Sim::EventLoop::Main().Reset();
        Sim::Device::SetCurrentAppId("");
        ScreenFixture::TearDown();
    }
    int Tool(const std::string& args, std::string* pOut = nullptr) {
        // Stderr is discarded; the exit code is returned, and stdout goes to pOut when that is
        // given.
        return VarnekTest::RunDeviceTool(device.Root(), args + " 2>/dev/null", pOut);
    }
    json ToolJson(const std::string& args) {
        std::string out;
        EXPECT_EQ(0, Tool(args, &out)) << args;
        // With exceptions turned off, output that does not parse gives a discarded value instead
        // of a throw, so the checks that read it fail rather than abort the test.
        return json::parse(out, nullptr, false);
    }
    json Shown() {
        // Waiting for the viewer to be idle first means the reading reflects finished work.
        ToolJson("wait-idle " + kViewer);
        return ToolJson("screen " + kViewer);
    }
    // This test, as the caller, asks the viewer to open a scene (and waits for it to show).
    void Launch(const std::map<std::string, std::string>& extra, bool waitForScreen = true) {
        std::unique_ptr<AppControl> control(AppManager::FindAppControlN(String(kViewer.c_str()), OPERATION_VIEW));
        ASSERT_NE(nullptr, control);
        // SingleObjectDeleter makes the map own the Strings added with new, and they are freed
        // when Launch returns.
        Tizen::Base::Collection::HashMap map(Tizen::Base::Collection::SingleObjectDeleter);
        map.Construct();
        for (const auto& kv : extra) map.Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
        // The Caller member is the listener, so responses can arrive long after Launch has
        // returned.
        ASSERT_EQ(E_SUCCESS, control->Start(nullptr, nullptr, &map, &caller));
        if (!waitForScreen) return;
        // The viewer's UI-driver socket appears under run/ once the program can be driven; the
        // wait gives up after 20000 ms.
        const std::string socket = device.Path("run/" + kViewer + ".uidriver");
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return ::access(socket.c_str(), F_OK) == 0; }, 20000));
    }
    bool WaitForScene(const std::string& scene) {
        const std::int64_t deadline = Sim::EventLoop::NowMs() + 20000;
        while (Sim::EventLoop::NowMs() < deadline) {
            const json s = Shown();
            // value() with a default tolerates a reading that has no "scene" key, and the scene
            // only counts once no popup covers it.
            if (s.value("scene", "") == scene && s["popups"].empty()) return true;
            Sim::EventLoop::Main().RunFor(50);
        }
        return false;
    }
    bool WaitForAnswer() {
        return Sim::EventLoop::Main().RunUntil([&] { return !caller.answers.empty(); }, 20000);
    }

    // A member, so it outlives each Launch and every later response still has its listener.
    Caller caller;
};

TEST_F(ScreensProcessTest, LegalTextRoadLanguageAndSnapshot) {
    Launch({{"scene", "TNCINFOSCENE"}});
    json screen = Shown();
    ASSERT_EQ("TNCINFOSCENE", screen["scene"]);
    // Item 0 of the list is the entry that leads to the web scene checked next.
    ASSERT_EQ(0, Tool("tap " + kViewer + " MainList --item 0"));
    ASSERT_TRUE(WaitForScene("WEBINFOSCENE"));
    screen = Shown();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2"), screen["form"]["children"][0]["title"]);
    EXPECT_NE(std::string::npos,
              Find(screen, "WebView")->at("pageText").get<std::string>().find("Varnek terms and conditions."));

    // A language change while the program is in the background shows at its return.
    ASSERT_EQ(0, Tool("ui-state " + kViewer + " 4"));
    ASSERT_EQ(0, Tool("set language=kor_KR"));
    ASSERT_EQ(0, Tool("ui-state " + kViewer + " 1"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2", "kor_KR"), Shown()["form"]["children"][0]["title"]);

    // Turned and back; the snapshot is a picture of the screen.
    EXPECT_EQ(2, ToolJson("rotate " + kViewer)["orientation"]);
    EXPECT_EQ(1, ToolJson("rotate " + kViewer + " --to 1")["orientation"]);
    const std::string shot = device.Path("legal.png");
    ASSERT_EQ(0, Tool("snapshot " + kViewer + " '" + shot + "'"));
    // The simplified libpng API needs a zeroed image with its version set; begin_read reads only
    // the header, which is enough for width and height, and png_image_free releases what it
    // allocated.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    // 720 by 1280 matches the screen_width set in SetUp.
    EXPECT_EQ(720u, image.width);
    EXPECT_EQ(1280u, image.height);
    png_image_free(&image);

    EXPECT_EQ(true, ToolJson("key " + kViewer + " 157")["consumed"]);
    EXPECT_EQ("TNCINFOSCENE", Shown()["scene"]);
    EXPECT_TRUE(caller.answers.empty());  // nobody answered yet: the caller still waits
}

TEST_F(ScreensProcessTest, WelcomeNextAnswersTheCallerAndEnds) {
    Launch({{"scene", "WELLCOMESCENE"}, {"signin_id", "ann@example.com"}});
    const json screen = Shown();
    EXPECT_EQ("ann@example.com", Find(screen, "LoginIdLabel")->at("text"));
    // Select anywhere is Next.
    EXPECT_EQ(true, ToolJson("key " + kViewer + " 52")["consumed"]);
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, caller.answers[0].code);
    EXPECT_EQ("0", caller.answers[0].map["resultCode"]);
    // Once the viewer has answered it ends by itself, so TearDown finds it already stopped.
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kViewer); }, 20000));
}

TEST_F(ScreensProcessTest, TermsCancelAnswersBackBeforeTheProgramEnds) {
    // No sign-in or sign-up flow, not an account-detail launch: the program ends here,
    // and the caller first hears that the user went back.
    Launch({{"scene", "TNCSCENE"}});
    // The action id comes from the form's own header, so the tap triggers the form's own cancel
    // handler.
    ASSERT_EQ(0, Tool("tap " + kViewer + " --action " + std::to_string(CVKTNCForm::ACTION_ID_CANCEL)));
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(APP_CTRL_RESULT_FAILED, caller.answers[0].code);
    EXPECT_EQ("2", caller.answers[0].map["resultCode"]);
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kViewer); }, 20000));
}

}}  // namespace UiCommonTest
