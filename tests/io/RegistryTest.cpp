// Registry: the platform rules the programs rely on, the text it refuses, damaged
// files, and a reader in one process while another keeps rewriting the file.
#include <Tizen/Io/File.h>
#include <Tizen/Io/Registry.h>

#include "RegistrySteps.h"
#include "TestDevice.h"

#include <Sim/Faults.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Io;

namespace {

using namespace VarnekTest;

// Fixture on the device test base; its device member supplies the data folder that holds the
// registry file.
class RegistryTest : public VarnekTest::DeviceTest {
protected:
    // Host path of the same file that kRegPath names on the device, used to read and overwrite its
    // bytes directly with ReadAll and WriteAll.
    std::string RealPath() const { return device.DataPath() + "JXRegistry.ini"; }
};

// Walks one open object through the add, set, get and remove errors: adding needs an existing
// section, setting needs an existing key, and names match exactly, so "userinfo" misses
// "UserInfo".
TEST_F(RegistryTest, AddSetGetFollowThePlatformRules) {
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+"));
    // No section exists yet, so the value has nowhere to go; AddSection must come first.
    EXPECT_EQ(E_SECTION_NOT_FOUND, reg.AddValue(L"UserInfo", L"loginId", String(L"a@b.c")));
    ASSERT_EQ(E_SUCCESS, reg.AddSection(L"UserInfo"));
    EXPECT_EQ(E_SECTION_ALREADY_EXIST, reg.AddSection(L"UserInfo"));
    ASSERT_EQ(E_SUCCESS, reg.AddValue(L"UserInfo", L"loginId", String(L"first")));
    // AddValue never overwrites: this call fails and loginId keeps "first", which the read below
    // confirms.
    EXPECT_EQ(E_KEY_ALREADY_EXIST, reg.AddValue(L"UserInfo", L"loginId", String(L"second")));
    // SetValue only changes a key that already exists; it does not create deviceID.
    EXPECT_EQ(E_KEY_NOT_FOUND, reg.SetValue(L"UserInfo", L"deviceID", String(L"x")));
    EXPECT_EQ(E_SECTION_NOT_FOUND, reg.SetValue(L"Other", L"loginId", String(L"x")));

    String value(L"untouched");
    EXPECT_EQ(E_KEY_NOT_FOUND, reg.GetValue(L"UserInfo", L"deviceID", value));
    EXPECT_EQ(E_SECTION_NOT_FOUND, reg.GetValue(L"userinfo", L"loginId", value));  // case-sensitive
    // Both failed reads left the output argument as it was.
    EXPECT_EQ(String(L"untouched"), value);
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"UserInfo", L"loginId", value));
    EXPECT_EQ(String(L"first"), value);

    ASSERT_EQ(E_SUCCESS, reg.SetValue(L"UserInfo", L"loginId", String(L"second")));
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"UserInfo", L"loginId", value));
    EXPECT_EQ(String(L"second"), value);

    // Once the key is removed, a second removal and a read both report it missing; the emptied
    // section is then removed, and removing it again reports the section missing.
    ASSERT_EQ(E_SUCCESS, reg.RemoveValue(L"UserInfo", L"loginId"));
    EXPECT_EQ(E_KEY_NOT_FOUND, reg.RemoveValue(L"UserInfo", L"loginId"));
    EXPECT_EQ(E_KEY_NOT_FOUND, reg.GetValue(L"UserInfo", L"loginId", value));
    ASSERT_EQ(E_SUCCESS, reg.RemoveSection(L"UserInfo"));
    EXPECT_EQ(E_SECTION_NOT_FOUND, reg.RemoveSection(L"UserInfo"));
}

