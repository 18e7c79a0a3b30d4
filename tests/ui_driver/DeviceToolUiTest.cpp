// The UI test program started as a real process on a device and driven with the
// device tool's UI commands, the way scripts and people do. Only the device tool drives it.
#include "ClockMover.h"
#include "DeviceTool.h"
#include "DriverTestHelpers.h"
#include "ExecAfterConnect.h"
#include "TestDevice.h"
#include "UiTestMainForm.h"
#include "WireByHand.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>
#include <Sim/UnixSocket.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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
        json ping;
        std::string error;
        if (!Sim::UiDriver::Request(kApp, {{"cmd", "ping"}}, ping, error, 20000)) return 0;
        return ping.is_object() && ping.contains("pid") ? ping["pid"].get<int>() : 0;
    }
    // The lines that come on fd until one answers a command (holds "ok") or the connection
    // ends (or 20 s pass).
    static std::vector<json> LinesUntilAnswer(int fd) {
        timeval timeout{20, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::vector<json> lines;
        std::string pending;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                lines.push_back(json::parse(pending.substr(0, end), nullptr, false));
                if (lines.back().is_object() && lines.back().contains("ok")) return lines;
            }
        }
        return lines;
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

// Only the device tool drives a program's UI: the tool's program recorded with the device.
// A copy of the tool (the same program in another file) is refused, and so is a tap written on
// the connection of a process that connected and then ran the tool, as the process that writes
// a command must be the tool that connected. The program stays on its screen.
TEST_F(DeviceToolUiTest, OnlyTheDeviceToolDrivesTheProgram) {
    ASSERT_EQ("MainScene", Screen()["scene"]);
    const std::string copy = device.Path("copied-tool");
    std::filesystem::copy_file(VarnekTest::DeviceToolPath(), copy);
    std::string out;
    EXPECT_EQ(1, VarnekTest::RunToolProgram(copy, device.Root(), "tap " + kApp + " signin 2>&1", &out)) << out;
    EXPECT_EQ("MainScene", Screen()["scene"]) << "a copy of the tool drove the program";
    if (Screen()["scene"] != "MainScene") ToolJson("key " + kApp + " 157");

    // Everything the child uses is made before the fork.
    const std::string otherDevice = device.Path("other-device");
    ASSERT_TRUE(Sim::Device::Create(otherDevice));
    const std::string tool = VarnekTest::DeviceToolPath();
    std::vector<std::string> args = {tool,       "--device", otherDevice, "listen",
                                     "some.App", "SomePort", "--timeout", "60"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const sockaddr_un address = VarnekTest::WireByHand::Address(Sim::UiDriver::SocketPath(kApp));
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_NE(-1, connection);
    int execPipe[2];
    ASSERT_EQ(0, ::pipe2(execPipe, O_CLOEXEC));
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execve(tool.c_str(), argv.data(), environ);
        ::_exit(3);
    }
    struct Ender {
        pid_t pid;
        int fd;
        ~Ender() {
            ::close(fd);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } ender{child, connection};
    ::close(execPipe[1]);
    char byte;
    ASSERT_EQ(0, ::read(execPipe[0], &byte, 1)) << "the child ran the tool";
    ::close(execPipe[0]);
    int status = 0;
    ASSERT_EQ(0, ::kill(child, SIGSTOP));
    ASSERT_EQ(child, ::waitpid(child, &status, WUNTRACED));
    ASSERT_TRUE(WIFSTOPPED(status)) << "the tool the child runs is stopped";
    const std::string tap = "{\"cmd\":\"tap\",\"name\":\"signin\"}\n";
    ASSERT_EQ(static_cast<ssize_t>(tap.size()), ::send(connection, tap.data(), tap.size(), MSG_NOSIGNAL));
    for (const json& line : LinesUntilAnswer(connection))
        EXPECT_FALSE(line.is_object() && line.value("ok", false)) << "taken: " << line.dump();
    EXPECT_EQ("MainScene", Screen()["scene"]) << "a tap written by a process that is not the tool drove the program";

    ToolJson("tap " + kApp + " signin");
    EXPECT_EQ("DetailScene", Screen()["scene"]) << "the tool itself drives the program";
    ToolJson("key " + kApp + " 157");
}

// A client that asks more than once keeps one connection, proven once: each command on it is
// taken and answered by the program, and one written by another process on it is not.
TEST_F(DeviceToolUiTest, OneProvenConnectionCarriesSeveralCommands) {
    const std::string path = Sim::UiDriver::SocketPath(kApp);
    int fd = -1;
    pid_t server = 0;
    EXPECT_EQ(Sim::UnixSocket::EXCHANGE_NOT_PROGRAM,
              Sim::UnixSocket::ConnectToProgram(path, "varnek.not.Installed", 20000, fd, server));
    EXPECT_EQ(-1, fd);
    ASSERT_EQ(Sim::UnixSocket::EXCHANGE_OK, Sim::UnixSocket::ConnectToProgram(path, kApp, 20000, fd, server));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    EXPECT_EQ(ProgramPid(), server);
    std::string line;
    ASSERT_EQ(Sim::UnixSocket::EXCHANGE_OK,
              Sim::UnixSocket::Ask(fd, server, R"({"cmd":"tap","name":"signin"})", 20000, line));
    EXPECT_TRUE(json::parse(line, nullptr, false).value("ok", false)) << line;
    ASSERT_EQ(Sim::UnixSocket::EXCHANGE_OK, Sim::UnixSocket::Ask(fd, server, R"({"cmd":"wait-idle"})", 20000, line));
    ASSERT_EQ(Sim::UnixSocket::EXCHANGE_OK, Sim::UnixSocket::Ask(fd, server, R"({"cmd":"screen"})", 20000, line));
    EXPECT_EQ("DetailScene", json::parse(line, nullptr, false)["screen"]["scene"]) << line;

    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const std::string key = "{\"cmd\":\"key\",\"code\":157}\n";
        ::_exit(::send(fd, key.data(), key.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(key.size()) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const json& answer : LinesUntilAnswer(fd))
        EXPECT_FALSE(answer.is_object() && answer.value("ok", false)) << "taken: " << answer.dump();
    EXPECT_EQ("DetailScene", Screen()["scene"]) << "a key written by another process on the connection was taken";
    ToolJson("key " + kApp + " 157");
}

// Connections another process opens and holds without a request neither keep the device tool
// out nor take the program's descriptors: the program holds a bounded number, the one that has
// waited longest giving way.
TEST_F(DeviceToolUiTest, ConnectionsHeldOpenNeitherKeepTheToolOutNorTakeTheProgramsDescriptors) {
    const int pid = ProgramPid();
    ASSERT_GT(pid, 0);
    const auto descriptors = [pid] {
        std::error_code ec;
        std::size_t count = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            ++count;
        return count;
    };
    const std::size_t before = descriptors();
    constexpr int kHeld = 100;
    std::vector<int> held;
    for (int i = 0; i < kHeld; ++i) {
        const int fd = Sim::UnixSocket::Connect(Sim::UiDriver::SocketPath(kApp));
        ASSERT_GE(fd, 0) << i;
        held.push_back(fd);
    }
    struct Closer {
        std::vector<int>& fds;
        ~Closer() {
            for (int fd : fds) ::close(fd);
        }
    } closer{held};
    // The tool's connection comes after them all: once it is answered, they have been taken.
    EXPECT_EQ("MainScene", Screen()["scene"]);
    EXPECT_LE(descriptors(), before + 2 * 16 + 4);
    int open = 0;
    for (int fd : held) {
        char buffer[256];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {}  // the greeting
        if (n < 0) ++open;  // nothing more has come: still held by the program
    }
    EXPECT_LE(open, 16);
    EXPECT_GE(open, 1);
}

// A process of this user that takes the UI driver's name (removes it and binds its own socket
// there) while the program is held (stopped) is not the program: the tool refuses it before a
// byte of a command is written (what the user would type stays with the tool), and the program,
// running again, takes its name back.
TEST_F(DeviceToolUiTest, AProcessAtTheDriversNameGetsNoCommandAndTheProgramTakesItBack) {
    const int program = ProgramPid();
    ASSERT_GT(program, 0);
    VarnekTest::StoppedProcess held(program);
    ASSERT_TRUE(held.Held());

    // It answers every line as the program would, with a screen of its own.
    struct Squatter {
        int listenFd = -1;
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> received{0};
        std::thread acceptor;
        ~Squatter() {
            stop = true;
            if (acceptor.joinable()) acceptor.join();
            if (listenFd >= 0) ::close(listenFd);
        }
    } squatter;
    const std::string path = Sim::UiDriver::SocketPath(kApp);
    squatter.listenFd = Sim::UnixSocket::Listen(path, 8, false);
    ASSERT_NE(-1, squatter.listenFd);
    squatter.acceptor = std::thread([&squatter] {
        const std::string greeting = "{\"driver\":\"" + kApp + "\"}\n";
        const std::string answer = "{\"ok\":true,\"screen\":{\"scene\":\"SquatterScene\"}}\n";
        std::vector<int> connections;
        while (!squatter.stop) {
            pollfd p{squatter.listenFd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                const int fd = ::accept4(squatter.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd >= 0) {
                    (void)!::send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL);
                    connections.push_back(fd);
                }
            }
            for (auto it = connections.begin(); it != connections.end();) {
                char buffer[4096];
                ssize_t n;
                while ((n = ::recv(*it, buffer, sizeof buffer, 0)) > 0) {
                    squatter.received += static_cast<std::size_t>(n);
                    (void)!::send(*it, answer.data(), answer.size(), MSG_NOSIGNAL);
                }
                if (n == 0) {  // the other side has gone
                    ::close(*it);
                    it = connections.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (int fd : connections) ::close(fd);
    });

    std::string out;
    EXPECT_EQ(1, Tool("type " + kApp + " email hunter2")) << "the tool talked to the squatter";
    EXPECT_EQ(1, Tool("screen " + kApp, &out)) << out;
    EXPECT_EQ(0u, squatter.received.load()) << "the squatter read a command";

    ASSERT_TRUE(held.Resume());
    // Another process's socket: looked at again every millisecond.
    bool takenBack = false;
    for (int waited = 0; waited < 20000 && !takenBack; ++waited) {
        takenBack = VarnekTest::WireByHand::ListenerPid(path) == program;
        if (!takenBack) ::usleep(1000);
    }
    EXPECT_TRUE(takenBack) << "the program did not take its driver's name back";
    EXPECT_EQ("MainScene", Screen()["scene"]);
    EXPECT_EQ("", Field(Screen(), "email", "text"));
}

// A process binds its own socket at the driver's name again each time the program takes it back:
// the program takes it back a few times, then leaves it (it says so once) and stops
// fighting. It used to take it back without end.
TEST_F(DeviceToolUiTest, AProcessThatTakesTheDriversNameAgainAndAgainOutlastsTheProgramsTakeBacks) {
    const int program = ProgramPid();
    ASSERT_GT(program, 0);
    const std::string path = Sim::UiDriver::SocketPath(kApp);
    const std::string log = device.Path("run/" + kApp + ".log");
    const auto count = [&log](const char* text) {
        std::ifstream in(log);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t n = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    };
    const std::size_t takenBefore = count("taken back");

    // It binds anew as soon as its socket no longer has the name, 50 times at most (a bound on a
    // failure alone).
    std::atomic<bool> stop{false};
    std::atomic<int> binds{0};
    std::thread taker([&] {
        int fd = -1;
        struct stat bound {};
        while (!stop && binds < 50) {
            struct stat now {};
            if (fd < 0 || ::lstat(path.c_str(), &now) != 0 || now.st_ino != bound.st_ino ||
                now.st_dev != bound.st_dev) {
                if (fd >= 0) ::close(fd);
                fd = Sim::UnixSocket::Listen(path, 8, true, &bound);
                if (fd >= 0) ++binds;
            } else {
                ::usleep(1000);
            }
        }
        while (!stop) ::usleep(1000);
        if (fd >= 0) ::close(fd);
    });
    const bool stoodDown = Sim::EventLoop::Main().RunUntil([&] { return count("this instance leaves it") > 0; }, 20000);
    const int bindsThen = binds;
    EXPECT_TRUE(stoodDown) << "the program took its driver's name back " << count("taken back") - takenBefore
                           << " times, without end";
    // Once it has stood down, nothing takes the name from the taker: an answer on the app's own
    // socket (a turn of the program's loop later) finds it bound once more than it was taken back.
    ASSERT_EQ(E_SUCCESS, Sim::LaunchApp(kApp, "", {}));
    EXPECT_EQ(static_cast<std::size_t>(bindsThen - 1), count("taken back") - takenBefore);
    EXPECT_EQ(1u, count("this instance leaves it"));
    EXPECT_EQ(bindsThen, binds.load());
    stop = true;
    taker.join();
    ::kill(program, SIGKILL);
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kApp); }, 20000));
}

