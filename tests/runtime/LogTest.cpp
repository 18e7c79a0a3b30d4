// The program logging calls and the process's log sink: exact captured texts,
// levels and call sites, the file record format, concurrent writers, asserts.
#include <Sim/Log.h>
#include <Tizen/Base/Log.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Sim::StartLogCapture(); }
    void TearDown() override {
        Sim::StopLogCapture();
        Sim::SetLogFile("");
    }
};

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
    const int infoLine = __LINE__ - 1;
    AppLog(" %ls %s", L"Начало", __PRETTY_FUNCTION__);
    AppLogException("[VKApp][VKAE] Application execution failed-[%s].", "E_SYSTEM");
    const int exceptionLine = __LINE__ - 1;
    AppLog("name=%ls code=%d hex=%x utf8=%s", name, -42, 255u, "süß");
    AppLog("%2$s-%1$d", 7, "seven");

    std::vector<Sim::LogLine> lines = Sim::CapturedLog();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("[VKApp][VKFF]NONE FORM", lines[0].message);
    EXPECT_EQ(Sim::LogLevel::Info, lines[0].level);
    EXPECT_EQ(infoLine, lines[0].line);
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
    AppLog("before restart");
    Sim::StartLogCapture();
    EXPECT_TRUE(Sim::CapturedLog().empty());
    AppLog("svapi complete");
    Sim::StopLogCapture();
    AppLog("not captured");
    ASSERT_EQ(1u, Sim::CapturedLog().size());  // what was captured stays readable
    EXPECT_TRUE(Sim::LogContains("svapi complete"));
    EXPECT_FALSE(Sim::LogContains("not captured"));
}

TEST_F(LogTest, FileRecordsAreOneLineEachWithTimeLevelAndCallSite) {
    std::string path = ::testing::TempDir() + "varnek_log_" + std::to_string(::getpid()) + ".log";
    std::remove(path.c_str());
    Sim::SetLogFile(path);
    AppLog("plain %ls", L"ü");
    const int line = __LINE__ - 1;
    AppLogException("two\nlines\r\x01 end\n");
    Sim::SetLogFile("");
    AppLog("after the file was closed");

    std::vector<std::string> lines = ReadLines(path);
    std::remove(path.c_str());
    ASSERT_EQ(2u, lines.size());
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
    EXPECT_EQ("two\\nlines\\r\\x01 end", m[5].str());  // no forged second record
    // The captured message keeps the exact text.
    EXPECT_EQ("two\nlines\r\x01 end\n", Sim::CapturedLog()[1].message);
}

TEST_F(LogTest, ConcurrentWritersLoseNothingAndKeepEachThreadsOrder) {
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
    std::vector<int> next(kThreads, 0);
    for (const Sim::LogLine& l : lines) {
        int t = -1, i = -1;
        ASSERT_EQ(2, std::sscanf(l.message.c_str(), "%d:%d", &t, &i)) << l.message;
        ASSERT_TRUE(t >= 0 && t < kThreads);
        EXPECT_EQ(next[t]++, i);
    }
}

TEST(LogDeathTest, AppAssertAbortsOnlyWhenTheConditionIsFalse) {
    Sim::StartLogCapture();
    int checked = 0;
    AppAssert(++checked == 1);  // evaluated once, passes
    EXPECT_EQ(1, checked);
    EXPECT_TRUE(Sim::CapturedLog().empty());
    Sim::StopLogCapture();
    void* pSceneManager = nullptr;
    EXPECT_DEATH(AppAssert(pSceneManager != nullptr),
                 " A .*AppAssertAbortsOnlyWhenTheConditionIsFalse.*Assertion failed");
}