// Each value goes through a flush and a fresh read-only object, so the comparison is against what
// the file held, not the writer's memory. Leading and trailing spaces, an empty value, '=' inside
// a value, non-ASCII text and keys differing only in case must all come back unchanged.
TEST_F(RegistryTest, ValuesRoundTripVerbatimThroughTheFile) {
    struct Case {
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {L"blank", L" "},        {L"padded", L"  two  "},
        {L"empty", L""},         {L"base64", L"q83vASNFZ4mrze8BI0VniQ=="},
        {L"equals", L"a=b=c"},   {L"korean", L"\xD55C\xAD6D\xC5B4 \x00E9"},
        {L"Case", L"upper"},     {L"case", L"lower"},
        {L" spaced key ", L"v"},
    };
    {
        Registry reg;
        ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+"));
        ASSERT_EQ(E_SUCCESS, reg.AddSection(L"UserInfo"));
        // The key is streamed into the failure message so a failing case names itself.
        for (const auto& c : cases) ASSERT_EQ(E_SUCCESS, reg.AddValue(L"UserInfo", c.key, String(c.value))) << c.key;
        ASSERT_EQ(E_SUCCESS, reg.AddSection(L"client.id"));
        // The integer and double overloads store numbers that the matching GetValue overloads
        // parse back below.
        ASSERT_EQ(E_SUCCESS, reg.AddValue(L"client.id", L"count", 42));
        ASSERT_EQ(E_SUCCESS, reg.AddValue(L"client.id", L"ratio", 0.1));
        // The writer goes out of scope right after this flush, before the file's mode and contents
        // are checked.
        ASSERT_EQ(E_SUCCESS, reg.Flush());
    }
    struct stat st;
    ASSERT_EQ(0, ::stat(RealPath().c_str(), &st));
    // Only the permission bits are compared: the file must be readable and writable by its owner
    // alone.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r"));
    for (const auto& c : cases) {
        String value(L"sentinel");
        ASSERT_EQ(E_SUCCESS, reg.GetValue(L"UserInfo", c.key, value)) << c.key;
        EXPECT_EQ(String(c.value), value) << c.key;
    }
    int count = 0;
    double ratio = 0;
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"client.id", L"count", count));
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"client.id", L"ratio", ratio));
    EXPECT_EQ(42, count);
    // Exact comparison: 0.1 must be written with enough digits to parse back to the same double.
    EXPECT_EQ(0.1, ratio);
    // The base64 text is not a number, so the integer read fails and leaves count at the 42 read
    // before.
    EXPECT_EQ(E_PARSING_FAILED, reg.GetValue(L"UserInfo", L"base64", count));
    EXPECT_EQ(42, count);

    // Section names come back in the order they were added, UserInfo before client.id; the caller
    // owns the list and deletes it below.
    IList* names = reg.GetAllSectionNamesN();
    ASSERT_NE(nullptr, names);
    ASSERT_EQ(2, names->GetCount());
    EXPECT_EQ(String(L"UserInfo"), *static_cast<const String*>(names->GetAt(0)));
    EXPECT_EQ(String(L"client.id"), *static_cast<const String*>(names->GetAt(1)));
    delete names;
}

// Each case holds a line break, a carriage return, '=' or '[' in a key, an empty key, or a line
// break in a section name, any of which would add or split lines in the file. AddValue and
// SetValue must both refuse every case.
TEST_F(RegistryTest, TextThatWouldBreakTheFormatIsRefusedAndNothingIsWritten) {
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {L"UserInfo", L"loginId", L"x\n[Injected]\nuserId=evil"},
        {L"UserInfo", L"loginId", L"x\rY"},
        {L"UserInfo", L"a=b", L"v"},
        {L"UserInfo", L"[Injected]", L"v"},
        {L"UserInfo", L"line\nbreak", L"v"},
        {L"UserInfo", L"", L"v"},
        {L"User\nInfo", L"loginId", L"v"},
    };
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+"));
    ASSERT_EQ(E_SUCCESS, reg.AddSection(L"UserInfo"));
    EXPECT_EQ(E_INVALID_ARG, reg.AddSection(L"Bad\nSection"));
    for (const auto& c : cases) {
        EXPECT_EQ(E_INVALID_ARG, reg.AddValue(c.section, c.key, String(c.value))) << c.key;
        EXPECT_EQ(E_INVALID_ARG, reg.SetValue(c.section, c.key, String(c.value))) << c.key;
    }
    // Nothing refused reached the object, so the flush writes the single section header and
    // nothing else.
    ASSERT_EQ(E_SUCCESS, reg.Flush());
    EXPECT_EQ("[UserInfo]\n", ReadAll(RealPath()));
}

