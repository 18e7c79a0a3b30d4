// The UI test program started as a real process on a device and driven with the
// device tool's UI commands, the way scripts and people do.
#include "DeviceTool.h"
#include "DriverTestHelpers.h"
#include "TestDevice.h"
#include "UiTestMainForm.h"

#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>
#include <Sim/UnixSocket.h>

#include <unistd.h>

#include <fstream>
#include <utility>
#include <sstream>
#include <string>

namespace UiDriverTest { namespace {

using nlohmann::json;
using VarnekTest::RunDeviceTool;

const std::string kApp = "test.UiDriver";
const std::string kExecutable = VARNEK_BINARY_DIR "/tools/testapps/uiapp/varnek-ui-testapp";

class DeviceToolUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, RunDeviceTool(device.Root(), "install-app " + kApp + " --executable '" + kExecutable + "'"));
        ASSERT_EQ(E_SUCCESS, Sim::LaunchApp(kApp, "", {}));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil(
            [&] { return ::access(device.Path("run/" + kApp + ".uidriver").c_str(), F_OK) == 0; }, 10000));
    }
    void TearDown() override {
        // Whatever happened, the program must not outlive its device.
        for (int i = 0; i < 3 && Sim::IsAppRunning(kApp); ++i) {
            Tool("tap " + kApp + " Button_Yes");
            Tool("key " + kApp + " 157");
            Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kApp); }, 2000);
        }
        EXPECT_FALSE(Sim::IsAppRunning(kApp));
    }
    int Tool(const std::string& args, std::string* pOut = nullptr) {
        return RunDeviceTool(device.Root(), args + " 2>/dev/null", pOut);
    }
    json ToolJson(const std::string& args) {
        std::string out;
        const int status = Tool(args, &out);
        EXPECT_EQ(0, status) << args;
        return json::parse(out, nullptr, false);
    }
    json Screen() {
        ToolJson("wait-idle " + kApp);
        return ToolJson("screen " + kApp);
    }
    // The program's pid, asked of its UI driver; 0 when it does not answer.
    int ProgramPid() {
        const int fd = Sim::UnixSocket::Connect(Sim::UiDriver::SocketPath(kApp));
        if (fd < 0) return 0;
        const std::string request = "{\"cmd\":\"ping\"}\n";
        std::string answer;
        if (::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            ssize_t n;
            while (answer.find('\n') == std::string::npos && (n = ::read(fd, buffer, sizeof buffer)) > 0)
                answer.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        const json ping = json::parse(answer, nullptr, false);
        return ping.is_object() && ping.contains("pid") ? ping["pid"].get<int>() : 0;
    }
    // What the process has mapped (its /proc maps: the shared libraries it loaded).
    static std::string Mapped(int pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    VarnekTest::TestDevice device;
};

TEST_F(DeviceToolUiTest, DriveARunningProgramThroughTheTool) {
    json screen = Screen();
    EXPECT_EQ("MainScene", screen["scene"]);
    EXPECT_EQ("Sign in", screen["form"]["children"][0]["title"]);
    const int fullHeight = screen["form"]["clientArea"][3];

    ToolJson("type " + kApp + " email 'zoë@example.com'");
    screen = Screen();
    EXPECT_EQ("zoë@example.com", Field(screen, "email", "text"));
    EXPECT_LT(screen["form"]["clientArea"][3].get<int>(), fullHeight);
    ToolJson("keypad " + kApp + " email action");
    ToolJson("type " + kApp + " '' pw1");
    EXPECT_EQ("password", Screen()["focused"]);

    // The program has not loaded cairo (it is loaded for the first picture) nor libcurl (for
    // the first request): they are no part of its start.
    const int pid = ProgramPid();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(std::string::npos, Mapped(pid).find("libcairo"));
    EXPECT_EQ(std::string::npos, Mapped(pid).find("libcurl"));

    // Snapshot of the screen with the keypad open.
    const std::string shot = device.Path("typing.png");
    json answer = ToolJson("snapshot " + kApp + " '" + shot + "'");
    EXPECT_NE(std::string::npos, Mapped(pid).find("libcairo"));
    EXPECT_EQ(shot, answer["path"]);
    const PngInfo png = ReadPng(shot);
    ASSERT_TRUE(png.decoded);
    EXPECT_EQ(720, png.width);
    EXPECT_EQ(1280, png.height);
    EXPECT_GT(png.colours, 20u);

    // Forward with history, then the back key.
    ToolJson("tap " + kApp + " signin");
    screen = Screen();
    EXPECT_EQ("DetailScene", screen["scene"]);
    EXPECT_EQ(json::array({"MainScene"}), screen["history"]);
    EXPECT_EQ("from MainScene: \"zoë@example.com\" 15", Field(screen, "args", "text"));
    ToolJson("tap " + kApp + " list --item 1");
    EXPECT_EQ("Picked item 2", Field(Screen(), "picked", "text"));
    ToolJson("snapshot " + kApp + " '" + device.Path("detail.png") + "'");
    EXPECT_TRUE(ReadPng(device.Path("detail.png")).decoded);
    EXPECT_EQ(false, ToolJson("key " + kApp + " 157")["consumed"]);
    EXPECT_EQ("MainScene", Screen()["scene"]);

    // Popup shown and closed by its button.
    ToolJson("tap " + kApp + " --action " + std::to_string(UiTestApp::UiTestMainForm::ID_NOTICE));
    screen = Screen();
    ASSERT_EQ(1u, screen["popups"].size());
    EXPECT_EQ("Popup", screen["inputWindow"]);
    ToolJson("tap " + kApp + " Button_Yes");
    EXPECT_TRUE(Screen()["popups"].empty());

    // Rotation and language.
    EXPECT_EQ(2, ToolJson("rotate " + kApp)["orientation"]);
    EXPECT_EQ("landscape", Field(Screen(), "orientation", "text"));
    EXPECT_EQ(1, ToolJson("rotate " + kApp + " --to 1")["orientation"]);
    // Background and foreground again, and a redraw of the current form.
    EXPECT_EQ(true, ToolJson("ui-state " + kApp + " 4")["ok"]);
    EXPECT_EQ(true, ToolJson("ui-state " + kApp + " 1")["ok"]);
    EXPECT_EQ(true, ToolJson("redraw " + kApp)["ok"]);
    ASSERT_EQ(0, Tool("set language=kor_KR"));
    Sim::EventLoop::Main().RunUntil([&] { return Screen()["form"]["children"][0]["title"] == "로그인"; }, 5000);
    EXPECT_EQ("kor_KR", Field(Screen(), "language", "text"));

    // Errors: exit 1 for what the program refuses, 2 for a bad command line; it keeps running.
    struct Case {
        std::string args;
        int status;
    };
    const int kNoSuchAction = 999;  // no control of the screen carries it
    const Case cases[] = {
        {"tap " + kApp + " nothing", 1},
        {"tap " + kApp + " --action " + std::to_string(kNoSuchAction), 1},
        {"type " + kApp + " signin x", 1},
        {"keypad " + kApp + " '' action", 1},                // no keypad open
        {"bridge " + kApp + " '{\"result\":\"true\"}'", 1},  // no web control here
        {"key " + kApp + " 53", 2},
        {"keypad " + kApp + " email fly", 2},
        {"rotate " + kApp + " --to 9", 2},
        {"ui-state " + kApp + " 3", 2},
        {"redraw", 2},
        {"tap " + kApp, 2},
        {"tap " + kApp + " list --item x", 2},
        {"tap " + kApp + " list --index A", 1},  // a list without a fast-scroll index
        {"tap " + kApp + " list --index", 2},
        {"screen not.Running", 1},
        {"screen ../evil", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, Tool(c.args)) << c.args;
    // Text that is not UTF-8 is a bad command line too, and the message says which argument.
    const std::pair<std::string, std::string> notUtf8[] = {
        {"type " + kApp + " email \"$(printf 'zo\\353')\"", "type: the text is not valid UTF-8"},
        {"tap " + kApp + " \"$(printf '\\303')\"", "tap: the name is not valid UTF-8"},
    };
    for (const auto& c : notUtf8) {
        std::string out;
        EXPECT_EQ(2, RunDeviceTool(device.Root(), c.first + " 2>&1", &out)) << c.first;
        EXPECT_NE(std::string::npos, out.find(c.second)) << out;
    }
    EXPECT_EQ("zoë@example.com", Field(Screen(), "email", "text"));
    EXPECT_EQ("MainScene", Screen()["scene"]);

    // The back key on the first screen ends the program: its driver socket goes away.
    ToolJson("key " + kApp + " 157");
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kApp); }, 10000));
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil(
        [&] { return ::access(device.Path("run/" + kApp + ".uidriver").c_str(), F_OK) != 0; }, 5000));
    EXPECT_EQ(1, Tool("screen " + kApp));
    json log = ToolJson("log " + kApp);
    EXPECT_EQ(device.Path("run/" + kApp + ".log"), log["path"]);
    ASSERT_TRUE(log["lines"].is_array());
    std::string text;
    for (const json& line : log["lines"]) text += line.get<std::string>() + "\n";
    EXPECT_NE(std::string::npos, text.find("UI test app started: E_SUCCESS")) << text;
    // The platform releases the frame at the end: its forms terminate before the app ends.
    const std::size_t terminating = text.find("MainForm terminating");
    EXPECT_NE(std::string::npos, terminating) << text;
    EXPECT_LT(text.find("UI test app ends"), terminating) << text;
    EXPECT_EQ(std::string::npos, text.find("Sanitizer")) << text;
    EXPECT_EQ(1u, ToolJson("log " + kApp + " --tail 1")["lines"].size());
    EXPECT_EQ(2, Tool("log"));
}

}}  // namespace UiDriverTest
