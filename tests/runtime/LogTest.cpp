// The program logging calls and the process's log sink: exact captured texts,
// levels and call sites, the file record format, concurrent writers, asserts.
#include "TempFolder.h"

#include <Sim/Log.h>
#include <Sim/LogFile.h>
#include <Tizen/Base/Log.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every test runs with capture on. TearDown stops the capture and sets an empty log file name,
// which turns file output off (as the file-record test shows), so no test leaves the file in use
// for the next one.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Sim::StartLogCapture(); }
    void TearDown() override {
        Sim::StopLogCapture();
        Sim::SetLogFile("");
    }
};

// Reads the file line by line with each newline removed. A file that cannot be opened gives an
// empty vector.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST_F(LogTest, CapturesExactFormattedTextLevelAndCallSite) {
    const wchar_t* name = L"Ærøskøbing 東京 ✓";  // wide text outside ASCII
    AppLog("[VKApp][VKFF]NONE FORM");
    // Taken on the line right after the call, so __LINE__ - 1 is the AppLog line that the captured
    // record must report.
    const int infoLine = __LINE__ - 1;
    // The wide argument is converted to UTF-8, and __PRETTY_FUNCTION__ is the test body's own
    // signature. So the message must equal the captured function text, framed by the converted
    // word.
    AppLog(" %ls %s", L"Начало", __PRETTY_FUNCTION__);
    AppLogException("[VKApp][VKAE] Application execution failed-[%s].", "E_SYSTEM");
    const int exceptionLine = __LINE__ - 1;
    AppLog("name=%ls code=%d hex=%x utf8=%s", name, -42, 255u, "süß");
    // These are positional arguments: %2$s takes "seven" and %1$d takes 7, so the text is
    // "seven-7".
    AppLog("%2$s-%1$d", 7, "seven");

    std::vector<Sim::LogLine> lines = Sim::CapturedLog();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("[VKApp][VKFF]NONE FORM", lines[0].message);
    EXPECT_EQ(Sim::LogLevel::Info, lines[0].level);
    EXPECT_EQ(infoLine, lines[0].line);
    // Only the test's name must appear in the function field, not its full text.
    EXPECT_NE(std::string::npos, lines[0].function.find("CapturesExactFormattedTextLevelAndCallSite"));

    EXPECT_EQ(std::string(" Начало ") + lines[1].function, lines[1].message);

    EXPECT_EQ("[VKApp][VKAE] Application execution failed-[E_SYSTEM].", lines[2].message);
    EXPECT_EQ(Sim::LogLevel::Exception, lines[2].level);
    EXPECT_EQ(exceptionLine, lines[2].line);

    EXPECT_EQ("name=Ærøskøbing 東京 ✓ code=-42 hex=ff utf8=süß", lines[3].message);
    EXPECT_EQ("seven-7", lines[4].message);

    EXPECT_TRUE(Sim::LogContains("NONE FORM"));
    EXPECT_TRUE(Sim::LogContains("東京"));
    EXPECT_FALSE(Sim::LogContains("svapi complete"));
}

TEST_F(LogTest, CaptureStartsCleanAndStopsWhenTurnedOff) {
    // This line is logged under the fixture's capture, and the second StartLogCapture must discard
    // it.
    AppLog("before restart");
    Sim::StartLogCapture();
    EXPECT_TRUE(Sim::CapturedLog().empty());
    AppLog("svapi complete");
    // Stopping keeps what was already captured but drops any later records.
    Sim::StopLogCapture();
    AppLog("not captured");
    ASSERT_EQ(1u, Sim::CapturedLog().size());  // what was captured stays readable
    EXPECT_TRUE(Sim::LogContains("svapi complete"));
    EXPECT_FALSE(Sim::LogContains("not captured"));
}

