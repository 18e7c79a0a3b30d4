// Registry with several writers: a flush merges this object's changes into the file as
// other processes left it, a writer killed in the middle leaves the file whole and its
// temporary copy goes at the next write, and the reader keeps exactly what the writer
// can write.
#include <Tizen/Io/File.h>
#include <Tizen/Io/Registry.h>

#include "RegistrySteps.h"
#include "TestDevice.h"

#include <Sim/Log.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Io;

namespace {

using namespace VarnekTest;

// Fixture on the device data folder, with helpers that list the side files lying next to the
// registry file.
class RegistryWritersTest : public VarnekTest::DeviceTest {
protected:
    // Host path of the file that kRegPath names on the device.
    std::string RealPath() const { return device.DataPath() + "JXRegistry.ini"; }

    // Names in the data folder that start with "JXRegistry.ini." (copies and the lock file).
    std::vector<std::string> SideFiles() const {
        // Lists, in directory order, every entry whose name begins with "JXRegistry.ini."; if the
        // folder cannot be opened the loop never runs and the list is empty, and the deleter
        // closes the directory on return.
        std::vector<std::string> names;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(device.DataPath().c_str()), ::closedir);
        while (const dirent* e = dir ? ::readdir(dir.get()) : nullptr) {
            const std::string name = e->d_name;
            // rfind from position 0 matches only at the start, so this is a prefix test; a name
            // like JXRegistry.ini.bak matches too.
            if (name.rfind("JXRegistry.ini.", 0) == 0) names.push_back(name);
        }
        return names;
    }
    // The same list without the lock file, leaving copies and any other name with that prefix.
    std::vector<std::string> Copies() const {
        std::vector<std::string> copies;
        for (const std::string& name : SideFiles())
            if (name != "JXRegistry.ini.lock") copies.push_back(name);
        return copies;
    }
};

// Builds a key from a prefix and a number, Key("a", 7) giving "a7".
String Key(const char* prefix, int i) {
    String key(prefix);
    key.Append(i);
    return key;
}

// Two forked children each make 150 separate writes through Write, each one opening, adding a key
// and flushing, so every flush lands on a file the other process keeps changing; all 300 keys must
// remain.
TEST_F(RegistryWritersTest, TwoProcessesWritingTheirOwnKeysLoseNothing) {
    const int kWrites = 150;
    auto writer = [&](const char* prefix) {
        bool ok = true;
        // Stops at the first failed write; _exit reports the outcome, so the child never returns
        // into the test body.
        for (int i = 0; i < kWrites && ok; ++i) ok = Write(L"UserInfo", Key(prefix, i), Key("value", i));
        ::_exit(ok ? 0 : 1);
    };
    const pid_t a = ::fork();
    ASSERT_NE(-1, a);
    // The child runs writer and exits inside it; only the parent reaches the second fork.
    if (a == 0) writer("a");
    const pid_t b = ::fork();
    ASSERT_NE(-1, b);
    if (b == 0) writer("b");
    for (pid_t child : {a, b}) {
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status));  // every flush reported success...
    }
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r"));
    int found = 0;
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kWrites; ++i) {
            String value;
            if (reg.GetValue(L"UserInfo", Key(prefix, i), value) == E_SUCCESS && value == Key("value", i)) ++found;
        }
    }
    EXPECT_EQ(2 * kWrites, found);  // ...and every value is there
}

// Two objects open the same file and record changes; each flush replays its own changes in order
// onto the file as it then is. Traced: first leaves loginId=first, old=x and token=t1 and drops
// Gone; second then sets loginId=second, removes old and ends with client holding only b=2.
TEST_F(RegistryWritersTest, FlushAppliesItsOwnChangesInOrderToWhatOthersWrote) {
    ASSERT_TRUE(Write(L"UserInfo", L"loginId", L"me"));
    ASSERT_TRUE(Write(L"UserInfo", L"old", L"x"));
    ASSERT_TRUE(Write(L"Gone", L"k", L"v"));

    Registry first, second;
    ASSERT_EQ(E_SUCCESS, first.Construct(kRegPath, L"a+"));
    ASSERT_EQ(E_SUCCESS, second.Construct(kRegPath, L"a+"));
    ASSERT_EQ(E_SUCCESS, first.SetValue(L"UserInfo", L"loginId", String(L"first")));
    ASSERT_EQ(E_SUCCESS, first.AddValue(L"UserInfo", L"token", String(L"t1")));
    ASSERT_EQ(E_SUCCESS, first.RemoveSection(L"Gone"));
    ASSERT_EQ(E_SUCCESS, second.SetValue(L"UserInfo", L"loginId", String(L"second")));
    ASSERT_EQ(E_SUCCESS, second.RemoveValue(L"UserInfo", L"old"));
    ASSERT_EQ(E_SUCCESS, second.AddSection(L"client"));
    ASSERT_EQ(E_SUCCESS, second.AddValue(L"client", L"a", String(L"1")));
    ASSERT_EQ(E_SUCCESS, second.RemoveSection(L"client"));  // replayed in order: nothing of it stays
    ASSERT_EQ(E_SUCCESS, second.AddSection(L"client"));
    ASSERT_EQ(E_SUCCESS, second.AddValue(L"client", L"b", String(L"2")));
    ASSERT_EQ(E_SUCCESS, first.Flush());
    ASSERT_EQ(E_SUCCESS, second.Flush());

    const std::string expected = "[UserInfo]loginId=second;token=t1;[client]b=2;";
    EXPECT_EQ(expected, Dump(second));  // the flushing object holds the merged contents
    Registry reader;
    ASSERT_EQ(E_SUCCESS, reader.Construct(kRegPath, L"r"));
    EXPECT_EQ(expected, Dump(reader));

    // A flush after the file was removed brings back only this object's own changes.
    ASSERT_EQ(E_SUCCESS, first.SetValue(L"UserInfo", L"token", String(L"t2")));
    // The file is removed while first still holds its contents in memory.
    ASSERT_EQ(E_SUCCESS, Registry::Remove(kRegPath));
    // first's earlier changes were already flushed, so only the token change and its section reach
    // the recreated file.
    ASSERT_EQ(E_SUCCESS, first.Flush());
    Registry after;
    ASSERT_EQ(E_SUCCESS, after.Construct(kRegPath, L"r"));
    EXPECT_EQ("[UserInfo]token=t2;", Dump(after));
}

