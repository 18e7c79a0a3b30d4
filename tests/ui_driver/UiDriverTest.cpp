// The UI driver in-process on the UI test program's screens: typing, keypad, taps,
// keys, scenes with history, a popup, rotation, language, bridge hook and snapshot;
// then the same driver over its socket, served by the main loop of this process.
#include "DriverTestHelpers.h"
#include "TestDevice.h"
#include "UiTestFormFactory.h"
#include "UiTestMainForm.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/UiDriver.h>
#include <Sim/UiInput.h>
#include <Sim/UnixSocket.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes/SceneManager.h>
#include <Tizen/Ui/UiTypes.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace UiDriverTest { namespace {

using nlohmann::json;
using Sim::UiDriver;

class UiDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::Device::SetCurrentAppId("test.UiDriver");
        Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
        frame.reset(new Tizen::Ui::Controls::Frame());
        ASSERT_EQ(E_SUCCESS, frame->Construct());
        ASSERT_EQ(E_SUCCESS, UiTestApp::UiTestFormFactory::ShowFirstScene());
        UiDriver::WaitIdle();
    }
    void TearDown() override {
        UiDriver::StopServer();
        UiDriver::SetBridgeHandler(nullptr);
        frame.reset();
        Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
        Sim::EventLoop::Main().Reset();
        Sim::Device::SetCurrentAppId("");
    }
    // The screen once queued work is done.
    json Screen() {
        UiDriver::WaitIdle();
        return UiDriver::Screen();
    }
    static int ClientHeight(const json& screen) { return screen["form"]["clientArea"][3].get<int>(); }

    VarnekTest::TestDevice device;
    std::unique_ptr<Tizen::Ui::Controls::Frame> frame;
};

TEST_F(UiDriverTest, TypingKeypadAndScenesWithHistory) {
    json screen = Screen();
    EXPECT_EQ("MainScene", screen["scene"]);
    EXPECT_TRUE(screen["history"].empty());
    EXPECT_EQ("MainForm", screen["form"]["name"]);
    EXPECT_EQ("Sign in", screen["form"]["children"][0]["title"]);
    EXPECT_EQ("Ready", Field(screen, "status", "text"));
    const int fullHeight = ClientHeight(screen);

    // Typing opens the field's keypad, which takes part of the client area.
    ASSERT_EQ(E_SUCCESS, UiDriver::Type(L"email", L"ann@example.com"));
    screen = Screen();
    EXPECT_EQ("ann@example.com", Field(screen, "email", "text"));
    EXPECT_EQ(true, screen["keypadOpen"]);
    EXPECT_LT(ClientHeight(screen), fullHeight);
    EXPECT_EQ("Typing in email", Field(screen, "status", "text"));

    // The keypad's action key moves on to the password; typing goes to the focused field.
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"email", "action"));
    ASSERT_EQ(E_SUCCESS, UiDriver::Type(L"", L"secret"));
    screen = Screen();
    EXPECT_EQ("password", screen["focused"]);
    EXPECT_EQ("******", Field(screen, "password", "text"));

    // Its action signs in: the detail scene gets the arguments; the main scene is kept.
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"", "action"));
    screen = Screen();
    EXPECT_EQ("DetailScene", screen["scene"]);
    EXPECT_EQ(json::array({"MainScene"}), screen["history"]);
    EXPECT_EQ(false, screen["keypadOpen"]);
    EXPECT_EQ(fullHeight, ClientHeight(screen));
    EXPECT_EQ("from MainScene: \"ann@example.com\" 15", Field(screen, "args", "text"));

    // The detail scene's list: its items are there, a touch on one picks it.
    EXPECT_EQ(5, Field(screen, "list", "itemCount"));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"list", 2));
    EXPECT_EQ("Picked item 3", Field(Screen(), "picked", "text"));
    EXPECT_EQ(E_OBJ_NOT_FOUND, UiDriver::TapListItem(L"nolist", 0));

    // The back key returns to the kept main form, text and all.
    bool consumed = true;
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_FALSE(consumed);
    screen = Screen();
    EXPECT_EQ("MainScene", screen["scene"]);
    EXPECT_TRUE(screen["history"].empty());
    EXPECT_EQ("ann@example.com", Field(screen, "email", "text"));
    EXPECT_FALSE(Tizen::Ui::Scenes::SceneManager::GetInstance()->IsSceneAlive(L"DetailScene"));

    // Select on the focused button goes forward again; the detail form is made anew.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"signin"));
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT));
    screen = Screen();
    EXPECT_EQ("DetailScene", screen["scene"]);
    EXPECT_EQ("1", Field(screen, "activations", "text"));
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"back"));
    EXPECT_EQ("MainScene", Screen()["scene"]);

    // Wrong input is refused and changes nothing.
    EXPECT_EQ(E_OBJ_NOT_FOUND, UiDriver::Tap(L"nothing"));
    const int kNoSuchAction = 999;  // no control of the screen carries it
    EXPECT_EQ(E_OBJ_NOT_FOUND, UiDriver::TapAction(kNoSuchAction));
    const int kNoSuchKey = 53;  // neither select nor back
    EXPECT_EQ(E_INVALID_ARG, UiDriver::Key(kNoSuchKey));
    EXPECT_EQ(E_INVALID_ARG, UiDriver::Keypad(L"email", "explode"));
    EXPECT_EQ(E_INVALID_ARG, UiDriver::Type(L"signin", L"x"));
    EXPECT_EQ("MainScene", Screen()["scene"]);
}

