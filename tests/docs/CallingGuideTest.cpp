// Runs the worked examples of docs/calling-varnek.md against the two programs, as a reader of
// the guide would: every block marked "<!-- example: NAME -->" is a bash script, run in the
// guide's order on one simulated device of its own (the first example makes it), with the
// device tool on PATH. The JSON block that follows an example is what
// it prints: the test compares it with the real output. In the guide's JSON, "…" inside a
// string stands for any text (a token, a port; "…" alone for any value), and a key "…" in an
// object for keys the guide leaves out; every other key and value must be as shown.
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kGuide = VARNEK_SOURCE_DIR "/docs/calling-varnek.md";
const std::string kAny = "\xE2\x80\xA6";  // "…"

struct Example {
    std::string name;
    int line = 0;  // of the marker, for messages
    std::string script;
    bool hasExpected = false;
    std::string expected;  // JSON values, one after another
};

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The examples of the guide in order; a malformed one is a failure of the guide.
std::vector<Example> ReadExamples(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<Example> out;
    const std::string marker = "<!-- example: ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string t = Trimmed(lines[i]);
        if (t.rfind(marker, 0) != 0) continue;
        Example ex;
        ex.line = static_cast<int>(i + 1);
        ex.name = Trimmed(t.substr(marker.size(), t.size() - marker.size() - 3));
        std::size_t j = i + 1;
        while (j < lines.size() && Trimmed(lines[j]).empty()) ++j;
        if (j >= lines.size() || Trimmed(lines[j]) != "```sh") {
            ADD_FAILURE() << "example " << ex.name << " (line " << ex.line << "): no ```sh block after the marker";
            continue;
        }
        for (++j; j < lines.size() && Trimmed(lines[j]) != "```"; ++j) ex.script += lines[j] + "\n";
        std::size_t k = j + 1;
        while (k < lines.size() && Trimmed(lines[k]).empty()) ++k;
        if (k < lines.size() && Trimmed(lines[k]) == "```json") {
            ex.hasExpected = true;
            for (++k; k < lines.size() && Trimmed(lines[k]) != "```"; ++k) ex.expected += lines[k] + "\n";
        }
        out.push_back(ex);
        i = j;
    }
    return out;
}

// The JSON values of text, one after another; false when text holds anything else.
bool ParseValues(const std::string& text, std::vector<json>& values, std::string& why) {
    std::istringstream in(text);
    while (true) {
        in >> std::ws;
        if (in.peek() == std::char_traits<char>::eof()) return true;
        json v;
        try {
            in >> v;
        } catch (const std::exception& e) {
            why = e.what();
            return false;
        }
        values.push_back(v);
    }
}

// actual matches pattern, in which each "…" stands for any text.
bool GlobMatch(const std::string& pattern, const std::string& actual) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = pattern.find(kAny, from)) != std::string::npos; from = at + kAny.size()) {
        parts.push_back(pattern.substr(from, at - from));
    }
    parts.push_back(pattern.substr(from));
    if (parts.size() == 1) return pattern == actual;
    if (actual.compare(0, parts.front().size(), parts.front()) != 0) return false;
    std::size_t pos = parts.front().size();
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        const std::size_t at = actual.find(parts[i], pos);
        if (at == std::string::npos) return false;
        pos = at + parts[i].size();
    }
    const std::string& last = parts.back();
    return actual.size() >= pos + last.size() && actual.compare(actual.size() - last.size(), last.size(), last) == 0;
}