// "r" and false need an existing file, true creates it at once, a read-only object refuses changes
// but still reads, and "w+" starts from an empty registry.
TEST_F(RegistryTest, OpenModes) {
    Registry missing;
    EXPECT_EQ(E_FILE_NOT_FOUND, missing.Construct(kRegPath, L"r"));
    // The bool false form also fails on a missing file and, like "r", leaves no file behind.
    EXPECT_EQ(E_FILE_NOT_FOUND, missing.Construct(kRegPath, false));
    EXPECT_FALSE(File::IsFileExist(kRegPath));

    {
        Registry reg;
        ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, true));  // creates the file at once
        EXPECT_TRUE(File::IsFileExist(kRegPath));
        ASSERT_EQ(E_SUCCESS, reg.AddSection(L"S"));
        ASSERT_EQ(E_SUCCESS, reg.AddValue(L"S", L"k", String(L"v")));
        ASSERT_EQ(E_SUCCESS, reg.Flush());
    }
    {
        Registry readOnly;
        // Opened read-only, the object still answers reads but returns E_ILLEGAL_ACCESS for adds,
        // sets and flushes.
        ASSERT_EQ(E_SUCCESS, readOnly.Construct(kRegPath, "r"));
        EXPECT_EQ(E_ILLEGAL_ACCESS, readOnly.AddSection(L"T"));
        EXPECT_EQ(E_ILLEGAL_ACCESS, readOnly.SetValue(L"S", L"k", String(L"w")));
        EXPECT_EQ(E_ILLEGAL_ACCESS, readOnly.Flush());
        String value;
        ASSERT_EQ(E_SUCCESS, readOnly.GetValue(L"S", L"k", value));
        EXPECT_EQ(String(L"v"), value);
    }
    {
        Registry truncating;
        // w+ discards what the file held, so the S section flushed above is gone for this object.
        ASSERT_EQ(E_SUCCESS, truncating.Construct(kRegPath, L"w+"));
        String value;
        EXPECT_EQ(E_SECTION_NOT_FOUND, truncating.GetValue(L"S", L"k", value));
    }
    // Registry::Remove after Construct("a+") leaves no file.
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+"));
    // Remove works on the path while an object still has it open; a second Remove finds nothing to
    // remove.
    EXPECT_EQ(E_SUCCESS, Registry::Remove(kRegPath));
    EXPECT_FALSE(File::IsFileExist(kRegPath));
    EXPECT_EQ(E_FILE_NOT_FOUND, Registry::Remove(kRegPath));
}

// The UI program names the file by its data folder path and the service by kRegPath; a value
// flushed through one must read back through the other.
TEST_F(RegistryTest, BothProgramPathsNameTheSameFile) {
    {
        Registry reg;  // the UI program's form: data path + name
        ASSERT_EQ(E_SUCCESS, reg.Construct(String(RealPath().c_str()), L"a+"));
        ASSERT_EQ(E_SUCCESS, reg.AddSection(L"UserInfo"));
        ASSERT_EQ(E_SUCCESS, reg.AddValue(L"UserInfo", L"loginId", String(L"me")));
        ASSERT_EQ(E_SUCCESS, reg.Flush());
    }
    Registry reg;  // the service's absolute device path
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r"));
    String value;
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"UserInfo", L"loginId", value));
    EXPECT_EQ(String(L"me"), value);

    Registry outside;
    // A path whose .. steps climb out of /opt is refused at Construct rather than opened.
    EXPECT_EQ(E_ILLEGAL_ACCESS, outside.Construct(L"/opt/../../JXRegistry.ini", L"a+"));
}

// Overwrites the file with raw bytes and opens it read-only: damage must never make Construct
// fail. Cases with a null expectation must report the value missing. The others must still find
// loginId=me despite CRLF endings, a missing final newline, unusable lines around it, or a later
// repeat of the key.
TEST_F(RegistryTest, DamagedFilesReadAsEmptyValues) {
    struct Case {
        const char* name;
        std::string content;
        const wchar_t* expectedLoginId;  // null: must read as missing
    } cases[] = {
        {"binary", std::string("\x00\xff\xfe[\x01\x02=\x03\n\xc3", 10), nullptr},
        {"cut in the header", "[User", nullptr},
        {"cut after the key", "[UserInfo]\nlogin", nullptr},
        {"no section", "loginId=me\n", nullptr},
        {"invalid UTF-8 line", "[UserInfo]\nloginId=\xc3\x28\n", nullptr},
        {"empty", "", nullptr},
        {"CRLF endings", "[UserInfo]\r\nloginId=me\r\n", L"me"},
        {"no final newline", "[UserInfo]\nloginId=me", L"me"},
        {"noise around", "garbage\n[UserInfo]\nnoequals\n=novalue\nloginId=me\nloginId=later\n", L"me"},
    };
    for (const auto& c : cases) {
        WriteAll(RealPath(), c.content);
        Registry reg;
        ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r")) << c.name;
        String value(L"untouched");
        const result r = reg.GetValue(L"UserInfo", L"loginId", value);
        if (c.expectedLoginId) {
            EXPECT_EQ(E_SUCCESS, r) << c.name;
            EXPECT_EQ(String(c.expectedLoginId), value) << c.name;
        } else {
            // Either error is accepted, since how far a damaged file gets before the section or
            // the key goes missing differs from case to case.
            EXPECT_TRUE(r == E_SECTION_NOT_FOUND || r == E_KEY_NOT_FOUND) << c.name;
            EXPECT_EQ(String(L"untouched"), value) << c.name;
        }
    }
}