TEST_F(LogTest, FileRecordsAreOneLineEachWithTimeLevelAndCallSite) {
    // The process id in the name keeps parallel runs from sharing one file. The remove keeps a
    // leftover file from adding lines.
    std::string path = ::testing::TempDir() + "varnek_log_" + std::to_string(::getpid()) + ".log";
    std::remove(path.c_str());
    Sim::SetLogFile(path);
    AppLog("plain %ls", L"ü");
    const int line = __LINE__ - 1;
    // A newline, a carriage return, a control byte and a trailing newline, all in one message that
    // must still be written as one file line.
    AppLogException("two\nlines\r\x01 end\n");
    Sim::SetLogFile("");
    // Logged after file output was turned off, so the file must hold two records, not three.
    AppLog("after the file was closed");

    std::vector<std::string> lines = ReadLines(path);
    std::remove(path.c_str());
    ASSERT_EQ(2u, lines.size());
    // The groups are: 1 the process id, 2 the level letter I, E or A, 3 the function, 4 the line
    // and 5 the message. The leading time is in UTC with milliseconds.
    std::regex record(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (\d+) ([IEA]) (.*):(\d+) (.*)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, record)) << lines[0];
    EXPECT_EQ(std::to_string(::getpid()), m[1].str());
    EXPECT_EQ("I", m[2].str());
    EXPECT_NE(std::string::npos, m[3].str().find("FileRecordsAreOneLineEach"));
    EXPECT_EQ(std::to_string(line), m[4].str());
    EXPECT_EQ("plain ü", m[5].str());

    ASSERT_TRUE(std::regex_match(lines[1], m, record)) << lines[1];
    EXPECT_EQ("E", m[2].str());
    // The inner newline, carriage return and 0x01 are written as the escapes \n, \r and \x01, and
    // the final newline is dropped, so the record ends at "end".
    EXPECT_EQ("two\\nlines\\r\\x01 end", m[5].str());  // no forged second record
    // The captured message keeps the exact text.
    EXPECT_EQ("two\nlines\r\x01 end\n", Sim::CapturedLog()[1].message);
}

TEST_F(LogTest, ConcurrentWritersLoseNothingAndKeepEachThreadsOrder) {
    // Four threads of 300 records each must give exactly 1200 captured lines.
    constexpr int kThreads = 4, kEach = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) AppLog("%d:%d", t, i);
        });
    }
    for (auto& th : threads) th.join();
    std::vector<Sim::LogLine> lines = Sim::CapturedLog();
    ASSERT_EQ(static_cast<size_t>(kThreads * kEach), lines.size());
    // next[t] holds the number thread t should log next. Threads may interleave with each other,
    // but each thread's own numbers must come in as 0, 1, 2 and so on.
    std::vector<int> next(kThreads, 0);
    for (const Sim::LogLine& l : lines) {
        int t = -1, i = -1;
        // sscanf returns 2 only when both the thread number and the record number were read.
        ASSERT_EQ(2, std::sscanf(l.message.c_str(), "%d:%d", &t, &i)) << l.message;
        ASSERT_TRUE(t >= 0 && t < kThreads);
        EXPECT_EQ(next[t]++, i);
    }
}

// A link planted at the log's name gets nothing appended to its target: the file is refused.
TEST_F(LogTest, FileNamedThroughALinkIsRefused) {
    const VarnekTest::TempFolder made("varnek_loglink_");
    ASSERT_TRUE(made.Made());
    const std::string folder = made.Path();
    const std::string target = std::string(folder) + "/target.txt";
    const std::string log = std::string(folder) + "/program.log";
    // Tries a symbolic link and then a hard link to the same target.
    for (bool hard : {false, true}) {
        // Removes the link left by the previous round so the new link can be made under the same
        // name.
        std::filesystem::remove(log);
        // The target is reset to its one line each round, so each round checks only its own link.
        std::ofstream(target, std::ios::trunc) << "kept\n";
        if (hard) {
            std::filesystem::create_hard_link(target, log);
        } else {
            std::filesystem::create_symlink(target, log);
        }
        Sim::SetLogFile(log);
        AppLog("a record that must not reach the target");
        Sim::SetLogFile("");
        std::ifstream in(target);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ("kept\n", text.str()) << (hard ? "hard link" : "symbolic link");
    }
}

