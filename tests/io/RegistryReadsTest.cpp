// Registry in a process that keeps what it read and wrote of a file: whatever another
// process does to the file between two reads is seen at the second one, objects that
// share what was read keep their own changes apart, what a flush keeps reads as the file
// it wrote does, and a flush that changes nothing leaves the file as it is.
#include <Tizen/Io/Registry.h>

#include "RegistrySteps.h"
#include "TestDevice.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Io;

namespace {

using namespace VarnekTest;

// The value a new object reads: "<no file>", "<missing>" or the value.
std::string Read(const wchar_t* section, const wchar_t* key) {
    Registry reg;
    if (reg.Construct(kRegPath, L"r") != E_SUCCESS) return "<no file>";
    String value;
    if (reg.GetValue(section, key, value) != E_SUCCESS) return "<missing>";
    return value.ToUtf8();
}

// Runs step in a child process; true when it succeeded there.
bool InAnotherProcess(const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(step() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct FileState {
    ino_t inode = 0;
    timespec mtime{}, ctime{};
    std::string text;
    bool operator==(const FileState& o) const {
        return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec && text == o.text;
    }
};

class RegistryReadsTest : public VarnekTest::DeviceTest {
protected:
    std::string RealPath() const { return device.DataPath() + "JXRegistry.ini"; }

    FileState State() const {
        FileState s;
        struct stat st {};
        if (::stat(RealPath().c_str(), &st) == 0) {
            s.inode = st.st_ino;
            s.mtime = st.st_mtim;
            s.ctime = st.st_ctim;
        }
        s.text = ReadAll(RealPath());
        return s;
    }

    // Puts a copy of the file in its place (a new inode, the same bytes): the next read
    // parses what is in the file.
    void ReplaceWithCopy() const {
        const std::string copy = RealPath() + ".copy";
        WriteAll(copy, ReadAll(RealPath()));
        ASSERT_EQ(0, ::rename(copy.c_str(), RealPath().c_str()));
    }

    std::vector<std::string> TemporaryCopies() const {
        std::vector<std::string> names;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(device.DataPath().c_str()), ::closedir);
        while (const dirent* e = dir ? ::readdir(dir.get()) : nullptr) {
            const std::string name = e->d_name;
            if (name.rfind("JXRegistry.ini.tmp", 0) == 0) names.push_back(name);
        }
        return names;
    }
};

// The other process changes the flag "Y" to "N" (or removes the file) right after this
// one has read it twice: both values are one byte, so the file keeps its size.
TEST_F(RegistryReadsTest, WhatAnotherProcessDoesBetweenTwoReadsIsSeenAtTheSecond) {
    struct Case {
        const char* name;
        std::function<bool(const std::string& path)> change;
        const char* seen;
    } cases[] = {
        {"value set through a flush (a new file renamed onto it)",
         [](const std::string&) { return Write(L"UserInfo", L"flag", L"N"); }, "N"},
        {"rewritten in place",
         [](const std::string& path) {
             WriteAll(path, "[UserInfo]\nflag=N\n");
             return true;
         },
         "N"},
        {"removed and written again",
         [](const std::string& path) {
             if (Registry::Remove(kRegPath) != E_SUCCESS) return false;
             WriteAll(path, "[UserInfo]\nflag=N\n");
             return true;
         },
         "N"},
        {"removed", [](const std::string&) { return Registry::Remove(kRegPath) == E_SUCCESS; }, "<no file>"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Write(L"UserInfo", L"flag", L"Y")) << c.name;
        ASSERT_EQ("Y", Read(L"UserInfo", L"flag")) << c.name;
        ASSERT_EQ("Y", Read(L"UserInfo", L"flag")) << c.name;
        const std::string path = RealPath();
        ASSERT_TRUE(InAnotherProcess([&] { return c.change(path); })) << c.name;
        EXPECT_EQ(c.seen, Read(L"UserInfo", L"flag")) << c.name;
    }
}

// Rewritten in place with text of the same length, one write right after the other (the
// times the file system gives may well be the same each time), and read after each write.
TEST_F(RegistryReadsTest, AFileRewrittenInPlaceAgainAndAgainReadsAsItIsEachTime) {
    for (int round = 0; round < 60; ++round) {
        const std::string value = round % 3 == 0 ? "A" : round % 3 == 1 ? "B" : "C";
        if (round % 2) {
            WriteAll(RealPath(), "[UserInfo]\nflag=" + value + "\n");
        } else {
            const std::string path = RealPath();
            ASSERT_TRUE(InAnotherProcess([&] {
                WriteAll(path, "[UserInfo]\nflag=" + value + "\n");
                return true;
            }));
        }
        ASSERT_EQ(value, Read(L"UserInfo", L"flag")) << "round " << round;
        ASSERT_EQ(value, Read(L"UserInfo", L"flag")) << "round " << round;
    }
}

// Objects constructed on the same file share what was read, but each change stays with
// the object that made it until its flush, and a flush merges with what others flushed.
TEST_F(RegistryReadsTest, ObjectsReadingTheSameFileKeepTheirChangesApart) {
    ASSERT_TRUE(Write(L"UserInfo", L"loginId", L"me"));
    Registry first, second;
    ASSERT_EQ(E_SUCCESS, first.Construct(kRegPath, L"r+"));
    ASSERT_EQ(E_SUCCESS, second.Construct(kRegPath, L"r+"));
    ASSERT_EQ(E_SUCCESS, first.SetValue(L"UserInfo", L"loginId", String(L"first")));
    ASSERT_EQ(E_SUCCESS, first.AddSection(L"client"));
    EXPECT_EQ("[UserInfo]loginId=first;[client]", Dump(first));
    EXPECT_EQ("[UserInfo]loginId=me;", Dump(second));

    ASSERT_EQ(E_SUCCESS, first.Flush());
    EXPECT_EQ("[UserInfo]loginId=me;", Dump(second));  // its own view until it flushes
    EXPECT_EQ("first", Read(L"UserInfo", L"loginId"));
    ASSERT_EQ(E_SUCCESS, second.AddValue(L"UserInfo", L"token", String(L"t")));
    ASSERT_EQ(E_SUCCESS, second.Flush());
    const std::string merged = "[UserInfo]loginId=first;token=t;[client]";
    EXPECT_EQ(merged, Dump(second));
    ASSERT_EQ(E_SUCCESS, first.Flush());  // nothing of its own left: it takes the file as it is
    EXPECT_EQ(merged, Dump(first));
    Registry third;
    ASSERT_EQ(E_SUCCESS, third.Construct(kRegPath, L"r"));
    EXPECT_EQ(merged, Dump(third));
}

// Many changes in one object (keys removed and added again, a section removed, values set
// back): what the flush keeps, what the next object reads from it, and what a reader of the
// written file parses are the same, in the file's order.
TEST_F(RegistryReadsTest, WhatAFlushKeepsReadsAsTheFileItWrote) {
    const int kKeys = 5000;
    const auto key = [](int i) { return String(("key" + std::to_string(i)).c_str()); };
    {
        Registry reg;
        ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"w"));
        ASSERT_EQ(E_SUCCESS, reg.AddSection(L"Gone"));
        ASSERT_EQ(E_SUCCESS, reg.AddValue(L"Gone", L"k", String(L"v")));
        ASSERT_EQ(E_SUCCESS, reg.AddSection(L"Big"));
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(E_SUCCESS, reg.AddValue(L"Big", key(i), String(L"v")));
        ASSERT_EQ(E_SUCCESS, reg.Flush());
    }
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r+"));
    for (int i = 0; i < kKeys; i += 2) ASSERT_EQ(E_SUCCESS, reg.RemoveValue(L"Big", key(i)));
    for (int i = 0; i < kKeys; i += 4) ASSERT_EQ(E_SUCCESS, reg.AddValue(L"Big", key(i), String(L"again")));
    ASSERT_EQ(E_SUCCESS, reg.SetValue(L"Big", key(1), String(L"changed")));
    ASSERT_EQ(E_SUCCESS, reg.SetValue(L"Big", key(3), String(L"changed")));
    ASSERT_EQ(E_SUCCESS, reg.SetValue(L"Big", key(3), String(L"v")));  // set back
    ASSERT_EQ(E_SUCCESS, reg.RemoveSection(L"Gone"));
    ASSERT_EQ(E_SUCCESS, reg.AddSection(L"Gone"));
    ASSERT_EQ(E_SUCCESS, reg.AddValue(L"Gone", L"k", String(L"back")));

