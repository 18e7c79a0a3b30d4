// The app commands of varnek-device, run as a process the way scripts use them.
#include "AppProcessFixture.h"

#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <future>

namespace AppTest { namespace {

using namespace Tizen::App;

// Path of the device tool, built from the build directory the compile defines as
// VARNEK_BINARY_DIR.
const std::string kTool = std::string(VARNEK_BINARY_DIR) + "/tools/device/varnek-device";

// The result of one run of the tool: the exit code, or -1 when it could not be started or did not
// exit normally, with only its standard output.
struct Output {
    int status;
    std::string out;
};

// Runs the tool through the shell with the device folder in single quotes and args as given, so
// callers quote their own arguments. It reads standard output to its end before pclose, so it
// blocks until the tool exits.
Output RunTool(const std::string& device, const std::string& args) {
    const std::string command = kTool + " --device '" + device + "' " + args + " 2>/dev/null";
    Output result{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) result.out.append(buf, n);
    const int status = ::pclose(pipe);
    // A tool ended by a signal gives -1, never a code a case expects.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

using DeviceToolAppTest = AppProcessTest;

TEST_F(DeviceToolAppTest, AppcontrolActsAsTheInstalledCallerAndPrintsTheAnswer) {
    // Later the provider's answer names tool.Caller as its client, which needs this id installed
    // first.
    ASSERT_EQ(0, RunTool(device.Root(), "install-app tool.Caller").status);
    Output answer = RunTool(device.Root(), std::string("appcontrol --caller tool.Caller ") + kProvider + " " +
                                               OPERATION_VIEW_UTF8 + " action=answer 'note=한국어 ✓'");
    ASSERT_EQ(0, answer.status) << answer.out;
    nlohmann::json doc = nlohmann::json::parse(answer.out);
    EXPECT_EQ(0, doc["result"]);
    EXPECT_EQ("SUCCEEDED", doc["result_name"]);
    EXPECT_EQ(kProvider, doc["app_id"]);
    EXPECT_EQ("tool.Caller", doc["extra"]["client"]);
    EXPECT_EQ("한국어 ✓", doc["extra"]["note"]);

    // Claiming an id installed for another program is not believed.
    answer =
        RunTool(device.Root(), std::string("appcontrol --caller ") + kCaller + " " + kProvider + " '' action=answer");
    // Claiming kCaller, installed for this test process, gives an answer whose client is empty.
    ASSERT_EQ(0, answer.status) << answer.out;
    EXPECT_EQ("", nlohmann::json::parse(answer.out)["extra"]["client"]);

    const Output running = RunTool(device.Root(), "running");
    // Only the provider started above is running, so the list has exactly one id.
    EXPECT_EQ(nlohmann::json::array({kProvider}), nlohmann::json::parse(running.out));

    answer = RunTool(device.Root(), std::string("appcontrol ") + kProvider + " '' action=exit");
    // A provider told to exit gives result 4 and no extra map at all (JSON null).
    EXPECT_EQ(4, nlohmann::json::parse(answer.out)["result"]);
    EXPECT_TRUE(nlohmann::json::parse(answer.out)["extra"].is_null());
    // An app id not installed makes the tool exit with 1; an extra argument without '=' makes it
    // exit with 2.
    EXPECT_EQ(1, RunTool(device.Root(), "appcontrol not.Installed ''").status);
    EXPECT_EQ(2, RunTool(device.Root(), std::string("appcontrol ") + kProvider + " '' novalue").status);
}

// The package's own programs are registered by install alone: install-app under their ids
// (this tool, or any other program, as the UI program or the service) is refused and
// packages.ini stays as it was; another app id of the package may still be added.
TEST_F(DeviceToolAppTest, InstallAppRefusesThePackagesOwnAppIds) {
    // The whole of packages.ini as one string, so that any byte changed by a refused install shows
    // up.
    const auto packages = [&] {
        std::ifstream in(device.Path("packages.ini"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = packages();
    for (const std::string args : {"install-app q7rm21vx9k.Varnek", "install-app q7rm21vx9k.VarnekService",
                                   "install-app q7rm21vx9k.VarnekService --executable /bin/true --package other"}) {
        EXPECT_EQ(2, RunTool(device.Root(), args).status) << args;
        EXPECT_EQ(before, packages()) << args;
    }
    // An id outside the package's own programs, added to that package, is accepted and gets its
    // own section.
    EXPECT_EQ(0, RunTool(device.Root(), "install-app q7rm21vx9k.Viewer --package q7rm21vx9k").status);
    EXPECT_NE(std::string::npos, packages().find("[q7rm21vx9k.Viewer]"));
}

TEST_F(DeviceToolAppTest, ListenPrintsTheMessagesItReceived) {
    ASSERT_EQ(0, RunTool(device.Root(), "install-app tool.Listener").status);
    // Runs on another thread because RunTool blocks until listen ends; the tool stops after one
    // message or 20.
    auto listening = std::async(std::launch::async, [&] {
        return RunTool(device.Root(), "listen tool.Listener VarnekPort --count 1 --timeout 20");
    });
    // Ready when its ports file lists the port.
    const std::string ports = device.Path("run/tool.Listener.ports");
    bool ready = false;
    // At most 1000 tries, running this process's loop between them so its own work goes on; only
    // the first line of the ports file is checked.
    for (int i = 0; i < 1000 && !ready; ++i) {
        std::ifstream in(ports);
        std::string line;
        ready = std::getline(in, line) && line == "VarnekPort";
        if (!ready) Sim::EventLoop::Main().RunFor(10);
    }
    ASSERT_TRUE(ready);
    // No listener: the provider's answer is not awaited, only the message it broadcasts to the
    // listening tool.
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "broadcast"}, {"state", "EmailValidation"}}, nullptr));
    // Blocks until the listen tool has exited.
    const Output out = listening.get();
    ASSERT_EQ(0, out.status) << out.out;
    const nlohmann::json doc = nlohmann::json::parse(out.out);
    ASSERT_EQ(1u, doc["messages"].size());
    EXPECT_EQ(kProvider, doc["messages"][0]["sender"]);
    EXPECT_EQ("EmailValidation", doc["messages"][0]["message"]["State"]);
}

}}  // namespace AppTest