// Two processes of one program log to one file at once (an instance ending as the next one
// starts), about 1.5 MB between them: the log is rolled once, to one older file, at its limit;
// neither file passes it, no record is torn and none is lost (a roll taken twice, once by each
// process, would leave the first one's file empty of the older records).
TEST_F(LogTest, TwoProcessesOfOneProgramRollTheLogOnceAtItsLimitAndLoseNothing) {
    const VarnekTest::TempFolder made("varnek_logroll_");
    ASSERT_TRUE(made.Made());
    const std::string folder = made.Path();
    const std::string log = std::string(folder) + "/program.log";
    constexpr int kWriters = 2, kEach = 2800;
    const std::string padding(120, '.');
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        // Each child writes its records and exits. Only the parent goes on to the checks below.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child inherits the fixture's capture through fork. Stopping it leaves the file
            // as the only output.
            Sim::StopLogCapture();
            Sim::SetLogFile(log);
            for (int i = 0; i < kEach; ++i) AppLog("writer %d record %06d %s", w, i, padding.c_str());
            // _Exit ends the child without running exit handlers or destructors, so the child does
            // not go on to run or report the rest of the test program.
            std::_Exit(0);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::vector<std::string> files;
    // Only two names are allowed: the current log and one older file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ((std::vector<std::string>{"program.log", "program.log.1"}), files);
    // A writer that checked the size just before the other one rolled may add a record to the
    // older file: a little above the limit, never more.
    const auto slack = static_cast<std::uintmax_t>(2 * 512);
    std::map<int, std::vector<int>> kept;
    // The whole line must match, so a torn record, an interleaved record or two records joined
    // together fails here.
    const std::regex record(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \d+ I .*:\d+ writer (\d) record (\d{6}) \.{120}$)");
    for (const std::string& name : files) {
        const std::string path = std::string(folder) + "/" + name;
        EXPECT_LE(std::filesystem::file_size(path), static_cast<std::uintmax_t>(Sim::LogFile::kSizeLimit) + slack)
            << name;
        for (const std::string& line : ReadLines(path)) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, record)) << name << ": " << line;
            // kept maps each writer number to the record numbers found for that writer in either
            // file.
            kept[std::stoi(m[1].str())].push_back(std::stoi(m[2].str()));
        }
    }
    ASSERT_EQ(static_cast<std::size_t>(kWriters), kept.size());
    for (auto& [writer, numbers] : kept) {
        // One writer's records are split between the two files, so its numbers are sorted before
        // the count and the sequence are checked.
        std::sort(numbers.begin(), numbers.end());
        ASSERT_EQ(static_cast<std::size_t>(kEach), numbers.size()) << "writer " << writer << " lost records";
        // With exactly 2800 numbers, numbers[i] == i for every i shows each record appears once:
        // none lost and none doubled.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(i, numbers[i]) << "writer " << writer;
    }
}

// With a suite name ending in DeathTest, gtest runs this suite before the others. EXPECT_DEATH
// runs the statement in a child process and matches the pattern against its standard error.
TEST(LogDeathTest, AppAssertAbortsOnlyWhenTheConditionIsFalse) {
    Sim::StartLogCapture();
    int checked = 0;
    // The condition has a side effect, so checked being 1 afterwards shows it was evaluated
    // exactly once.
    AppAssert(++checked == 1);  // evaluated once, passes
    EXPECT_EQ(1, checked);
    // A passing assertion writes no record.
    EXPECT_TRUE(Sim::CapturedLog().empty());
    Sim::StopLogCapture();
    void* pSceneManager = nullptr;
    // The record written on death carries level A, the calling function and the failure text.
    EXPECT_DEATH(AppAssert(pSceneManager != nullptr),
                 " A .*AppAssertAbortsOnlyWhenTheConditionIsFalse.*Assertion failed");
}