    std::string expected = "[Big]";
    for (int i = 1; i < kKeys; i += 2) expected += key(i).ToUtf8() + (i == 1 ? "=changed;" : "=v;");
    for (int i = 0; i < kKeys; i += 4) expected += key(i).ToUtf8() + "=again;";
    expected += "[Gone]k=back;";
    EXPECT_EQ(expected, Dump(reg));
    ASSERT_EQ(E_SUCCESS, reg.Flush());
    EXPECT_EQ(expected, Dump(reg));
    Registry next;
    ASSERT_EQ(E_SUCCESS, next.Construct(kRegPath, L"r"));
    EXPECT_EQ(expected, Dump(next));
    ReplaceWithCopy();
    Registry parsed;
    ASSERT_EQ(E_SUCCESS, parsed.Construct(kRegPath, L"r"));
    EXPECT_EQ(expected, Dump(parsed));
}

// The service sets the checklist's flags after every checklist: when the file holds those
// values already, the file is not written (same inode, times and bytes, no copy left).
// A value set to the one this object read is still the later write of that key: another
// process's change of it meanwhile is overwritten, as by any later flush.
TEST_F(RegistryReadsTest, AFlushThatChangesNothingLeavesTheFileAsItIs) {
    ASSERT_TRUE(Write(L"UserInfo", L"TnCValidation", L"Y"));
    ASSERT_TRUE(Write(L"UserInfo", L"EmailValidation", L"Y"));
    struct Case {
        const char* name;
        std::function<result(Registry&)> change;
    } cases[] = {
        {"nothing", [](Registry&) { return E_SUCCESS; }},
        {"values set to what they hold",
         [](Registry& reg) {
             result r = reg.SetValue(L"UserInfo", L"TnCValidation", String(L"Y"));
             return r == E_SUCCESS ? reg.SetValue(L"UserInfo", L"EmailValidation", String(L"Y")) : r;
         }},
        {"a section added that is there",
         [](Registry& reg) { return reg.AddSection(L"UserInfo") == E_SECTION_ALREADY_EXIST ? E_SUCCESS : E_FAILURE; }},
    };
    for (const auto& c : cases) {
        const FileState before = State();
        Registry reg;
        ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+")) << c.name;
        ASSERT_EQ(E_SUCCESS, c.change(reg)) << c.name;
        ASSERT_EQ(E_SUCCESS, reg.Flush()) << c.name;
        EXPECT_TRUE(State() == before) << c.name;
        EXPECT_TRUE(TemporaryCopies().empty()) << c.name;
    }

    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+"));
    ASSERT_EQ(E_SUCCESS, reg.SetValue(L"UserInfo", L"TnCValidation", String(L"Y")));
    ASSERT_TRUE(InAnotherProcess([] { return Write(L"UserInfo", L"TnCValidation", L"N"); }));
    ASSERT_EQ(E_SUCCESS, reg.Flush());
    EXPECT_EQ("Y", Read(L"UserInfo", L"TnCValidation"));
}

}  // namespace
