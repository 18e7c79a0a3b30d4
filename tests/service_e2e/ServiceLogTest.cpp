// The service's log file in run/ (its stderr, opened by the launcher), as a calling application
// meets it: a link planted at its name or in place of the run folder gets nothing appended to
// its target (and a run folder that is a link is not listened in), a log that reached its size
// limit is rolled to one older file, which the device tool still reads, and a lock another
// process holds on the log holds no request.
#include "DeviceTool.h"
#include "LogMarks.h"
#include "ServiceHarness.h"

#include <Sim/Device.h>
#include <Sim/LogFile.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppManager.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace VarnekTest { namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServiceLogTest : public ServiceHarness {
protected:
    std::string LogPath() const { return device.Path(std::string("run/") + Sim::kServiceAppId + ".log"); }
    // A file of the user's outside the run folder that a planted link points at.
    std::string Target() const { return device.Path("someone-elses-file.txt"); }
};

// Something planted where the service's log is opened. The link's target keeps its bytes, the
// caller is answered as ever, unless the run folder is a link: no program listens there, and the
// caller hears that the service could not be started.
struct PlantCase {
    const char* name;
    bool answered;
    // Plants in the device at root; log is the service's log, target the user's file.
    std::function<void(const std::string& root, const std::string& log, const std::string& target)> plant;
    // Where the log would have gone through the planted link.
    std::function<std::string(const std::string& root, const std::string& target)> reached;
};

class PlantedLogTest : public ServiceLogTest, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantedLogTest, NothingIsAppendedThroughTheLinkAndTheCallerIsAnswered) {
    SignIn();
    {
        std::ofstream(Target()) << "the user's own text\n";
    }
    GetParam().plant(device.Root(), LogPath(), Target());

    if (GetParam().answered) {
        const ServiceAnswer answer = CallView(Credentials());
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
        EXPECT_EQ(accessToken, answer.Get("accessToken"));
        ASSERT_TRUE(WaitServiceEnded());
    } else {
        std::unique_ptr<Tizen::App::AppControl> control(Tizen::App::AppManager::FindAppControlN(
            Tizen::Base::String(Sim::kServiceAppId), Tizen::Base::String(ViewOperation().c_str())));
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(E_SYSTEM, control->Start(nullptr, nullptr, nullptr, nullptr));
    }

