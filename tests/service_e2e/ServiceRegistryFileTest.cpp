// The registry file under the service's token requests: a request that finds the stored
// state as the checklist has it leaves the file as it was.
#include "ServiceHarness.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace VarnekTest { namespace {

class ServiceRegistryFileTest : public ServiceHarness {
protected:
    struct FileState {
        ino_t inode = 0;
        timespec mtime{};
        std::string text;
    };

    FileState State() const {
        FileState s;
        const std::string path = device.DataPath() + "JXRegistry.ini";
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            s.inode = st.st_ino;
            s.mtime = st.st_mtim;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        s.text = text.str();
        return s;
    }

    // Files of the data folder that start with "JXRegistry.ini.tmp" (a writer's copies).
    int TemporaryCopies() const {
        int count = 0;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(device.DataPath().c_str()), ::closedir);
        while (const dirent* e = dir ? ::readdir(dir.get()) : nullptr)
            if (std::string(e->d_name).rfind("JXRegistry.ini.tmp", 0) == 0) ++count;
        return count;
    }

    void ExpectAnsweredWithTheToken() {
        const ServiceAnswer answer = CallView(Credentials());
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ("0", answer.Get("resultCode"));
        EXPECT_EQ(accessToken, answer.Get("accessToken"));
        EXPECT_TRUE(WaitServiceEnded());
    }
};

// The first request stores the checklist's validation flags; the next one finds them as
// the checklist says and answers with the stored token without replacing the file: the
// same inode, modification time and bytes.
TEST_F(ServiceRegistryFileTest, TokenRequestWithTheStoredStateUnchangedLeavesTheFileAsItWas) {
    SignIn();
    ExpectAnsweredWithTheToken();
    ASSERT_EQ("Y", RegistryValue("UserInfo", "TnCValidation"));
    const FileState before = State();
    ASSERT_NE(0u, before.inode);

    ExpectAnsweredWithTheToken();
    const FileState after = State();
    EXPECT_EQ(before.inode, after.inode) << "the file was replaced";
    EXPECT_EQ(before.mtime.tv_sec, after.mtime.tv_sec);
    EXPECT_EQ(before.mtime.tv_nsec, after.mtime.tv_nsec);
    EXPECT_EQ(before.text, after.text);
    EXPECT_EQ(0, TemporaryCopies());
}

}}  // namespace VarnekTest
