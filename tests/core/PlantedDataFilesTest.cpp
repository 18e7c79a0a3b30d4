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

using Tizen::Base::String;

namespace {

using VarnekTest::ExpectPlantedFilesRefused;
using VarnekTest::PlantedReadCase;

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
    const PlantedReadCase cases[] = {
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
    for (const PlantedReadCase& c : cases)
        ASSERT_NO_FATAL_FAILURE(ExpectPlantedFilesRefused(c, device.Path("outside/good")));
}

}  // namespace