// A writer killed at any point of its flush leaves one whole state; the copy it may leave
// is removed by the next write, and Remove takes copies and the lock file with the file.
TEST_F(RegistryWritersTest, WritersKilledMidFlushLeaveTheFileWholeAndNoCopiesAfterTheNextWrite) {
    // Two hundred times, a child is killed with SIGKILL somewhere inside a flush; after each kill
    // all 20 keys must hold the same 400-letter value.
    const int kKeys = 20, kKills = 200;
    auto writeAll = [&](wchar_t fill) {
        Registry reg;
        if (reg.Construct(kRegPath, L"a+") != E_SUCCESS) return false;
        reg.AddSection(L"UserInfo");
        String value;
        for (int n = 0; n < 400; ++n) value.Append(fill);
        for (int i = 0; i < kKeys; ++i) {
            if (reg.AddValue(L"UserInfo", Key("key", i), value) == E_KEY_ALREADY_EXIST &&
                reg.SetValue(L"UserInfo", Key("key", i), value) != E_SUCCESS)
                return false;
        }
        return reg.Flush() == E_SUCCESS;
    };
    ASSERT_TRUE(writeAll(L'a'));
    int whole = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        // The pipe lets the child signal that one full write is done, so the kill lands in a later
        // cycle.
        ASSERT_EQ(0, ::pipe(ready));
        const pid_t child = ::fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            ::close(ready[0]);
            // The child never leaves this loop; only the kill ends it.
            for (int i = 0;; ++i) {
                if (i == 1) (void)!::write(ready[1], "x", 1);  // busy flushing from now on
                writeAll(i % 2 ? L'b' : L'c');
            }
        }
        ::close(ready[1]);
        char byte;
        // Blocks until the child's byte arrives.
        ASSERT_EQ(1, ::read(ready[0], &byte, 1));
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        ASSERT_EQ(child, ::waitpid(child, nullptr, 0));

        Registry reg;
        ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r"));
        String first;
        // key0 sets the state; each key must equal it and must start and end with the same letter.
        bool ok = reg.GetValue(L"UserInfo", L"key0", first) == E_SUCCESS && first.GetLength() == 400;
        for (int i = 0; ok && i < kKeys; ++i) {
            String value;
            ok = reg.GetValue(L"UserInfo", Key("key", i), value) == E_SUCCESS && value == first &&
                 value[0] == value[399];
        }
        if (ok) ++whole;
    }
    EXPECT_EQ(kKills, whole);

    // Whatever copies the kills left (and one planted by hand) go with the next write.
    std::ofstream(device.DataPath() + "JXRegistry.ini.Ab12Cd") << "[UserInfo]\nuserauth_token=secret\n";
    std::ofstream(device.DataPath() + "JXRegistry.ini.tmpQw3rty") << "[UserInfo]\nuserauth_token=secret\n";
    std::ofstream(device.DataPath() + "JXRegistry.ini.bak") << "not a copy";
    ASSERT_TRUE(Write(L"UserInfo", L"loginId", L"me"));
    EXPECT_EQ((std::vector<std::string>{"JXRegistry.ini.bak"}), Copies());

    std::ofstream(device.DataPath() + "JXRegistry.ini.Zz99zZ") << "[UserInfo]\n";
    // Remove takes the file, the lock file and the copy just planted, leaving the .bak file.
    ASSERT_EQ(E_SUCCESS, Registry::Remove(kRegPath));
    EXPECT_FALSE(File::IsFileExist(kRegPath));
    EXPECT_EQ((std::vector<std::string>{"JXRegistry.ini.bak"}), SideFiles());
}

