// What a process keeps of the registry files it read: a large file's contents only while an
// object holds them (two objects share one read), and no descriptor of a file that another
// process removed or replaced.
#include <Tizen/Io/Registry.h>

#include "RegistrySteps.h"
#include "TestDevice.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Io;

namespace {

using namespace VarnekTest;

// Resident memory of this process in MB (VmRSS).
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The files this process holds open whose name is gone ("... (deleted)") among those of folder.
int DeletedFilesHeldIn(const std::string& folder) {
    int count = 0;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("/proc/self/fd"), ::closedir);
    while (const dirent* e = dir ? ::readdir(dir.get()) : nullptr) {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string name(target, static_cast<std::size_t>(n));
        if (name.rfind(folder, 0) == 0 && name.find("(deleted)") != std::string::npos) ++count;
    }
    return count;
}

bool InAnotherProcess(const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(step() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RegistryMemoryTest : public DeviceTest {
protected:
    std::string RealPath() const { return device.DataPath() + "JXRegistry.ini"; }
};

// A file of 600,000 short keys beside the sign-in state (tens of MB once read). Read by one
// object and then a second one, both alive: the second read takes no more memory. Once both
// are gone, the memory is given back.
TEST_F(RegistryMemoryTest, ALargeFilesMemoryGoesWithItsLastObject) {
    {
        std::string text = "[Clients]\n";
        char line[32];
        for (int k = 0; k < 600000; ++k) text.append(line, static_cast<std::size_t>(std::snprintf(line, sizeof line, "k%07d=v\n", k)));
        text += "[UserInfo]\nloginId=large\n";
        WriteAll(RealPath(), text);
    }
    const double before = ResidentMb();
    double one = 0;
    double two = 0;
    {
        Registry first;
        ASSERT_EQ(E_SUCCESS, first.Construct(kRegPath, L"r"));
        one = ResidentMb();
        Registry second;
        ASSERT_EQ(E_SUCCESS, second.Construct(kRegPath, L"r"));
        String value;
        ASSERT_EQ(E_SUCCESS, second.GetValue(L"UserInfo", L"loginId", value));
        EXPECT_EQ(String(L"large"), value);
        two = ResidentMb();
    }
    const double after = ResidentMb();
    ASSERT_GT(one - before, 20.0) << "the contents' memory is not seen";
    EXPECT_LT(two - one, 5.0) << "the second object read the file again";
    EXPECT_LT(after - before, 5.0) << "before " << before << " MB, with the objects " << two << " MB, after "
                                   << after << " MB";
}

// Another process removes the file, or replaces it (a new file renamed onto it): this process
// holds no descriptor of the file it read, and reads what is there now.
TEST_F(RegistryMemoryTest, NoDescriptorOfARemovedFileIsHeld) {
    struct Case {
        const char* name;
        std::function<bool()> change;
        const char* seen;
    } cases[] = {
        {"removed", [] { return Registry::Remove(kRegPath) == E_SUCCESS; }, "<no file>"},
        {"replaced", [] { return Write(L"UserInfo", L"loginId", L"other"); }, "other"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write(L"UserInfo", L"loginId", L"me")) << c.name;
        {
            Registry reg;
            ASSERT_EQ(E_SUCCESS, reg.Construct(kRegPath, L"r")) << c.name;
        }
        ASSERT_TRUE(InAnotherProcess(c.change)) << c.name;
        EXPECT_EQ(0, DeletedFilesHeldIn(device.DataPath())) << c.name;
        Registry reg;
        String value;
        const std::string seen = reg.Construct(kRegPath, L"r") != E_SUCCESS ? "<no file>"
                                 : reg.GetValue(L"UserInfo", L"loginId", value) != E_SUCCESS ? "<missing>"
                                                                                               : value.ToUtf8();
        EXPECT_EQ(c.seen, seen) << c.name;
    }
}

}  // namespace