TEST_F(UiDriverTest, PopupRotationLanguageBridgeAndSnapshot) {
    // The footer's "Notice" item shows a modal popup: only its controls take input.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(UiTestApp::UiTestMainForm::ID_NOTICE));
    json screen = Screen();
    ASSERT_EQ(1u, screen["popups"].size());
    EXPECT_EQ(true, screen["popups"][0]["shown"]);
    EXPECT_EQ("Notice", screen["popups"][0]["title"]);
    EXPECT_EQ("Popup", screen["inputWindow"]);
    EXPECT_EQ(E_OBJ_NOT_FOUND, UiDriver::Tap(L"signin"));

    const std::string shot = device.Path("popup.png");
    ASSERT_EQ(E_SUCCESS, UiDriver::Snapshot(shot));
    PngInfo png = ReadPng(shot);
    ASSERT_TRUE(png.decoded);
    EXPECT_EQ(720, png.width);
    EXPECT_EQ(1280, png.height);
    EXPECT_GT(png.colours, 20u);  // texts (anti-aliased), bars, fields: not blank

    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Button_Yes"));
    screen = Screen();  // the form deletes the popup on its next loop turn
    EXPECT_TRUE(screen["popups"].empty());
    EXPECT_EQ("Form", screen["inputWindow"]);
    EXPECT_EQ("Notice closed", Field(screen, "status", "text"));

    // Rotation turns the frame and the form, and back.
    ASSERT_EQ(E_SUCCESS, UiDriver::Rotate());
    screen = Screen();
    EXPECT_EQ(2, screen["frame"]["orientationStatus"]);
    EXPECT_EQ("landscape", Field(screen, "orientation", "text"));
    EXPECT_EQ(1280, screen["form"]["bounds"][2]);
    ASSERT_EQ(E_SUCCESS, UiDriver::Snapshot(shot));
    png = ReadPng(shot);
    EXPECT_EQ(1280, png.width);
    EXPECT_EQ(720, png.height);
    ASSERT_EQ(E_SUCCESS, UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_PORTRAIT));
    EXPECT_EQ("portrait", Field(Screen(), "orientation", "text"));

    // A language change is a device fact and a setting event the form hears at once.
    ASSERT_EQ(E_SUCCESS, UiDriver::SetLanguage("kor_KR"));
    EXPECT_EQ("kor_KR", Sim::Device::GetFact("language"));
    screen = UiDriver::Screen();
    EXPECT_EQ("로그인", screen["form"]["children"][0]["title"]);
    EXPECT_EQ("kor_KR", Field(screen, "language", "text"));
    EXPECT_EQ(E_INVALID_ARG, UiDriver::SetLanguage("bad\nvalue"));

    // Bridge calls go through the web area's handler; without one they fail.
    std::string error;
    EXPECT_EQ(E_INVALID_STATE, UiDriver::BridgeCall("MyJsBridge", "{}", &error));
    EXPECT_FALSE(error.empty());
    std::string seen;
    UiDriver::SetBridgeHandler([&](const std::string& name, const char* pJson, std::string&) {
        seen = name + ":" + (pJson != nullptr ? pJson : "null");
        return E_SUCCESS;
    });
    EXPECT_EQ(E_SUCCESS, UiDriver::BridgeCall("MyJsBridge", nullptr));
    EXPECT_EQ("MyJsBridge:null", seen);
}

