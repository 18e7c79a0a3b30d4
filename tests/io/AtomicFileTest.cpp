// The one writer of whole files: the new content replaces the old in one step, a failed
// step leaves the old file and no temporary file behind, and every failure is reported.
#include <Sim/AtomicFile.h>
#include <Sim/Faults.h>
#include <Sim/Log.h>

#include "TestDevice.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Names in folder other than the ones given (temporary files left behind).
std::vector<std::string> OtherFiles(const std::string& folder, const std::vector<std::string>& expected) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
    }
    return others;
}

class AtomicFileTest : public VarnekTest::DeviceTest {
protected:
    std::string Folder() const { return device.DataPath(); }
    std::string PathOf(const std::string& name) const { return Folder() + name; }
};

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOneWithItsMode) {
    const std::string path = PathOf("state.ini");
    ASSERT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, "first\n", 0644));
    EXPECT_EQ("first\n", ReadAll(path));
    struct stat st;
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777);

    ASSERT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, std::string("second\0with a zero", 18)));
    EXPECT_EQ(std::string("second\0with a zero", 18), ReadAll(path));
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);  // the default: readable by the package only
    EXPECT_TRUE(OtherFiles(Folder(), {"state.ini"}).empty());
}

TEST_F(AtomicFileTest, ContentWrittenInPiecesAppearsOnlyAtCommit) {
    const std::string path = PathOf("pieces.bin");
    ASSERT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, "old"));
    Sim::AtomicFile file(path);
    ASSERT_EQ(E_SUCCESS, file.Open());
    ASSERT_EQ(E_SUCCESS, file.Append("new ", 4));
    EXPECT_EQ("old", ReadAll(path));  // readers still see the old content
    ASSERT_EQ(E_SUCCESS, file.Append("content", 7));
    ASSERT_EQ(E_SUCCESS, file.Commit());
    EXPECT_EQ("new content", ReadAll(path));
    EXPECT_TRUE(OtherFiles(Folder(), {"pieces.bin"}).empty());
}

TEST_F(AtomicFileTest, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    const std::string path = PathOf("kept.ini");
    ASSERT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, "kept"));
    struct Case {
        const char* name;
        const char* injected;  // the step that fails
        result code;
    } cases[] = {
        {"cannot create", "AtomicFile::Open", E_STORAGE_FULL},
        {"cannot put in place", "AtomicFile::Commit", E_IO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::InjectFailure(c.injected, c.code);
        std::string error;
        EXPECT_EQ(c.code, Sim::AtomicFile::Write(path, "lost", 0600, &error));
        EXPECT_NE(std::string::npos, error.find(path)) << error;
        EXPECT_EQ("kept", ReadAll(path));
        EXPECT_TRUE(OtherFiles(Folder(), {"kept.ini"}).empty());
    }

    // A writer dropped before its commit takes its temporary file with it.
    {
        Sim::AtomicFile abandoned(path);
        ASSERT_EQ(E_SUCCESS, abandoned.Open());
        ASSERT_EQ(E_SUCCESS, abandoned.Append("half", 4));
    }
    EXPECT_EQ("kept", ReadAll(path));
    EXPECT_TRUE(OtherFiles(Folder(), {"kept.ini"}).empty());

    // A folder that does not exist is the system's error, with its text.
    std::string error;
    EXPECT_EQ(E_FILE_NOT_FOUND, Sim::AtomicFile::Write(PathOf("no/such/folder/x.ini"), "x", 0600, &error));
    EXPECT_NE(std::string::npos, error.find("No such file or directory")) << error;
    EXPECT_EQ(E_INVALID_ARG, Sim::AtomicFile::Write(Folder(), "x"));  // no file name
}

// Once the new file is renamed into place it is what every reader sees: a failure to flush the
// folder afterwards (which only makes the rename outlive a crash) is logged, and the write is
// reported done, as the file on disk says.
TEST_F(AtomicFileTest, AFolderThatCannotBeFlushedAfterTheRenameStillReportsTheNewContent) {
    const std::string path = PathOf("flushed.ini");
    ASSERT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, "old"));
    Sim::StartLogCapture();
    Sim::InjectFailure("AtomicFile::FlushFolder", E_IO);
    std::string error;
    EXPECT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, "new", 0600, &error)) << error;
    Sim::StopLogCapture();
    EXPECT_EQ("new", ReadAll(path));
    EXPECT_TRUE(OtherFiles(Folder(), {"flushed.ini"}).empty());
    const std::string folder = Folder().substr(0, Folder().size() - 1);
    EXPECT_TRUE(Sim::LogContains("the folder " + folder)) << "the failure is logged";
    Sim::InjectFailure("AtomicFile::FlushFolder", E_SUCCESS, 0);
}

TEST_F(AtomicFileTest, CommitWithoutReplacingKeepsAFileThatExists) {
    const std::string path = PathOf("once.txt");
    Sim::AtomicFile first(path);
    ASSERT_EQ(E_SUCCESS, first.Open());
    ASSERT_EQ(E_SUCCESS, first.Append("first", 5));
    // Another writer puts its file there in the meantime.
    ASSERT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, "second"));
    EXPECT_EQ(E_FILE_ALREADY_EXIST, first.Commit(false));
    EXPECT_EQ("second", ReadAll(path));
    EXPECT_TRUE(OtherFiles(Folder(), {"once.txt"}).empty());
}

// A writer killed before it put its copy in place leaves "<name>.tmpXXXXXX" behind: the next
// write of the file removes it. A copy another writer is still writing (another instance of a
// program, say) stays, and that writer puts it in place as ever.
TEST_F(AtomicFileTest, ACopyAKilledWriterLeftGoesAtTheNextWriteAndALiveWritersStays) {
    const std::string path = PathOf("SignOutLeft");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Sim::AtomicFile killed(path);
        if (killed.Open() == E_SUCCESS && killed.Append("half", 4) == E_SUCCESS) ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = OtherFiles(Folder(), {});
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(0u, left[0].rfind("SignOutLeft.tmp", 0)) << left[0];

    Sim::AtomicFile live(path);
    ASSERT_EQ(E_SUCCESS, live.Open());
    ASSERT_EQ(E_SUCCESS, live.Append("live", 4));
    const std::vector<std::string> copies = OtherFiles(Folder(), left);
    ASSERT_EQ(1u, copies.size());  // the live writer's
    ASSERT_EQ(E_SUCCESS, Sim::AtomicFile::Write(path, "next"));
    EXPECT_EQ((std::vector<std::string>{copies[0]}), OtherFiles(Folder(), {"SignOutLeft"}));
    EXPECT_EQ("next", ReadAll(path));
    ASSERT_EQ(E_SUCCESS, live.Commit());
    EXPECT_EQ("live", ReadAll(path));
    EXPECT_TRUE(OtherFiles(Folder(), {"SignOutLeft"}).empty());
}

}  // namespace
