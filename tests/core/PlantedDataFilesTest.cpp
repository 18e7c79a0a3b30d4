// What another process of the device's user may plant at the name of a file the programs read
// themselves (a FIFO, a symbolic link to a good file of the same kind, a file larger than any
// such file): the reader sees nothing of it, at once, and the program goes on as it does without
// the file (a setting's default, no reply, no test property, the configuration's defaults). Each
// read runs in a child process that an alarm ends after 20 seconds, so a reader that waits on a
// FIFO fails its case instead of holding the test.
#include "CVKConfiguration.h"
#include "CVKPackageSetting.h"
#include "UtilTestFixture.h"
#include "PlantedFileProbe.h"

#include <Sim/ReplyLimit.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using Tizen::Base::String;

namespace {

using VarnekTest::InChild;
using VarnekTest::Outcome;
using VarnekTest::WriteFile;

struct ReadCase {
    const char* name;
    std::string path;  // the name read
    std::string good;  // a good file of its kind (what a link points to)
    off_t overBound;   // a size over the bound of its kind (the good bytes, then zeros); 0: no such case
    // Reads the name as the program does: true when it saw nothing of what is planted there.
    std::function<bool()> refused;
};

class PlantedDataFilesTest : public VarnekTest::UtilTest {
protected:
    // A fresh configuration read at a program's start: whether the debug-log switch is on.
    static bool DebugLogSwitchedOn() {
        CVKConfiguration::Destroy();
        if (CVKConfiguration::CreateInstance() != E_SUCCESS) return false;
        CVKConfiguration::GetInstance()->Initialize();
        return CVKConfiguration::IsLogOn();
    }
};

TEST_F(PlantedDataFilesTest, AFifoALinkOrAFileOverTheBoundAtAFileTheProgramsReadIsNeverReadNorWaitedOn) {
    const std::string data = device.DataPath();
    const std::string config = "[JXConfigSection]\nJX0= \nJX1= \nJX2= \nJX3= \nJX4= \nJX5=YES\nJX6= \n";
    CJXUtil* pUtil = util;
    const ReadCase cases[] = {
        {"a package setting (the registry value key)", data + ".registry_value_key", "PLANTED-KEY-TEXT\n",
         (off_t(4) << 10) + 1,
         [] {
             return CVKPackageSetting::GetOrCreate(CVKPackageSetting::REGISTRY_VALUE_KEY, L"DEFAULT-KEY-TEXT") ==
                    String(L"DEFAULT-KEY-TEXT");
         }},
        {"an XML reply (the user's record)", data + "UserInfo.xml", "<user><givenName>Planted</givenName></user>",
         Sim::kMaxReplyBytes + 1,
         [pUtil, data] {
             return pUtil->GetValueofXmlElement((data + "UserInfo.xml").c_str(), L"givenName").IsEmpty();
         }},
        {"a JSON reply (the sign-in's tokens)", data + "Authentication.json",
         "{\"access_token\":\"planted\",\"userauth_token\":\"planted\"}", Sim::kMaxReplyBytes + 1,
         [pUtil] { return pUtil->GetValueofJSONKeyValue(L"Authentication.json", L"access_token").IsEmpty(); }},
        {"a text reply (the registered device)", data + "RegUserDevice.txt", "PLANTEDDEVICE", Sim::kMaxReplyBytes + 1,
         [pUtil] { return pUtil->ReadFile(L"RegUserDevice.txt").IsEmpty(); }},
        {"the test property file", device.Path("opt/usr/media/Others/zud_service.prop"),
         "<prop><group><testid>planted</testid></group></prop>", Sim::kMaxReplyBytes + 1,
         [pUtil] {
             Tizen::Base::Collection::ArrayList values(Tizen::Base::Collection::SingleObjectDeleter);
             values.Construct();
             pUtil->GetValueofXmlElementFor2DepthNode("/opt/usr/media/Others/zud_service.prop", L"testid", values,
                                                      String());
             return values.GetCount() == 0;
         }},
        {"the configuration file", data + "JXConfig.ini", config, 0, [] { return !DebugLogSwitchedOn(); }},
        {"the shipped configuration, copied at the first start", device.Path("opt/apps/q7rm21vx9k/res/JXConfig.ini"),
         config, 0,
         [data] {
             std::remove((data + "JXConfig.ini").c_str());
             return !DebugLogSwitchedOn();
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = device.Path("outside/good");
        WriteFile(good, c.good);
        fs::create_directories(fs::path(c.path).parent_path());

        ASSERT_EQ(0, ::mkfifo(c.path.c_str(), 0600));
        const int fifo = InChild(c.refused);
        EXPECT_EQ(0, fifo) << "a FIFO: " << Outcome(fifo);
        ::unlink(c.path.c_str());

        ASSERT_EQ(0, ::symlink(good.c_str(), c.path.c_str()));
        const int link = InChild(c.refused);
        EXPECT_EQ(0, link) << "a link to a good file: " << Outcome(link);
        ::unlink(c.path.c_str());

        if (c.overBound > 0) {
            WriteFile(c.path, c.good);
            ASSERT_EQ(0, ::truncate(c.path.c_str(), c.overBound));
            const int large = InChild(c.refused);
            EXPECT_EQ(0, large) << "a file of " << c.overBound << " bytes: " << Outcome(large);
            ::unlink(c.path.c_str());
        }

        // The good file at the name itself is read: the cases do read what they should.
        WriteFile(c.path, c.good);
        EXPECT_EQ(1, InChild(c.refused)) << "the good file itself was not read";
        ::unlink(c.path.c_str());
    }
}

}  // namespace