// A client of the driver socket inside this process: the main loop serves it while
// the client waits for the answer.
class SocketClient {
public:
    explicit SocketClient(const std::string& path) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() < sizeof addr.sun_path) std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            fd = -1;
        }
        // The server's first line, written as it accepts (the proof of who it is).
        if (fd >= 0) greeting = Answer();
    }
    ~SocketClient() {
        if (fd >= 0) ::close(fd);
    }
    // Sends text, letting the main loop (the server) read while the socket is full.
    // False when the server closed the connection first.
    bool Send(const std::string& text) const {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += static_cast<std::size_t>(n);
            else if (n < 0 && errno == EAGAIN)
                Sim::EventLoop::Main().RunFor(5);
            else
                return false;
        }
        return true;
    }
    // The next answer line, parsed (null on time-out).
    json Answer() {
        const bool got = Sim::EventLoop::Main().RunUntil(
            [&] {
                pollfd p{fd, POLLIN, 0};
                while (::poll(&p, 1, 0) > 0) {
                    char buf[65536];
                    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                    if (n <= 0) return true;
                    pending.append(buf, static_cast<std::size_t>(n));
                }
                return pending.find('\n') != std::string::npos;
            },
            10000);
        const std::size_t end = pending.find('\n');
        if (!got || end == std::string::npos) return json();
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return json::parse(line, nullptr, false);
    }
    json Call(const json& request) {
        Send(request.dump() + "\n");
        return Answer();
    }
    int fd = -1;
    std::string pending;
    json greeting;
};