// A process of this user connects to the driver of a program that is held (stopped), writes a
// tap, then runs the device tool and is stopped there. The program, going on, would read the tap
// only now, from a process that runs the device tool: it does not greet that connection, takes
// nothing of it and closes it (it used to take the tap). The program stays on its screen.
TEST_F(DeviceToolUiTest, ATapWrittenBeforeTheGreetingIsRefusedWhateverItsWriterRunsByThen) {
    ASSERT_EQ("MainScene", Screen()["scene"]);
    const int program = ProgramPid();
    ASSERT_GT(program, 0);
    VarnekTest::StoppedProcess held(program);
    ASSERT_TRUE(held.Held());

    const std::string otherDevice = device.Path("other-device");
    ASSERT_TRUE(Sim::Device::Create(otherDevice));
    VarnekTest::ExecAfterConnect writer(
        {VarnekTest::DeviceToolPath(), "--device", otherDevice, "listen", "some.App", "SomePort", "--timeout", "60"});
    ASSERT_NO_FATAL_FAILURE(writer.Start(VarnekTest::WireByHand::Address(Sim::UiDriver::SocketPath(kApp)),
                                         "{\"cmd\":\"tap\",\"name\":\"signin\"}\n"));
    ASSERT_NO_FATAL_FAILURE(writer.ExecNow());

    ASSERT_TRUE(held.Resume());
    for (const json& line : LinesUntilAnswer(writer.connection))
        EXPECT_FALSE(line.is_object() && (line.contains("driver") || line.value("ok", false))) << line.dump();
    EXPECT_EQ("MainScene", Screen()["scene"]) << "a tap written before the greeting drove the program";
}

