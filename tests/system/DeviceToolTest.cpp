/*
 * Runs the device tool as a child process on the fixture's fresh device and checks its JSON
 * output, its exit codes and the files it leaves (device.ini, packages.ini, copied resources).
 * Results are read both through the tool and directly through Sim::Device in this process, so both
 * views must agree. A refused command is expected to exit 2, print nothing on standard output and
 * leave the files as they were.
 */
#include "DeviceFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

using DeviceToolTest = DeviceFixture;

namespace {

// A file that cannot be opened gives "", because nothing gets inserted into the stream.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(DeviceToolTest, GetPrintsTypedFactsThatSetChanged) {
    // set prints the typed values: 480 as a number, true as a boolean, and "05" as a string that
    // keeps its leading zero.
    const nlohmann::json set = RunToolJson("set screen_width=480 cdma=true mnc=05 language=ger_DE");
    EXPECT_EQ(set["screen_width"], 480);
    EXPECT_EQ(set["cdma"], true);
    EXPECT_EQ(set["mnc"], "05");

    const nlohmann::json all = RunToolJson("get");
    ASSERT_TRUE(all.is_object());
    EXPECT_EQ(all["screen_width"], 480);
    EXPECT_EQ(all["cdma"], true);
    EXPECT_EQ(all["mnc"], "05");
    EXPECT_EQ(all["language"], "ger_DE");
    // get without keys prints every fact, also the ones never set.
    EXPECT_TRUE(all.contains("wifi"));
    // The file the tool wrote is the one Sim::Device reads in this process.
    EXPECT_EQ(Sim::Device::GetFact("mnc"), "05");

    const nlohmann::json one = RunToolJson("get language");
    // With a key, get prints an object with just that key.
    EXPECT_EQ(one, nlohmann::json({{"language", "ger_DE"}}));
}

TEST_F(DeviceToolTest, InvalidSetChangesNothing) {
    // Quoted entries are single shell words, so the newline and the tab reach the tool inside the
    // value.
    const char* const bad[] = {
        "mcc=45",
        "mcc=45a",
        "screen_width=600",
        "language=xx_YY",
        "language=eng-GB",
        "cdma=yes",
        "wifi=true",
        "nosuchkey=1",
        "mcc",
        "=5",
        "local_address=1.2.3",
        "phone_number=12-34",
        "\"device_name=a\nb\"",
        "\"model=a\tb\"",
        "mcc=262 screen_width=1",  // one bad pair spoils the whole command
    };
    // Snapshot before; comparing afterwards shows that no refused command wrote anything, not even
    // the last one, whose first pair is valid.
    const std::string before = ReadFile(root + "/device.ini");
    for (const char* args : bad) {
        std::string out;
        EXPECT_EQ(RunTool(std::string("set ") + args + " 2>/dev/null", &out), 2) << args;
        // Nothing on standard output; the error text went to the discarded standard error.
        EXPECT_TRUE(out.empty()) << args << ": " << out;
    }
    EXPECT_EQ(ReadFile(root + "/device.ini"), before);
    // An unknown key for get and an unknown command also exit 2.
    EXPECT_EQ(RunTool("get nosuchkey 2>/dev/null"), 2);
    EXPECT_EQ(RunTool("frobnicate 2>/dev/null"), 2);
}

TEST_F(DeviceToolTest, CreateRefusesAFolderThatIsNotADevice) {
    // A sibling of the device root, so it is removed by hand at the end.
    const std::string other = root + "-other";
    fs::create_directories(other);
    std::ofstream(other + "/precious.txt") << "keep me";
    // Built by hand because RunTool always passes the fixture's root.
    const std::string cmd = "'" + ToolPath() + "' --device '" + other + "' create 2>/dev/null >/dev/null";
    // WEXITSTATUS of system's status gives the tool's exit code.
    EXPECT_NE(WEXITSTATUS(std::system(cmd.c_str())), 0);
    EXPECT_EQ(ReadFile(other + "/precious.txt"), "keep me");
    fs::remove_all(other);

    // An existing device is reset to the defaults.
    RunToolJson("set mcc=999");
    // create on an existing device answers with the device path and the reset facts.
    const nlohmann::json created = RunToolJson("create");
    EXPECT_EQ(created["device"], root);
    EXPECT_EQ(created["facts"]["mcc"], Sim::Device::GetFact("mcc"));
    EXPECT_NE(Sim::Device::GetFact("mcc"), "999");
}

TEST_F(DeviceToolTest, InstallRegistersBothAppsAndCopiesResources) {
    const std::string bin = root + "-bin";
    const std::string res = root + "-res";
    fs::create_directories(bin + "/service");
    fs::create_directories(res + "/images");
    std::ofstream(bin + "/service/VarnekService") << "#!/bin/sh\n";
    // owner_all gives the execute bit; Varnek itself is never created, so only the service reports
    // executable_exists true.
    fs::permissions(bin + "/service/VarnekService", fs::perms::owner_all);
    std::ofstream(res + "/images/logo.png") << "png";
    // Another app's entry survives the install.
    std::ofstream(root + "/packages.ini") << "[w9fp36zd0h.DravikAccountService]\npackage_id=w9fp36zd0h\n";

    const nlohmann::json out =
        RunToolJson("install --bin-dir '" + bin + "' --res '" + res + "' --install-time 1952-01-12T10:00:00Z");
    // Both packages, in a fixed order: the program, then the service.
    ASSERT_EQ(out["packages"].size(), 2u);
    EXPECT_EQ(out["packages"][0]["app_id"], "q7rm21vx9k.Varnek");
    EXPECT_EQ(out["packages"][0]["executable"], bin + "/Varnek");
    EXPECT_EQ(out["packages"][0]["executable_exists"], false);
    EXPECT_EQ(out["packages"][1]["app_id"], "q7rm21vx9k.VarnekService");
    EXPECT_EQ(out["packages"][1]["executable"], bin + "/service/VarnekService");
    EXPECT_EQ(out["packages"][1]["executable_exists"], true);
    // Only logo.png was copied.
    EXPECT_EQ(out["res"]["files"], 1);
    EXPECT_EQ(ReadFile(Sim::Device::ResPath() + "images/logo.png"), "png");

    const std::string ini = ReadFile(root + "/packages.ini");
    // The other app's entry survives byte for byte.
    EXPECT_NE(ini.find("[w9fp36zd0h.DravikAccountService]\npackage_id=w9fp36zd0h\n"), std::string::npos);
    EXPECT_NE(ini.find("[q7rm21vx9k.Varnek]\npackage_id=q7rm21vx9k\nexecutable=" + bin + "/Varnek\n"),
              std::string::npos);
    EXPECT_NE(ini.find("install_time=1952-01-12T10:00:00Z\n"), std::string::npos);
    EXPECT_NE(ini.find("operations=http://tizen.org/appcontrol/operation/view;"
                       "http://tizen.org/account/operation/signout\n"),
              std::string::npos);

    // Installing again replaces the entries instead of adding more.
    RunToolJson("install --bin-dir '" + bin + "' --res '" + res + "'");
    const std::string again = ReadFile(root + "/packages.ini");
    // find equal to rfind means the section header appears exactly once.
    EXPECT_EQ(again.find("[q7rm21vx9k.Varnek]"), again.rfind("[q7rm21vx9k.Varnek]"));
    // A day that does not exist in the calendar is refused with exit 2.
    EXPECT_EQ(RunTool("install --install-time 1952-02-30T00:00:00Z 2>/dev/null"), 2);
    // Cleanup is needed because these folders lie outside the device root.
    fs::remove_all(bin);
    fs::remove_all(res);
}