TEST_F(UiDriverTest, SocketServesRequestsAndSurvivesBadOnes) {
    ASSERT_TRUE(UiDriver::StartServer());
    const std::string path = UiDriver::SocketPath("test.UiDriver");
    EXPECT_EQ(device.Path("run/test.UiDriver.uidriver"), path);
    SocketClient client(path);
    ASSERT_GE(client.fd, 0);
    EXPECT_EQ((json{{"driver", "test.UiDriver"}}), client.greeting);

    json answer = client.Call({{"cmd", "ping"}});
    EXPECT_EQ(true, answer["ok"]);
    EXPECT_EQ("test.UiDriver", answer["appId"]);
    EXPECT_EQ(static_cast<int>(::getpid()), answer["pid"]);

    // Bad requests get an error each; the connection and the program go on.
    struct Bad {
        std::string line;
        std::string error;
    };
    const Bad bad[] = {
        {"{not json", "malformed JSON request"},
        {"[1,2]", "a request is a JSON object"},
        {"{\"cmd\":\"fly\"}", "unknown command 'fly'"},
        {"{\"cmd\":\"tap\",\"name\":\"nothing\"}", "tap 'nothing': no such control on the screen"},
        {"{\"cmd\":\"tap\",\"name\":7}", "tap needs \"name\" or \"action\""},
        {"{\"cmd\":\"key\",\"code\":\"157\"}", "key needs \"code\" (52 or 157)"},
        {"{\"cmd\":\"snapshot\",\"path\":\"relative.png\"}", "snapshot: the path must be absolute"},
        {"{\"cmd\":\"bridge\",\"json\":\"{}\"}", "no web control takes bridge calls"},
        {"{\"cmd\":\"date\",\"name\":\"email\",\"year\":2000,\"month\":1,\"day\":1}",
         "pick a date in 'email': no such control on the screen"},
        {"{\"cmd\":\"date\",\"name\":\"email\"}", "date needs \"year\", \"month\" and \"day\" (or \"cancel\":true)"},
        {"{\"cmd\":\"scroll\",\"name\":\"scroll\"}", "scroll needs \"position\""},
        {"{\"cmd\":\"scroll\",\"name\":\"email\",\"position\":3}", "scroll 'email': no such control on the screen"},
    };
    for (const Bad& b : bad) {
        client.Send(b.line + "\n");
        answer = client.Answer();
        EXPECT_EQ(false, answer["ok"]) << b.line;
        EXPECT_EQ(b.error, answer["error"]) << b.line;
    }
    EXPECT_EQ("E_OBJ_NOT_FOUND", client.Call({{"cmd", "tap"}, {"name", "nothing"}})["result"]);

    // Two requests in one write, and one split over two writes, each get their answer.
    client.Send("{\"cmd\":\"type\",\"name\":\"email\",\"text\":\"bo@example.org\"}\n{\"cmd\":\"wait-idle\"}\n");
    EXPECT_EQ(true, client.Answer()["ok"]);
    EXPECT_EQ(true, client.Answer()["idle"]);
    client.Send("{\"cmd\":\"scr");
    client.Send("een\"}\n");
    answer = client.Answer();
    ASSERT_EQ(true, answer["ok"]);
    EXPECT_EQ("MainScene", answer["screen"]["scene"]);
    EXPECT_EQ("bo@example.org", Field(answer["screen"], "email", "text"));

    // Actions, then the settled screen.
    EXPECT_EQ(true, client.Call({{"cmd", "scroll"}, {"name", "scroll"}, {"position", 0}})["ok"]);
    EXPECT_EQ(true, client.Call({{"cmd", "tap"}, {"action", UiTestApp::UiTestMainForm::ID_DETAILS}})["ok"]);
    EXPECT_EQ(true, client.Call({{"cmd", "wait-idle"}, {"timeoutMs", 2000}})["ok"]);
    answer = client.Call({{"cmd", "screen"}});
    EXPECT_EQ("DetailScene", answer["screen"]["scene"]);
    answer = client.Call({{"cmd", "key"}, {"code", Tizen::Ui::KEY_BACK}});
    EXPECT_EQ(true, answer["ok"]);
    EXPECT_EQ(false, answer["consumed"]);
    EXPECT_EQ(2, client.Call({{"cmd", "rotate"}})["orientation"]);
    EXPECT_EQ(true, client.Call({{"cmd", "keypad"}, {"name", "email"}, {"action", "show"}})["ok"]);
    EXPECT_EQ(true, client.Call({{"cmd", "keypad"}, {"name", ""}, {"action", "hide"}})["ok"]);
    EXPECT_EQ(true, client.Call({{"cmd", "language"}, {"language", "kor_KR"}})["ok"]);

    const std::string shot = device.Path("socket.png");
    answer = client.Call({{"cmd", "snapshot"}, {"path", shot}});
    ASSERT_EQ(true, answer["ok"]) << answer.dump();
    EXPECT_EQ(1280, answer["width"]);
    const PngInfo png = ReadPng(shot);
    EXPECT_TRUE(png.decoded);
    EXPECT_EQ(720, png.height);

    // A line without its end that grows past the limit is refused and the connection closed.
    std::string huge = "{\"cmd\":\"screen\",\"pad\":\"" + std::string((1 << 20) + 100000, 'x');
    client.Send(huge);
    answer = client.Answer();
    EXPECT_EQ("request line too long", answer["error"]);

    // Another client is still served; stopping the server removes its socket.
    SocketClient second(path);
    EXPECT_EQ(true, second.Call({{"cmd", "ping"}})["ok"]);
    UiDriver::StopServer();
    EXPECT_NE(0, ::access(path.c_str(), F_OK));
}

// An instance of the program that ends while a new one has started: the new one has bound the
// socket's name, and the old one's stop leaves that socket where it is (the new instance stays
// reachable by the driver).
TEST_F(UiDriverTest, StoppingLeavesTheSocketOfTheInstanceThatReplacedIt) {
    ASSERT_TRUE(UiDriver::StartServer());
    const std::string path = UiDriver::SocketPath("test.UiDriver");
    const int replacing = Sim::UnixSocket::Listen(path, 8, false);  // as the new instance binds it
    ASSERT_GE(replacing, 0);
    UiDriver::StopServer();
    const int reached = Sim::UnixSocket::Connect(path);
    EXPECT_GE(reached, 0) << "the new instance's socket was removed";
    if (reached >= 0) ::close(reached);
    ::close(replacing);
    ::unlink(path.c_str());
}

}}  // namespace UiDriverTest