bool Matches(const json& expected, const json& actual, const std::string& where, std::string& why) {
    if (expected.is_string() && expected.get<std::string>() == kAny) return true;  // any value
    if (expected.is_string() && actual.is_string()) {
        if (GlobMatch(expected.get<std::string>(), actual.get<std::string>())) return true;
        why = where + ": " + actual.dump() + " where the guide shows " + expected.dump();
        return false;
    }
    if (expected.is_object() && actual.is_object()) {
        const bool open = expected.contains(kAny);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key() == kAny) continue;
            if (!actual.contains(it.key())) {
                why = where + "." + it.key() + ": shown in the guide, not in the output";
                return false;
            }
            if (!Matches(it.value(), actual.at(it.key()), where + "." + it.key(), why)) return false;
        }
        if (!open) {
            for (auto it = actual.begin(); it != actual.end(); ++it) {
                if (!expected.contains(it.key())) {
                    why = where + "." + it.key() + ": in the output (" + it.value().dump() + "), not in the guide";
                    return false;
                }
            }
        }
        return true;
    }
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) {
            why = where + ": " + std::to_string(actual.size()) + " items where the guide shows " +
                  std::to_string(expected.size());
            return false;
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!Matches(expected[i], actual[i], where + "[" + std::to_string(i) + "]", why)) return false;
        }
        return true;
    }
    if (expected == actual) return true;
    why = where + ": " + actual.dump() + " where the guide shows " + expected.dump();
    return false;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Ends the programs of the device that still run (a service stays up after it has passed on
// the UI program's answer): the pids its log files name, when they still run that program.
void EndPrograms(const fs::path& device) {
    const std::string bin = VARNEK_BINARY_DIR;
    const std::pair<const char*, std::string> programs[] = {
        {"q7rm21vx9k.Varnek.log", bin + "/app/Varnek"},
        {"q7rm21vx9k.VarnekService.log", bin + "/service/VarnekService"}};
    for (const auto& [log, executable] : programs) {
        struct stat wanted {};
        if (::stat(executable.c_str(), &wanted) != 0) continue;
        std::ifstream in(device / "run" / log);
        std::set<int> pids;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string time;
            int pid = 0;
            if (words >> time >> pid && pid > 0) pids.insert(pid);
        }
        for (int pid : pids) {
            struct stat exe {};
            if (::stat(("/proc/" + std::to_string(pid) + "/exe").c_str(), &exe) == 0 && exe.st_ino == wanted.st_ino &&
                exe.st_dev == wanted.st_dev) {
                ::kill(pid, SIGKILL);
            }
        }
    }
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CallingGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.reset(new VarnekTest::TempFolder("varnek-guide-"));
        ASSERT_TRUE(folder->Made());
        work = folder->Path();
        device = work / "device";
        fs::create_directories(device);
    }

    void TearDown() override {
        // The servers started by the guide, and any program it left running.
        Run("varnek-device servers stop >/dev/null 2>&1 || true", nullptr);
        EndPrograms(device);
        folder.reset();
    }

    // Runs script with bash (-e, -u, pipefail) in the guide's environment; its exit code and,
    // in pOut, what it printed on standard output.
    int Run(const std::string& script, std::string* pOut) {
        const fs::path file = work / "example.sh";
        std::ofstream(file) << script;
        const std::string bin = VARNEK_BINARY_DIR;
        const std::string path = bin + "/tools/device:" + std::getenv("PATH");
        const std::string cmd = "cd " + Quoted(work.string()) + " && env VARNEK_DEVICE=" + Quoted(device.string()) +
                                " bin=" + Quoted(bin) + " PATH=" + Quoted(path) + " bash -euo pipefail " +
                                Quoted(file.string()) + " 2>" + Quoted((work / "stderr.txt").string());
        FILE* p = ::popen(cmd.c_str(), "r");
        if (p == nullptr) return -1;
        std::string text;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        const int status = ::pclose(p);
        if (pOut != nullptr) *pOut = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::unique_ptr<VarnekTest::TempFolder> folder;
    fs::path work;
    fs::path device;
};

TEST_F(CallingGuideTest, GlobStandsForAnyText) {
    EXPECT_TRUE(GlobMatch("abc", "abc"));
    EXPECT_FALSE(GlobMatch("abc", "abcd"));
    EXPECT_TRUE(GlobMatch(kAny, ""));
    EXPECT_TRUE(GlobMatch("user_id:" + kAny + ",mcc:234", "user_id:z9r0,mcc:234"));
    EXPECT_FALSE(GlobMatch("user_id:" + kAny + ",mcc:234", "user_id:z9r0,mcc:450"));
    EXPECT_TRUE(GlobMatch("https://localhost:" + kAny, "https://localhost:4431"));
    EXPECT_FALSE(GlobMatch("a" + kAny + "b" + kAny + "c", "acb"));
    std::string why;
    EXPECT_FALSE(Matches(json::parse(R"({"a":"1"})"), json::parse(R"({"a":"1","b":"2"})"), "$", why));
    EXPECT_EQ(why, R"($.b: in the output ("2"), not in the guide)");
    EXPECT_TRUE(Matches(json::parse(R"({"a":"1","…":"…"})"), json::parse(R"({"a":"1","b":"2"})"), "$", why));
    EXPECT_FALSE(Matches(json::parse(R"({"a":1})"), json::parse(R"({"a":"1"})"), "$", why));
    EXPECT_TRUE(Matches(json::parse(R"({"a":"…"})"), json::parse(R"({"a":1797136062985})"), "$", why));
    EXPECT_FALSE(Matches(json::parse(R"([1,2])"), json::parse(R"([1])"), "$", why));
}

TEST_F(CallingGuideTest, EveryExampleAnswersAsTheGuideShows) {
    const std::vector<Example> examples = ReadExamples(kGuide);
    ASSERT_GE(examples.size(), 8u) << kGuide;
    std::set<std::string> names;
    for (const Example& ex : examples) {
        SCOPED_TRACE("example " + ex.name + " (docs/calling-varnek.md line " + std::to_string(ex.line) + ")");
        EXPECT_TRUE(names.insert(ex.name).second) << "two examples named " << ex.name;
        std::string out;
        const int code = Run(ex.script, &out);
        ASSERT_EQ(code, 0) << "the example failed; its output:\n"
                           << out << "\nits errors:\n"
                           << ReadAll(work / "stderr.txt");
        if (!ex.hasExpected) continue;
        std::vector<json> want;
        std::vector<json> got;
        std::string why;
        ASSERT_TRUE(ParseValues(ex.expected, want, why)) << "the guide's JSON does not parse: " << why;
        ASSERT_TRUE(ParseValues(out, got, why)) << "the output is not JSON (" << why << "):\n" << out;
        ASSERT_EQ(got.size(), want.size()) << "output:\n" << out;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_TRUE(Matches(want[i], got[i], "$", why)) << why << "\noutput:\n" << out;
        }
    }
}

}  // namespace
