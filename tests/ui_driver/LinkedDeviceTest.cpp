// A device folder reached through a link: whatever path a person or a launch names it by, its
// programs and the device tool take it for one device. The UI test program is launched through
// the link; the device tool, given the folder by every other spelling, drives it; a second
// launch through the real path reaches the same instance, and no two instances fight over a
// name.
#include "DeviceTool.h"
#include "TestDevice.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace UiDriverTest { namespace {

using nlohmann::json;

const std::string kApp = "test.UiDriver";
const std::string kExecutable = VARNEK_BINARY_DIR "/tools/testapps/uiapp/varnek-ui-testapp";

// The environment entry of name in process pid's environment, or "" (gone, or none).
std::string EnvironmentEntry(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    const std::string environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string prefix = name + "=";
    for (std::size_t at = 0; at < environment.size();) {
        const std::size_t end = std::min(environment.find('\0', at), environment.size());
        if (environment.compare(at, prefix.size(), prefix) == 0) return environment.substr(at, end - at);
        at = end + 1;
    }
    return std::string();
}

// The live processes that run the UI test program for a device named by one of roots.
std::vector<pid_t> ProgramsOf(const std::vector<std::string>& roots) {
    std::vector<pid_t> pids;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        std::error_code exeError;
        if (!std::filesystem::equivalent(it->path() / "exe", kExecutable, exeError) || exeError) continue;
        std::ifstream stat(it->path() / "stat");
        std::string text;
        std::getline(stat, text);
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos || text.size() <= close + 2 || text[close + 2] == 'Z') continue;
        const std::string device = EnvironmentEntry(pid, "VARNEK_DEVICE");
        for (const std::string& root : roots)
            if (device == "VARNEK_DEVICE=" + root) pids.push_back(pid);
    }
    return pids;
}

// How often text stands in the file at path.
std::size_t Count(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
    return count;
}

class LinkedDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device's folder holds a link to itself: "<root>/lnk" is the device too.
        link = device.Path("lnk");
        ASSERT_EQ(0, ::symlink(device.Root().c_str(), link.c_str()));
        ASSERT_EQ(0, VarnekTest::RunDeviceTool(
                         device.Root(), "install-app " + kApp + " --executable '" + kExecutable + "' 2>/dev/null"));
        // This process launches the program through the link.
        Sim::Device::SetRoot(link);
        ASSERT_EQ(E_SUCCESS, Sim::LaunchApp(kApp, "", {}));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil(
            [&] { return ::access(device.Path("run/" + kApp + ".uidriver").c_str(), F_OK) == 0; }, 10000));
    }
    void TearDown() override {
        // Whichever spelling a program was started with, it does not outlive the device.
        for (pid_t pid : ProgramsOf({device.Root(), link})) ::kill(pid, SIGKILL);
        Sim::EventLoop::Main().RunUntil([&] { return ProgramsOf({device.Root(), link}).empty(); }, 10000);
        Sim::Device::SetRoot(device.Root());
    }
    // The device tool run from folder with --device spelled so; its exit code and output.
    static int ToolFrom(const std::string& folder, const std::string& spelling, const std::string& args,
                        std::string& out) {
        const std::string command = "cd '" + folder + "' && '" + VarnekTest::DeviceToolPath() + "' --device '" +
                                    spelling + "' " + args + " 2>&1";
        out.clear();
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return -1;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    VarnekTest::TestDevice device;
    std::string link;
};

TEST_F(LinkedDeviceTest, TheToolDrivesTheProgramWhateverPathNamesTheDevice) {
    ASSERT_EQ(1u, ProgramsOf({device.Root(), link}).size());
    struct Spelling {
        std::string from, device;
    };
    const std::vector<Spelling> spellings = {
        {"/", device.Root()},              // the real path
        {"/", device.Root() + "/"},        // with a trailing '/'
        {"/", device.Root() + "/run/.."},  // through a folder of it and back
        {"/", link + "/run/../"},          // through the link, a folder and back
        {"/", link + "/lnk"},              // through the link twice
        {link, "."},                       // typed inside the linked folder
        {link, "lnk/"},                    // and through the link again from there
    };
    for (const Spelling& spelling : spellings) {
        std::string out;
        EXPECT_EQ(0, ToolFrom(spelling.from, spelling.device, "screen " + kApp, out))
            << "--device " << spelling.device << " from " << spelling.from << ": " << out;
        const json screen = json::parse(out, nullptr, false);
        EXPECT_EQ("MainScene", screen.is_object() ? screen.value("scene", std::string()) : out) << spelling.device;
    }
}

TEST_F(LinkedDeviceTest, ASecondLaunchThroughTheRealPathReachesTheSameInstance) {
    const std::vector<pid_t> first = ProgramsOf({device.Root(), link});
    ASSERT_EQ(1u, first.size());

    Sim::Device::SetRoot(device.Root());
    ASSERT_EQ(E_SUCCESS, Sim::LaunchApp(kApp, "", {}));
    std::string out;
    EXPECT_EQ(0, ToolFrom("/", link, "wait-idle " + kApp, out)) << out;
    EXPECT_EQ(0, ToolFrom("/", device.Root(), "screen " + kApp, out)) << out;

    EXPECT_EQ(first, ProgramsOf({device.Root(), link})) << "the launch through the real path started another instance";
    EXPECT_EQ(0u, Count(device.Path("run/" + kApp + ".log"), "taken back")) << "instances fought over a name";
}

}}  // namespace UiDriverTest
