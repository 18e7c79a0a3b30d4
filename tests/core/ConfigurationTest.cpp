#include "CVKConfiguration.h"

#include "StringPrinter.h"
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using Tizen::Base::String;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ConfigurationTest : public VarnekTest::DeviceTest {
protected:
    void SetUp() override { ASSERT_EQ(E_SUCCESS, CVKConfiguration::CreateInstance()); }
    void TearDown() override { CVKConfiguration::Destroy(); }

    void Ship(const std::string& jx5) {
        std::ofstream(device.Path("opt/apps/q7rm21vx9k/res/JXConfig.ini"))
            << "[JXConfigSection]\nJX0= \nJX1= \nJX2= \nJX3= \nJX4= \nJX5=" << jx5 << "\nJX6= \n";
    }
    CVKConfiguration& Config() { return *CVKConfiguration::GetInstance(); }

    // A new start of the program with the given shipped switch and no working copy.
    void FreshStart(const std::string& jx5) {
        CVKConfiguration::Destroy();
        ASSERT_EQ(E_SUCCESS, CVKConfiguration::CreateInstance());
        std::remove(device.Path("opt/apps/q7rm21vx9k/data/JXConfig.ini").c_str());
        Ship(jx5);
        Config().Initialize();
    }
};

TEST_F(ConfigurationTest, FirstStartCopiesTheShippedFileAndLaterStartsKeepIt) {
    Ship(" ");
    Config().Initialize();
    EXPECT_FALSE(CVKConfiguration::IsLogOn());
    String value(L"untouched");
    ASSERT_EQ(E_SUCCESS, Config().GetFromRegistry(CJX_CONFIG_PARAM_DEBUG_LOG, value));
    EXPECT_TRUE(value.IsEmpty());  // the blank default reads as empty

    String saved(L"kept");
    ASSERT_EQ(E_SUCCESS, Config().SaveToRegistry(CJX_CONFIG_PARAM_1, saved));
    Ship("YES");  // a changed shipped file is never copied again
    CVKConfiguration::Destroy();
    ASSERT_EQ(E_SUCCESS, CVKConfiguration::CreateInstance());
    Config().Initialize();
    EXPECT_FALSE(CVKConfiguration::IsLogOn());
    ASSERT_EQ(E_SUCCESS, Config().GetFromRegistry(CJX_CONFIG_PARAM_1, value));
    EXPECT_EQ(String(L"kept"), value);
}

TEST_F(ConfigurationTest, DebugLogSwitchAndContents) {
    for (const char* on : {"yes", " Yes ", "YES"}) {
        FreshStart(on);
        EXPECT_TRUE(CVKConfiguration::IsLogOn()) << on;
    }
    CVKConfiguration::printfLog("first %d;", 1);
    CVKConfiguration::printfLog("second %s", "two");
    EXPECT_EQ("first 1;second two", ReadAll(device.Path("opt/apps/q7rm21vx9k/data/DebugLog.txt")));

    // Turning the log on again starts an empty file.
    FreshStart("YES");
    EXPECT_EQ("", ReadAll(device.Path("opt/apps/q7rm21vx9k/data/DebugLog.txt")));

    for (const char* off : {"NO", " "}) {
        FreshStart(off);
        EXPECT_FALSE(CVKConfiguration::IsLogOn()) << off;
    }
}

TEST_F(ConfigurationTest, EmptyValueIsStoredAsOneBlank) {
    Ship(" ");
    Config().Initialize();
    String empty;
    ASSERT_EQ(E_SUCCESS, Config().SaveToRegistry(CJX_CONFIG_PARAM_6, empty));
    EXPECT_NE(std::string::npos, ReadAll(device.Path("opt/apps/q7rm21vx9k/data/JXConfig.ini")).find("JX6= \n"));
    String value(L"x");
    ASSERT_EQ(E_SUCCESS, Config().GetFromRegistry(CJX_CONFIG_PARAM_6, value));
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(ConfigurationTest, MissingShippedFileLeavesAnEmptyWorkingCopy) {
    Config().Initialize();
    String value(L"untouched");
    EXPECT_EQ(E_FAILURE, Config().GetFromRegistry(CJX_CONFIG_PARAM_DEBUG_LOG, value));
    EXPECT_EQ(String(L"untouched"), value);
    EXPECT_FALSE(CVKConfiguration::IsLogOn());
}

TEST(ConfigurationLifetime, GetInstanceBeforeCreateAndDoubleDestroy) {
    EXPECT_EQ(nullptr, CVKConfiguration::GetInstance());
    CVKConfiguration::Destroy();
    CVKConfiguration::Destroy();
    EXPECT_EQ(nullptr, CVKConfiguration::GetInstance());
}

}  // namespace
