#include "TestDevice.h"

#include "DeviceTool.h"

#include <Sim/Device.h>
#include <Sim/LockWait.h>
#include <Sim/TestClock.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace VarnekTest {

namespace {

// Whether process pid was started for the device at root (its launch environment names it).
bool RunsFor(pid_t pid, const std::string& root) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::string environment(256 * 1024, '\0');
    in.read(&environment[0], static_cast<std::streamsize>(environment.size()));
    environment.resize(static_cast<std::size_t>(in.gcount()));
    const std::string entry = "VARNEK_DEVICE=" + root;
    for (std::size_t at = 0; at < environment.size();) {
        const std::size_t end = std::min(environment.find('\0', at), environment.size());
        if (environment.compare(at, end - at, entry) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Whether pid is gone or a zombie (it writes nothing more).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && text.size() > close + 2 && text[close + 2] == 'Z';
}

// Ends the programs of the device at root that still run (one still finishing its end, say):
// one that wrote on after the device's removal would bring its folders back.
void EndProgramsOf(const std::string& root) {
    std::vector<pid_t> running;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid != ::getpid() && RunsFor(pid, root) && ::kill(pid, SIGKILL) == 0) running.push_back(pid);
    }
    // A killed process goes at once; the limit only bounds a failure.
    for (int waited = 0; waited < 10000; ++waited) {
        if (std::all_of(running.begin(), running.end(), Ended)) return;
        ::usleep(1000);
    }
}

}  // namespace

TestDevice::TestDevice() : __previousRoot(Sim::Device::Root()) {
    std::string base = std::filesystem::temp_directory_path().string() + "/varnek-device-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        ADD_FAILURE() << "cannot make a temporary folder for the device";
        return;
    }
    // The folder's one spelling (a temporary folder reached through a link, say), as the
    // device's programs name it.
    __root = Sim::Device::Resolved(name.data());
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
        EndProgramsOf(__root);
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