    EXPECT_EQ("the user's own text\n", ReadText(Target()));
    const std::string reached = GetParam().reached(device.Root(), Target());
    if (reached != Target()) {
        EXPECT_FALSE(fs::exists(reached)) << ReadText(reached);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedLogTest,
    ::testing::Values(
        PlantCase{"SymbolicLinkAtTheLogsName", true,
                  [](const std::string&, const std::string& log, const std::string& target) {
                      fs::create_symlink(target, log);
                  },
                  [](const std::string&, const std::string& target) { return target; }},
        PlantCase{"HardLinkAtTheLogsName", true,
                  [](const std::string&, const std::string& log, const std::string& target) {
                      fs::create_hard_link(target, log);
                  },
                  [](const std::string&, const std::string& target) { return target; }},
        // The run folder itself a link to another folder: no program listens through it, and no
        // log is written into the folder it points at.
        PlantCase{"RunFolderReplacedByALink", false,
                  [](const std::string& root, const std::string&, const std::string&) {
                      fs::rename(root + "/run", root + "/elsewhere");
                      fs::create_symlink(root + "/elsewhere", root + "/run");
                  },
                  [](const std::string& root, const std::string&) {
                      return root + "/elsewhere/" + Sim::kServiceAppId + ".log";
                  }}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// A log near its limit (a long history of earlier requests): the service's next records start a
// new file, the old one is kept whole as "<name>.1", and the device tool reads both, the older
// lines first.
TEST_F(ServiceLogTest, LogAtItsLimitIsRolledToOneOlderFileThatTheDeviceToolStillReads) {
    SignIn();
    // Records of earlier requests, 10 bytes short of the limit: no record of the service fits.
    const std::size_t full = static_cast<std::size_t>(Sim::LogFile::kSizeLimit) - 10;
    std::string history;
    for (int i = 0; history.size() + 300 < full; ++i) {
        history += "2026-01-31T12:34:56.789Z 4242 I earlier:1 an earlier request's record number " +
                   std::to_string(i) + "\n";
    }
    history += "2026-01-31T12:34:56.789Z 4242 I earlier:1 ";
    history += std::string(full - history.size() - 1, '.') + "\n";
    {
        std::ofstream out(LogPath(), std::ios::binary);
        out << history;
    }
    ::chmod(LogPath().c_str(), 0600);

    for (int i = 0; i < 2; ++i) {
        const ServiceAnswer answer = CallView(Credentials());
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
        ASSERT_TRUE(WaitServiceEnded());
    }

    // Each run's last line comes after its socket is gone (the end WaitServiceEnded sees): the
    // log is read once both runs have written it.
    const std::string last = "[VKService][VKSE]Application finished.";
    const auto runsEnded = [&last](const std::string& text) { return MarksIn(text, last); };
    std::string log = ReadText(LogPath());
    for (int waited = 0; waited < 20000 && runsEnded(log) < 2; waited += 20) {
        ::usleep(20000);
        log = ReadText(LogPath());
    }
    ASSERT_EQ(2u, runsEnded(log)) << log;
    EXPECT_EQ(history, ReadText(LogPath() + ".1"));
    EXPECT_LE(log.size(), static_cast<std::size_t>(Sim::LogFile::kSizeLimit));
    EXPECT_NE(std::string::npos, log.find("SendResultToAppControlManager")) << log;
    EXPECT_EQ(std::string::npos, log.find("an earlier request's record"));
    EXPECT_FALSE(fs::exists(LogPath() + ".2"));

    // The device tool: every line of both files, the older file's first.
    std::string out;
    ASSERT_EQ(0, RunDeviceTool(device.Root(), std::string("log ") + Sim::kServiceAppId, &out)) << out;
    const nlohmann::json printed = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(printed.is_object()) << out;
    EXPECT_EQ(LogPath(), printed["path"]);
    std::string lines;
    for (const auto& line : printed["lines"]) lines += line.get<std::string>() + "\n";
    EXPECT_EQ(history + log, lines);
}

// Another process holds the lock of the service's full log (flock, exclusive) for as long as it
// likes: the service answers all the same, and its log stays within its limit: the full file is
// rolled whole to the older one, the lock held or not, and the records go to a new file.
TEST_F(ServiceLogTest, ALockHeldOnTheFullLogHoldsNoRequest) {
    SignIn();
    const std::string full(static_cast<std::size_t>(Sim::LogFile::kSizeLimit) - 10, '.');
    {
        std::ofstream out(LogPath(), std::ios::binary);
        out << full << "\n";
    }
    ::chmod(LogPath().c_str(), 0600);
    const int holder = ::open(LogPath().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(0, ::flock(holder, LOCK_EX));

    for (int i = 0; i < 2; ++i) {
        const ServiceAnswer answer = CallView(Credentials());
        ASSERT_TRUE(answer.arrived) << "the service waits for the log's lock";
        EXPECT_EQ(0, answer.result) << answer.Get("errorMessage");
        ASSERT_TRUE(WaitServiceEnded());
    }
    EXPECT_TRUE(ReadText(LogPath() + ".1") == full + "\n") << "the full file is not the older one, whole";
    EXPECT_LE(fs::file_size(LogPath()), static_cast<std::uintmax_t>(Sim::LogFile::kSizeLimit));
    EXPECT_NE(std::string::npos, ReadText(LogPath()).find("SendResultToAppControlManager"));
    ::close(holder);
}

}}  // namespace VarnekTest
