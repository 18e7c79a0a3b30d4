#pragma once
// A fresh simulated device in a temporary folder, set as the device root for
// as long as the object lives; removed again (and the previous root restored)
// on destruction. Use it as a member of a fixture, or through DeviceTest.
// Its test clock is on (Sim/TestClock.h): network time-outs fall due only when
// the test advances it. A road of the test's process begins with it (Sim/LockWait.h). The UI of its programs is driven by the test's own program (which
// made the device) and by the device tool (Sim::Device::UiDriverClients).
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VarnekTest {

class TestDevice {
public:
    TestDevice();
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    const std::string& Root() const { return __root; }
    // Root() + "/" + relative.
    std::string Path(const std::string& relative) const;
    std::string DataPath() const;  // <root>/opt/apps/<pkg>/data/
    // Files of the data folder (DataPath() + name), bytes as they are.
    std::string WriteDataFile(const std::string& name, const std::string& content) const;  // the full path
    std::string ReadDataFile(const std::string& name) const;                               // "" when missing
    bool DataFileExists(const std::string& name) const;
    // Whether a reply file of that name is there: in the reply folder of any instance of either
    // program ("Replies/<instance>/", CVKReplyFolder) or in the data folder itself.
    bool ReplyFileExists(const std::string& name) const;
    // The reply folders of the programs' instances ("Replies/<instance>/"), full paths, sorted.
    std::vector<std::string> ReplyFolders() const;

private:
    std::string __root;
    std::string __previousRoot;
};

// A test fixture with a fresh device per test.
class DeviceTest : public ::testing::Test {
protected:
    TestDevice device;
};

}  // namespace VarnekTest