// Sim makes the next Registry::Flush return E_FAILURE; the file must stay untouched, and the retry
// then writes the pending section header.
TEST_F(RegistryTest, AnInjectedFlushFailureWritesNothing) {
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"a+"));
    ASSERT_EQ(E_SUCCESS, reg.AddSection(L"UserInfo"));
    Sim::InjectFailure("Registry::Flush", E_FAILURE);
    EXPECT_EQ(E_FAILURE, reg.Flush());
    // The failed flush left the file without a single byte.
    EXPECT_EQ("", ReadAll(RealPath()));
    EXPECT_EQ(E_SUCCESS, reg.Flush());  // spent after one use
    EXPECT_EQ("[UserInfo]\n", ReadAll(RealPath()));
    // Cleared so the fault setup does not carry into later tests.
    Sim::ClearInjectedFailures();
}

// A file of 100,000 keys (as large as the files that took seconds to open when every line
// was compared with every earlier one) reads whole; the first of a repeated key and the
// joined entries of a repeated section stay; changes at its start, middle and end and
// another writer's key merge into the file in file order.
TEST_F(RegistryTest, AFileOfManyKeysReadsWholeAndMergesInFileOrder) {
    // The file is built by hand: 100,000 lines k0=v0 through k99999=v99999 under [Big], then a
    // [Small] section with a repeated key, then a second [Big] header that repeats k5 and adds
    // last.
    const int kKeys = 100000;
    const auto key = [](int i) { return "k" + std::to_string(i); };
    std::string text = "[Big]\n";
    for (int i = 0; i < kKeys; ++i) text += key(i) + "=v" + std::to_string(i) + "\n";
    text += "[Small]\nsame=first\nsame=second\n[Big]\nk5=repeated\nlast=joined\n";
    WriteAll(RealPath(), text);

    Registry reg;
    // r+ reads the existing file and, unlike r, lets the changes below be made and flushed.
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r+"));
    std::unique_ptr<IList> names(reg.GetAllEntryNamesN(L"Big"));
    ASSERT_NE(nullptr, names);
    // 100,001 names: the 100,000 of the first [Big] plus last from the second; the repeated k5
    // adds no name.
    ASSERT_EQ(kKeys + 1, names->GetCount());
    // Spot checks at the first, second, middle and final key confirm the entries keep file order.
    for (int i : {0, 1, kKeys / 2, kKeys - 1})
        EXPECT_EQ(String(key(i).c_str()), *static_cast<const String*>(names->GetAt(i))) << i;
    EXPECT_EQ(String(L"last"), *static_cast<const String*>(names->GetAt(kKeys)));
    String value;
    // Steps of 997 sample 101 keys, from k0 to k99694, across the whole section.
    for (int i = 0; i < kKeys; i += 997) {
        ASSERT_EQ(E_SUCCESS, reg.GetValue(L"Big", String(key(i).c_str()), value)) << i;
        EXPECT_EQ(String(("v" + std::to_string(i)).c_str()), value) << i;
    }
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"Big", L"k5", value));
    // The first k5 wins: v5, not the repeated value from the second [Big].
    EXPECT_EQ(String(L"v5"), value);
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"Small", L"same", value));
    EXPECT_EQ(String(L"first"), value);

    // The changes touch the start, the middle and the end of the section; the second removal of k1
    // must find it already gone.
    ASSERT_EQ(E_SUCCESS, reg.RemoveValue(L"Big", L"k0"));
    ASSERT_EQ(E_SUCCESS, reg.SetValue(L"Big", L"k50000", String(L"changed")));
    ASSERT_EQ(E_SUCCESS, reg.AddValue(L"Big", L"added", String(L"new")));
    ASSERT_EQ(E_SUCCESS, reg.RemoveValue(L"Big", L"k1"));
    ASSERT_EQ(E_KEY_NOT_FOUND, reg.RemoveValue(L"Big", L"k1"));
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"Big", L"k2", value));  // positions after the removals hold
    EXPECT_EQ(String(L"v2"), value);
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"Big", L"last", value));
    EXPECT_EQ(String(L"joined"), value);
    {
        // This object knows nothing of reg's pending changes, and its key theirs must still
        // survive reg's later flush.
        Registry other;  // another writer flushes first
        ASSERT_EQ(E_SUCCESS, other.Construct(kRegPath, L"r+"));
        ASSERT_EQ(E_SUCCESS, other.AddValue(L"Small", L"theirs", String(L"kept")));
        ASSERT_EQ(E_SUCCESS, other.Flush());
    }
    ASSERT_EQ(E_SUCCESS, reg.Flush());

    // Expected file: the two [Big] headers come out as one section starting at k2, with k50000
    // changed, then last and added at its end; [Small] keeps only same=first and gains theirs.
    std::string expected = "[Big]\n";
    for (int i = 2; i < kKeys; ++i)
        expected += key(i) + "=" + (i == 50000 ? "changed" : "v" + std::to_string(i)) + "\n";
    expected += "last=joined\nadded=new\n[Small]\nsame=first\ntheirs=kept\n";
    EXPECT_EQ(expected, ReadAll(RealPath()));
}

