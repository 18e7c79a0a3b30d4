// What another process of the device's user may plant at the names of the package's data folder
// (links, FIFOs, devices, a file larger than any registry): a file opened for writing is never
// written or created through it, and a registry file that is no regular file of its own (a link,
// also to a regular registry file, or one too large) is a failure to read that ends nothing and
// waits for nothing.
#include <Tizen/Io/File.h>
#include <Tizen/Io/Registry.h>

#include "RegistrySteps.h"
#include "TestDevice.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>

using namespace Tizen::Base;
using namespace Tizen::Io;

namespace {

using namespace VarnekTest;

// Runs step in a child process, ended by SIGALRM if it has not ended within 20 seconds (a
// step that waits on a FIFO would wait for ever): its exit code, or -1 when it did not end by
// itself (killed, or aborted by an exception that escaped).
int InChild(const std::function<int()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        ::_exit(step());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

class PlantedFilesTest : public DeviceTest {
protected:
    std::string RegistryFile() const { return device.DataPath() + "JXRegistry.ini"; }
    // A folder outside the package, where a planted link points.
    std::string Outside(const std::string& name) const {
        ::mkdir(device.Path("outside").c_str(), 0700);
        return device.Path("outside/" + name);
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

// Every mode that writes refuses a symbolic link at the name (to a missing file: it is not
// created; to a file: its bytes stay), a second name of a file (its bytes stay) and a FIFO
// (not waited on); a file of its own is still written.
TEST_F(PlantedFilesTest, AFileOpenedForWritingRefusesWhatIsPlantedAtItsName) {
    const String name(L"/Home/reply.json");
    const std::string real = device.DataPath() + "reply.json";
    const std::string kept = Outside("kept.txt");
    for (const char* mode : {"w", "w+", "a", "a+", "r+"}) {
        struct Plant {
            const char* what;
            std::function<void()> plant;
        } plants[] = {
            {"link to a missing file", [&] { ASSERT_EQ(0, ::symlink(Outside("created").c_str(), real.c_str())); }},
            {"link to a file", [&] { ASSERT_EQ(0, ::symlink(kept.c_str(), real.c_str())); }},
            {"second name of a file", [&] { ASSERT_EQ(0, ::link(kept.c_str(), real.c_str())); }},
        };
        for (const Plant& p : plants) {
            WriteFile(kept, "someone else's");
            p.plant();
            File file;
            EXPECT_EQ(E_ILLEGAL_ACCESS, file.Construct(name, mode)) << mode << ", " << p.what;
            EXPECT_FALSE(Exists(Outside("created"))) << mode << ", " << p.what;
            EXPECT_EQ("someone else's", ReadAll(kept)) << mode << ", " << p.what;
            ::unlink(real.c_str());
        }
    }
    ASSERT_EQ(0, ::mkfifo(real.c_str(), 0600));
    EXPECT_EQ(0, InChild([&] {
        File file;
        return file.Construct(name, "w") == E_ILLEGAL_ACCESS ? 0 : 1;
    }));
    ::unlink(real.c_str());

    File own;
    ASSERT_EQ(E_SUCCESS, own.Construct(name, "w"));
    ASSERT_EQ(E_SUCCESS, own.Write(String(L"mine")));
    ASSERT_EQ(E_SUCCESS, own.Flush());
    EXPECT_EQ("mine", ReadAll(real));
}

// A link planted at the registry's lock file is not followed: its target is not created, and
// the value is written all the same (the rename keeps readers whole), on a new file and an old one.
TEST_F(PlantedFilesTest, TheRegistryLockFileIsNeverFollowed) {
    const std::string target = Outside("lock-target");
    ASSERT_EQ(0, ::symlink(target.c_str(), (RegistryFile() + ".lock").c_str()));
    ASSERT_TRUE(Write(L"UserInfo", L"loginId", L"first"));
    ASSERT_TRUE(Write(L"UserInfo", L"loginId", L"second"));
    Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r"));
    String value;
    ASSERT_EQ(E_SUCCESS, reg.GetValue(L"UserInfo", L"loginId", value));
    EXPECT_EQ(String(L"second"), value);
    EXPECT_FALSE(Exists(target));
}

// At the registry file's name: a FIFO, a link to a device, a file larger than any registry, a
// link to a missing file, a link to a regular registry file. Each is a failure of the open for
// reading and for writing (the missing file is not created, the linked file is not read), at once.
TEST_F(PlantedFilesTest, ARegistryFileThatIsNoRegularFileIsAFailureToRead) {
    const std::string missing = Outside("missing.ini");
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> plant;
        bool missingToRead = false;  // "r" finds no file there
    } cases[] = {
        {"FIFO", [](const std::string& path) { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)); }},
        {"link to /dev/zero", [](const std::string& path) { ASSERT_EQ(0, ::symlink("/dev/zero", path.c_str())); }},
        {"file over the size limit",
         [](const std::string& path) {
             const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             ASSERT_GE(fd, 0);
             const std::string head = "[UserInfo]\nloginId=big\n";
             ASSERT_EQ(static_cast<ssize_t>(head.size()), ::write(fd, head.data(), head.size()));
             ASSERT_EQ(0, ::ftruncate(fd, (off_t(64) << 20) + 1));  // sparse
             ::close(fd);
         }},
        {"link to a missing file",
         [&missing](const std::string& path) { ASSERT_EQ(0, ::symlink(missing.c_str(), path.c_str())); }, true},
        {"link to a regular registry file",
         [this](const std::string& path) {
             const std::string real = Outside("real.ini");
             WriteFile(real, "[UserInfo]\nloginId=linked\n");
             ASSERT_EQ(0, ::symlink(real.c_str(), path.c_str()));
         }},
    };
    for (const Case& c : cases) {
        c.plant(RegistryFile());
        for (const wchar_t* mode : {L"r", L"a+"}) {
            const result expectedMissing = c.missingToRead && mode == std::wstring(L"r") ? E_FILE_NOT_FOUND : E_SUCCESS;
            EXPECT_EQ(0, InChild([mode, expectedMissing] {
                Registry reg;
                const result r = reg.Construct(kRegPath, mode);
                if (expectedMissing != E_SUCCESS) return r == expectedMissing ? 0 : 1;
                return r != E_SUCCESS && r != E_FILE_NOT_FOUND ? 0 : 1;
            })) << c.name << ", " << String(mode).ToUtf8();
        }
        EXPECT_FALSE(Exists(missing)) << c.name;
        ASSERT_EQ(0, ::unlink(RegistryFile().c_str())) << c.name;
    }
    EXPECT_EQ("[UserInfo]\nloginId=linked\n", ReadAll(Outside("real.ini")));
}

// Whether another thread of this process waits for the flock held (on ownFd) on the file of
// inode: it has the lock file open (the lock is tried without blocking, so the kernel lists no
// waiter).
bool SomeoneWaitsForTheLock(ino_t inode, int ownFd) {
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) return false;
    bool found = false;
    while (dirent* e = ::readdir(fds)) {
        if (e->d_name[0] == '.' || std::to_string(ownFd) == e->d_name) continue;
        struct stat st {};
        if (::stat((std::string("/proc/self/fd/") + e->d_name).c_str(), &st) == 0 && st.st_ino == inode) found = true;
    }
    ::closedir(fds);
    return found;
}

// A registry opened to be created ("a+" on a missing file) waits for the file's lock; meanwhile
// a file appears at the name that cannot be read (larger than any registry). The open fails
// instead of giving an empty registry.
TEST_F(PlantedFilesTest, AFileThatAppearsBeforeTheCreationAndCannotBeReadIsAFailure) {
    const std::string lockPath = RegistryFile() + ".lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(0, ::flock(lock, LOCK_EX));
    struct stat held {};
    ASSERT_EQ(0, ::fstat(lock, &held));
    auto opened = std::async(std::launch::async, [] {
        Registry reg;
        return reg.Construct(kRegPath, L"a+");
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!SomeoneWaitsForTheLock(held.st_ino, lock) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int fd = ::open(RegistryFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(0, ::ftruncate(fd, (off_t(64) << 20) + 1));
    ::close(fd);
    ::close(lock);
    const result r = opened.get();
    EXPECT_NE(E_SUCCESS, r);
    EXPECT_NE(E_FILE_NOT_FOUND, r);
}

}  // namespace