// What the reader keeps of a file: exactly the lines the writer could have written.
TEST_F(RegistryWritersTest, ReaderKeepsExactlyWhatTheWriterWritesAndLogsTheRest) {
    struct Case {
        const char* name;
        // A std::string, so the cases can hold embedded NUL bytes; those cases give their lengths
        // explicitly.
        std::string file;
        const char* kept;
    } cases[] = {
        {"written form", "[UserInfo]\nloginId=me\nempty=\n[client]\nk=a=b\n",
         "[UserInfo]loginId=me;empty=;[client]k=a=b;"},
        {"CRLF line ends", "[UserInfo]\r\nloginId=me\r\n", "[UserInfo]loginId=me;"},
        {"CR inside a value", "[UserInfo]\nloginId=me\rX\nok=1\n", "[UserInfo]ok=1;"},
        {"CR inside a header", "[User\rInfo]\nk=v\n", ""},
        {"NUL in a key", std::string("[UserInfo]\nlog\0inId=me\nlog=x\n", 30), "[UserInfo]log=x;"},
        {"NUL in a value", std::string("[UserInfo]\nloginId=m\0e\n", 24), "[UserInfo]"},
        {"NUL in a section name", std::string("[User\0Info]\nk=v\n", 16), ""},
        {"] in a section name", "[User]Info]\nk=v\n[Ok]\nk=w\n", "[Ok]k=w;"},
        {"empty section name", "[]\nk=v\n", ""},
        {"header not closed", "[UserInfo]\nk=v\n[Other\nj=w\n", "[UserInfo]k=v;"},
        {"empty key", "[UserInfo]\n=v\nk=v\n", "[UserInfo]k=v;"},
        {"[ inside a key", "[UserInfo]\n [k=v\n", "[UserInfo] [k=v;"},
        {"no =", "[UserInfo]\nloginId\n", "[UserInfo]"},
        {"entry before any section", "k=v\n[UserInfo]\n", "[UserInfo]"},
        {"repeated key: the first stays", "[UserInfo]\nk=1\nk=2\n", "[UserInfo]k=1;"},
        {"repeated section: one", "[A]\nk=1\n[B]\n[A]\nj=2\n", "[A]k=1;j=2;[B]"},
        {"invalid UTF-8", "[UserInfo]\nk=\xc3\x28\nj=\xc3\xa9\n", "[UserInfo]j=\xc3\xa9;"},
        {"blank lines", "\n[UserInfo]\n\nk=v\n", "[UserInfo]k=v;"},
    };
    for (const auto& c : cases) {
        // Raw bytes go straight into the file, without passing the writer's checks.
        std::ofstream(RealPath(), std::ios::binary | std::ios::trunc) << c.file;
        // The log is captured around opening and dumping, where the reader's skipped lines show
        // up.
        Sim::StartLogCapture();
        Registry reg;
        ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+")) << c.name;
        EXPECT_EQ(c.kept, Dump(reg)) << c.name;
        const std::string name = c.name;
        // Only these three cases keep every line; every other case, including blank lines and a
        // repeated header, must log " skipped: ".
        const bool complete = name == "written form" || name == "CRLF line ends" || name == "[ inside a key";
        EXPECT_EQ(!complete, Sim::LogContains(" skipped: ")) << c.name;
        Sim::StopLogCapture();

        // What was kept is what the writer writes back, and reads the same again.
        ASSERT_EQ(E_SUCCESS, reg.Flush()) << c.name;
        Registry again;
        ASSERT_EQ(E_SUCCESS, again.Construct(kRegPath, L"r")) << c.name;
        EXPECT_EQ(c.kept, Dump(again)) << c.name;
    }
}

TEST_F(RegistryWritersTest, WriterRefusesWhatTheReaderWouldSkip) {
    // Built with Append, so the NUL sits inside the string instead of ending a literal.
    String withNul(L"secret");
    withNul.Append(L'\0');
    withNul.Append(L"tail");
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+"));
    ASSERT_EQ(E_SUCCESS, reg.AddSection(L"UserInfo"));
    // ']' in a section name and NUL in a name or value are refused, matching the lines the reader
    // skips.
    EXPECT_EQ(E_INVALID_ARG, reg.AddSection(L"User]Info"));
    EXPECT_EQ(E_INVALID_ARG, reg.AddSection(withNul));
    EXPECT_EQ(E_INVALID_ARG, reg.AddValue(L"UserInfo", L"loginId", withNul));
    EXPECT_EQ(E_INVALID_ARG, reg.AddValue(L"UserInfo", withNul, String(L"v")));
    ASSERT_EQ(E_SUCCESS, reg.Flush());
    Registry again;
    ASSERT_EQ(E_SUCCESS, again.Construct(kRegPath, L"r"));
    // Only the header of the one valid section reaches the file.
    EXPECT_EQ("[UserInfo]", Dump(again));
}

}  // namespace