// One process rewrites the file with alternating complete states while this one reads it:
// every read must see one whole state.
TEST_F(RegistryTest, AReaderInAnotherProcessNeverSeesHalfAFile) {
    // Each state is ten keys of 200 copies of one letter; a read that mixes letters, misses a key
    // or finds a value of the wrong length counts as torn.
    const int kKeys = 10;
    auto write = [&](wchar_t fill) {
        Registry reg;
        if (reg.Construct(kRegPath, L"a+") != E_SUCCESS) return false;
        reg.AddSection(L"UserInfo");
        for (int i = 0; i < kKeys; ++i) {
            String key(L"key");
            key.Append(i);
            String value;
            for (int n = 0; n < 200; ++n) value.Append(fill);
            if (reg.AddValue(L"UserInfo", key, value) == E_KEY_ALREADY_EXIST &&
                reg.SetValue(L"UserInfo", key, value) != E_SUCCESS)
                return false;
        }
        return reg.Flush() == E_SUCCESS;
    };
    ASSERT_TRUE(write(L'a'));

    // The child rewrites the whole state 300 times, starting with b so its first flush already
    // changes every value from a.
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        bool ok = true;
        for (int i = 0; i < 300 && ok; ++i) ok = write(i % 2 ? L'a' : L'b');
        ::_exit(ok ? 0 : 1);
    }

    int reads = 0, torn = 0, missing = 0;
    int status = 0;
    for (;;) {
        // Polled before reading, so one full read still happens after the child has exited, and
        // the loop ends only then.
        const bool childDone = ::waitpid(child, &status, WNOHANG) == child;
        Registry reg;
        // A failed open would mean the file was missing or unreadable at some moment of a rewrite.
        if (reg.Construct(kRegPath, L"r") != E_SUCCESS) {
            ++missing;
        } else {
            wchar_t seen = 0;
            for (int i = 0; i < kKeys; ++i) {
                String key(L"key");
                key.Append(i);
                String value;
                if (reg.GetValue(L"UserInfo", key, value) != E_SUCCESS || value.GetLength() != 200) {
                    ++torn;
                    break;
                }
                // The first key's letter sets the expected state; every key must carry that letter
                // at both ends.
                if (seen == 0) seen = value[0];
                if (value[0] != seen || value[199] != seen) {
                    ++torn;
                    break;
                }
            }
        }
        ++reads;
        if (childDone) break;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    // More than one read means at least one read took place while the child was still rewriting.
    EXPECT_GT(reads, 1);
    EXPECT_EQ(0, torn);
    EXPECT_EQ(0, missing);
}

}  // namespace