// A program that is held (stopped) answers nobody on its driver: the tool says so once the
// program has not greeted it within the bound (on the device's test clock, moved here for the
// tool's wait), rather than waiting a minute and naming another cause. A launch of the app
// passes the stopped program by: the program it starts takes both names, and the tool drives
// it. The stopped program, going on, ends: no caller nor user can reach it.
TEST_F(DeviceToolUiTest, AStoppedProgramIsPassedByAndTheToolSaysItDoesNotAnswer) {
    ASSERT_EQ("MainScene", Screen()["scene"]);
    const int stopped = ProgramPid();
    ASSERT_GT(stopped, 0);
    VarnekTest::StoppedProcess held(stopped);
    ASSERT_TRUE(held.Held());
    {
        VarnekTest::ClockMover mover(-1, Sim::TestClock::Wait::kPeer);
        ASSERT_TRUE(mover.Moving());
        std::string out;
        EXPECT_EQ(1, RunDeviceTool(device.Root(), "screen " + kApp + " 2>&1", &out));
        EXPECT_NE(std::string::npos, out.find("does not answer")) << out;

        ASSERT_EQ(E_SUCCESS, Sim::LaunchApp(kApp, "", {}));
    }
    const int started = ProgramPid();
    EXPECT_GT(started, 0);
    EXPECT_NE(stopped, started);
    EXPECT_EQ("MainScene", Screen()["scene"]);

    ASSERT_TRUE(held.Resume());
    const std::string executable = "/proc/" + std::to_string(stopped) + "/exe";
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return ::access(executable.c_str(), F_OK) != 0; }, 20000))
        << "the program that was stopped runs on";
    EXPECT_EQ(started, ProgramPid());
}

}}  // namespace UiDriverTest
