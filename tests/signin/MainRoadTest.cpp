// The README's main road, as tools/run-demo.sh runs it: tools/signin-road.sh on a fresh
// device with this build's programs, the device tool and the local account servers it starts.
#include "DeviceTool.h"
#include "DriverTestHelpers.h"
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace VarnekTest { namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainRoadTest : public ::testing::Test {
protected:
    void TearDown() override { RunDeviceTool(device.Root(), "servers stop"); }
    TestDevice device;
};

TEST_F(MainRoadTest, TheSignInRoadRunsThroughTheRealScreens) {
    const std::string snapshots = device.Root() + "-snapshots";  // outside the device, which the road makes anew
    struct Remove {
        std::string path;
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } removeSnapshots{snapshots};
    const std::string command = "'" VARNEK_SOURCE_DIR "/tools/signin-road.sh' '" VARNEK_BINARY_DIR "' '" +
                                device.Root() + "' '" + snapshots + "' 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, p);
    std::string output;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // Each step is printed, the caller's answer and the token among them.
    for (const char* step : {"asks Varnek to sign the user in", "types the e-mail address and the password",
                             "taps Sign in", "receives its result", "asks VarnekService for its access token"})
        EXPECT_NE(std::string::npos, output.find(step)) << step;
    EXPECT_NE(std::string::npos, output.find("\"resultCode\": \"0\"")) << output;
    EXPECT_NE(std::string::npos, output.find("\"accessToken\"")) << output;
    // A snapshot of each screen passed.
    for (const char* name : {"01-sign-in.png", "02-sign-in-typed.png"}) {
        const UiDriverTest::PngInfo png = UiDriverTest::ReadPng(snapshots + "/" + name);
        EXPECT_TRUE(png.decoded) << name;
        EXPECT_EQ(720, png.width) << name;
        EXPECT_GT(png.colours, 10u) << name;
    }
    // The password was typed, never printed or kept.
    const std::string password = "Demo-Passw0rd";
    EXPECT_EQ(std::string::npos, output.find(password));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(device.Root())) {
        if (!entry.is_regular_file() || entry.path().string().find("/db/servers") != std::string::npos) continue;
        EXPECT_EQ(std::string::npos, ReadFile(entry.path().string()).find(password)) << entry.path();
    }
}

}}  // namespace VarnekTest
