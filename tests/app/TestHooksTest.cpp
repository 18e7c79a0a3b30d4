// A build without test hooks (any build that does not build the tests) takes nothing of them
// from the device or from a caller: varnek-testapp-nohooks is the test app as such a build makes
// it, started by this process (a test build, which passes its test settings on).
#include "AppProcessFixture.h"

#include <Sim/TestClock.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace AppTest { namespace {

using namespace Tizen::App;

const char* const kTestSettings[] = {"VARNEK_LOG_FILE", "VARNEK_FONT_DIR", "VARNEK_STOP_AT", "VARNEK_MANUAL_CLOCK"};

class TestHooksTest : public AppProcessTest {
protected:
    void TearDown() override {
        for (const char* name : kTestSettings) ::unsetenv(name);
        AppProcessTest::TearDown();
    }

    // The caller's test settings, as another application may set them: its own log file, a
    // font folder, a stop point and the manual clock.
    void SetTestSettings() {
        ::setenv("VARNEK_LOG_FILE", device.Path("caller.log").c_str(), 1);
        ::setenv("VARNEK_FONT_DIR", device.Path("fonts").c_str(), 1);
        ::setenv("VARNEK_STOP_AT", "SignInReplyReceived", 1);
        ::setenv("VARNEK_MANUAL_CLOCK", "1", 1);
    }

    // The names in the environment a process was started with.
    static std::set<std::string> EnvironmentNames(int pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
        std::set<std::string> names;
        for (std::string entry; std::getline(in, entry, '\0');) names.insert(entry.substr(0, entry.find('=')));
        return names;
    }
};

// The device's clock file is there (at 0, never moved) and the caller asks for the manual
// clock: the program's 1 ms time-out still falls due on its own loop clock.
TEST_F(TestHooksTest, ATimeOutRunsOnTheLoopClockWhateverTheRunFolderOrTheCallerSays) {
    ASSERT_TRUE(Sim::TestClock::IsOn()) << "run/test-clock is planted";
    SetTestSettings();
    ASSERT_EQ(E_SUCCESS, Start(kNoHooks, {{"action", "answer_end"}, {"after_ms", "1"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    EXPECT_TRUE(WaitEvent(kNoHooks, "answered_end=E_SUCCESS")) << "answered by its time-out";
}

// The program logs nothing to the caller's file, and the provider it starts in turn (a test build
// here, which would heed them) gets none of the caller's test settings.
TEST_F(TestHooksTest, ACallersLogFileAndTestSettingsReachNoProgramNorWhatItStarts) {
    SetTestSettings();
    ASSERT_EQ(E_SUCCESS,
              Start(kNoHooks, {{"action", "forward"}, {"target", kProvider}, {"forward_action", "stay"}}, &recorder));
    ASSERT_TRUE(WaitEvent(kNoHooks, "forwarded=E_SUCCESS"));
    ASSERT_TRUE(WaitEvent(kProvider, "action=stay"));

    const std::set<std::string> names = EnvironmentNames(Events(kProvider).back().pid);
    EXPECT_EQ(1u, names.count("VARNEK_DEVICE")) << "the environment was read";
    for (const char* name : kTestSettings) EXPECT_EQ(0u, names.count(name)) << name;
    std::ifstream log(device.Path("caller.log"));
    EXPECT_EQ("", std::string(std::istreambuf_iterator<char>(log), {})) << "the caller's log file";
}

}}  // namespace AppTest
