#include "TestDevice.h"

#include "DeviceTool.h"

#include <Sim/Device.h>
#include <Sim/LockWait.h>
#include <Sim/TestClock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace VarnekTest {

TestDevice::TestDevice() : __previousRoot(Sim::Device::Root()) {
    std::string base = std::filesystem::temp_directory_path().string() + "/varnek-device-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        ADD_FAILURE() << "cannot make a temporary folder for the device";
        return;
    }
    __root = name.data();
    if (!Sim::Device::Create(__root)) ADD_FAILURE() << "cannot create a device at " << __root;
    Sim::Device::SetRoot(__root);
    // The test made the device, so its program drives the UI of the device's programs; so does
    // the device tool, which tests run on it.
    if (!Sim::Device::AddUiDriverClient(DeviceToolPath())) ADD_FAILURE() << "cannot record the device tool";
    // Network time-outs of the test and of the programs it starts wait for the test to move
    // the device's clock (Sim::TestClock::Advance), never for the wall clock.
    if (!Sim::TestClock::Start()) ADD_FAILURE() << "cannot start the test clock of " << __root;
    // What the test does on its device is a road of its own: nothing an earlier test of this
    // process waited for locks is spent of its bound (Sim/LockWait.h).
    Sim::LockWait::BeginRoad();
}

TestDevice::~TestDevice() {
    Sim::Device::SetRoot(__previousRoot);
    if (!__root.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(__root, ec);
    }
}

std::string TestDevice::Path(const std::string& relative) const { return __root + "/" + relative; }

std::string TestDevice::DataPath() const { return __root + "/opt/apps/" + Sim::kPackageId + "/data/"; }

std::string TestDevice::WriteDataFile(const std::string& name, const std::string& content) const {
    const std::string path = DataPath() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return path;
}

std::string TestDevice::ReadDataFile(const std::string& name) const {
    std::ifstream in(DataPath() + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TestDevice::DataFileExists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(DataPath() + name, ec);
}

std::vector<std::string> TestDevice::ReplyFolders() const {
    std::vector<std::string> folders;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(DataPath() + "Replies", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) folders.push_back(it->path().string() + "/");
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

bool TestDevice::ReplyFileExists(const std::string& name) const {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(DataPath() + name, ec))) return true;
    for (const std::string& folder : ReplyFolders()) {
        if (std::filesystem::exists(std::filesystem::symlink_status(folder + name, ec))) return true;
    }
    return false;
}

}  // namespace VarnekTest
