// File and Directory on the simulated device: text lines, bytes, positions,
// the static helpers, and paths mapped into (and kept inside) the device root.
#include <Tizen/Io.h>

#include "TestDevice.h"

#include <Sim/Faults.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

using namespace Tizen::Base;
using namespace Tizen::Io;

namespace {

// Reads the real file's bytes without text translation, so the tests compare exact bytes,
// including multi-byte UTF-8 and a truncated, empty file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The device fixture maps "/Home/" onto device.DataPath(), so each test checks what File wrote by
// reading the real file at that path.
class FileTest : public VarnekTest::DeviceTest {};

TEST_F(FileTest, TextIsWrittenAsUtf8AndReadBackOneLinePerCall) {
    const String path(L"/Home/lines.txt");
    {
        File f;
        ASSERT_EQ(E_SUCCESS, f.Construct(path, L"w"));
        // The last two characters lie outside ASCII and take three UTF-8 bytes each, which is why
        // the expected file text holds six escaped bytes on that line.
        ASSERT_EQ(E_SUCCESS, f.Write(String(L"first\nsecond\n\xD55C\xAE00\n")));
        ASSERT_EQ(E_SUCCESS, f.Write(String(L"last")));
        ASSERT_EQ(E_SUCCESS, f.Flush());
    }
    const std::string real = device.DataPath() + "lines.txt";
    EXPECT_EQ("first\nsecond\n\xED\x95\x9C\xEA\xB8\x80\nlast", ReadAll(real));
    struct stat st;
    ASSERT_EQ(0, ::stat(real.c_str(), &st));
    // A file created through File gets mode 0600, readable by its owner only.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    File f;
    // The narrow "r" overload opens the same file as the wide one.
    ASSERT_EQ(E_SUCCESS, f.Construct(path, "r"));
    const wchar_t* expected[] = {L"first\n", L"second\n", L"\xD55C\xAE00\n", L"last"};
    for (const wchar_t* line : expected) {
        String got;
        // Each Read(String&) returns one line with its '\n' kept; the last line, which has no
        // newline, comes back as it stands.
        ASSERT_EQ(E_SUCCESS, f.Read(got));
        EXPECT_EQ(String(line), got);
    }
    String rest(L"untouched");
    EXPECT_EQ(E_END_OF_FILE, f.Read(rest));
    // A file opened with "r" refuses writes with E_ILLEGAL_ACCESS rather than writing.
    EXPECT_EQ(E_ILLEGAL_ACCESS, f.Write(String(L"x")));
}

TEST_F(FileTest, BytesPositionsAndTruncation) {
    File f;
    ASSERT_EQ(E_SUCCESS, f.Construct(L"/Home/bytes.bin", L"w+"));
    ByteBuffer out;
    ASSERT_EQ(E_SUCCESS, out.Construct(8));
    const byte data[] = {'0', '1', '2', '3', '4', '5', '6', '7'};
    ASSERT_EQ(E_SUCCESS, out.SetArray(data, 0, 8));
    out.SetPosition(2);
    // Writing a ByteBuffer takes the bytes from its position up to its limit: positions 2 to 5
    // give "2345". With "xy" added, the file holds six bytes, so Tell() is 6.
    out.SetLimit(6);  // only "2345" is written
    ASSERT_EQ(E_SUCCESS, f.Write(out));
    ASSERT_EQ(E_SUCCESS, f.Write("xy", 2));
    EXPECT_EQ(6, f.Tell());

    ASSERT_EQ(E_SUCCESS, f.Seek(FILESEEKPOSITION_BEGIN, 1));
    ByteBuffer in;
    ASSERT_EQ(E_SUCCESS, in.Construct(10));
    in.SetPosition(3);
    // After seeking to 1, the file has "345xy" left. The buffer has 7 free bytes from position 3
    // to capacity 10, so all 5 bytes are read and the position moves from 3 to 8.
    ASSERT_EQ(E_SUCCESS, f.Read(in));
    EXPECT_EQ(8, in.GetPosition());  // five bytes read after position 3
    EXPECT_EQ(0, std::memcmp(in.GetPointer() + 3, "345xy", 5));
    // A read at the end of the file gives E_END_OF_FILE rather than success with nothing read.
    EXPECT_EQ(E_END_OF_FILE, f.Read(in));

    ASSERT_EQ(E_SUCCESS, f.Seek(FILESEEKPOSITION_END, -2));
    char two[4] = {};
    // The raw Read returns the byte count, 2 of the 4 asked for. two is zero-filled, so it stays a
    // terminated string for EXPECT_STREQ.
    EXPECT_EQ(2, f.Read(two, 4));
    EXPECT_STREQ("xy", two);
    EXPECT_EQ(0, f.Read(two, 4));
    // A raw read at the end returns 0 and reports the reason only through GetLastResult().
    EXPECT_EQ(E_END_OF_FILE, GetLastResult());

    // Truncating "2345xy" to 3 bytes leaves "234", so the size reads back as 3.
    ASSERT_EQ(E_SUCCESS, f.Truncate(3));
    FileAttributes attr;
    ASSERT_EQ(E_SUCCESS, File::GetAttributes(L"/Home/bytes.bin", attr));
    EXPECT_EQ(3, attr.GetFileSize());
    EXPECT_FALSE(attr.IsDirectory());
    EXPECT_GT(attr.GetLastModifiedTime(), 0);
}

TEST_F(FileTest, OpenModesAndMissingFiles) {
    File missing;
    EXPECT_EQ(E_FILE_NOT_FOUND, missing.Construct(L"/Home/none.txt", L"r"));
    EXPECT_EQ(E_FILE_NOT_FOUND, missing.Construct(L"/Home/none.txt", L"r+"));
    // "rw" is no valid mode, so it fails as a bad argument rather than as a missing file.
    EXPECT_EQ(E_INVALID_ARG, missing.Construct(L"/Home/none.txt", L"rw"));
    EXPECT_FALSE(File::IsFileExist(L"/Home/none.txt"));
    EXPECT_EQ(E_FILE_NOT_FOUND, File::Remove(L"/Home/none.txt"));
    FileAttributes attr;
    EXPECT_EQ(E_FILE_NOT_FOUND, File::GetAttributes(L"/Home/none.txt", attr));

    {
        File a;
        // "a+" creates the missing file.
        ASSERT_EQ(E_SUCCESS, a.Construct(L"/Home/log.txt", L"a+"));
        ASSERT_EQ(E_SUCCESS, a.Write(String(L"one\n")));
    }
    {
        File a;
        ASSERT_EQ(E_SUCCESS, a.Construct(L"/Home/log.txt", L"a"));
        // Append mode accepts the seek, but the next write still goes to the end.
        ASSERT_EQ(E_SUCCESS, a.Seek(FILESEEKPOSITION_BEGIN, 0));
        ASSERT_EQ(E_SUCCESS, a.Write(String(L"two\n")));  // appends whatever the position
    }
    EXPECT_EQ("one\ntwo\n", ReadAll(device.DataPath() + "log.txt"));
    {
        File w;
        ASSERT_EQ(E_SUCCESS, w.Construct(L"/Home/log.txt", L"w"));  // truncates
    }
    EXPECT_EQ("", ReadAll(device.DataPath() + "log.txt"));
}

TEST_F(FileTest, CopyMoveAndRemove) {
    {
        File f;
        ASSERT_EQ(E_SUCCESS, f.Construct(L"/Res/JXConfig.ini", L"w"));
        ASSERT_EQ(E_SUCCESS, f.Write(String(L"[JXConfigSection]\nJX5= \n")));
    }
    EXPECT_EQ(E_FILE_NOT_FOUND, File::Copy(L"/Res/absent.ini", L"/Home/JXConfig.ini", true));
    // A missing source gives the specific E_FILE_NOT_FOUND and never the generic E_FAILURE.
    EXPECT_NE(E_FAILURE, File::Copy(L"/Res/absent.ini", L"/Home/JXConfig.ini", true));
    ASSERT_EQ(E_SUCCESS, File::Copy(L"/Res/JXConfig.ini", L"/Home/JXConfig.ini", true));
    // With the third argument true, Copy refuses an existing destination; with false, the next
    // line overwrites it.
    EXPECT_EQ(E_FILE_ALREADY_EXIST, File::Copy(L"/Res/JXConfig.ini", L"/Home/JXConfig.ini", true));
    EXPECT_EQ(E_SUCCESS, File::Copy(L"/Res/JXConfig.ini", L"/Home/JXConfig.ini", false));
    EXPECT_EQ("[JXConfigSection]\nJX5= \n", ReadAll(device.DataPath() + "JXConfig.ini"));

    ASSERT_EQ(E_SUCCESS, File::Move(L"/Home/JXConfig.ini", L"/Home/moved.ini"));
    EXPECT_FALSE(File::IsFileExist(L"/Home/JXConfig.ini"));
    EXPECT_TRUE(File::IsFileExist(L"/Home/moved.ini"));
    EXPECT_EQ(E_SUCCESS, File::Remove(L"/Home/moved.ini"));
    EXPECT_FALSE(File::IsFileExist(L"/Home/moved.ini"));

    // Only an injected failure gives exactly E_FAILURE.
    Sim::InjectFailure("File::Copy", E_FAILURE);
    EXPECT_EQ(E_FAILURE, File::Copy(L"/Res/JXConfig.ini", L"/Home/JXConfig.ini", true));
    EXPECT_FALSE(File::IsFileExist(L"/Home/JXConfig.ini"));
    // Clears the injected failure so that later steps and tests run without it.
    Sim::ClearInjectedFailures();
}

TEST_F(FileTest, DevicePathsAreMappedAndCannotLeaveTheRoot) {
    {
        File f;
        // A device absolute path is stored under the same relative path in the device root.
        ASSERT_EQ(E_SUCCESS, f.Construct(L"/opt/usr/media/Others/zud_service.prop", L"w"));
        ASSERT_EQ(E_SUCCESS, f.Write(String(L"<x/>")));
    }
    EXPECT_EQ("<x/>", ReadAll(device.Path("opt/usr/media/Others/zud_service.prop")));
    // An absolute path already inside the root is used as it is.
    EXPECT_TRUE(File::IsFileExist(String(device.Path("opt/usr/media/Others/zud_service.prop").c_str())));

    // Each of these paths climbs out of the root through "..". Reading and writing both give
    // E_ILLEGAL_ACCESS, and IsFileExist reports false instead of looking outside.
    const wchar_t* escapes[] = {L"/opt/../../etc/passwd", L"/Home/../../../../../etc/passwd",
                                L"/Res/../../../../../../x"};
    for (const wchar_t* path : escapes) {
        File f;
        EXPECT_EQ(E_ILLEGAL_ACCESS, f.Construct(path, L"r")) << path;
        EXPECT_EQ(E_ILLEGAL_ACCESS, f.Construct(path, L"w")) << path;
        EXPECT_FALSE(File::IsFileExist(path)) << path;
    }
    // A real path inside the root is also refused once ".." takes it above the root.
    const String escapeFromRoot((device.Root() + "/../outside.txt").c_str());
    File f;
    EXPECT_EQ(E_ILLEGAL_ACCESS, f.Construct(escapeFromRoot, L"w"));
}

TEST_F(FileTest, Directories) {
    // Without the recursive flag, a missing parent folder makes Create fail with E_FILE_NOT_FOUND.
    EXPECT_EQ(E_FILE_NOT_FOUND, Directory::Create(L"/Home/a/b", false));
    ASSERT_EQ(E_SUCCESS, Directory::Create(L"/Home/a/b", true));
    EXPECT_EQ(E_FILE_ALREADY_EXIST, Directory::Create(L"/Home/a/b", false));
    {
        File f;
        ASSERT_EQ(E_SUCCESS, f.Construct(L"/Home/a/file.txt", L"w"));
        ASSERT_EQ(E_SUCCESS, f.Write("12345", 5));
    }
    EXPECT_TRUE(Directory::IsDirectory(L"/Home/a"));
    FileAttributes attr;
    ASSERT_EQ(E_SUCCESS, File::GetAttributes(L"/Home/a", attr));
    EXPECT_TRUE(attr.IsDirectory());

    Directory dir;
    ASSERT_EQ(E_SUCCESS, dir.Construct(L"/Home/a"));
    // ReadN hands the caller an enumerator that the caller must delete, as the delete below does.
    DirEnumerator* entries = dir.ReadN();
    ASSERT_NE(nullptr, entries);
    std::string seen;
    while (entries->MoveNext() == E_SUCCESS) {
        const DirEntry e = entries->GetCurrentDirEntry();
        // Folders are printed with "/" and files with ":" and their size, so the expected string
        // also checks each entry's type and the file's 5 bytes.
        seen += e.GetName().ToUtf8() + (e.IsDirectory() ? "/" : ":" + std::to_string(e.GetFileSize())) + " ";
    }
    delete entries;
    EXPECT_EQ("./ ../ b/ file.txt:5 ", seen);

    // A folder that still holds entries cannot be removed without the recursive flag.
    EXPECT_EQ(E_INVALID_OPERATION, Directory::Remove(L"/Home/a", false));
    ASSERT_EQ(E_SUCCESS, Directory::Remove(L"/Home/a", true));
    EXPECT_FALSE(Directory::IsDirectory(L"/Home/a"));
    // Removing the folder a second time reports it missing, even with the recursive flag.
    EXPECT_EQ(E_FILE_NOT_FOUND, Directory::Remove(L"/Home/a", true));
}

}  // namespace
