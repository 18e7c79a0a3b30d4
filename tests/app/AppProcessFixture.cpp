/*
 * Sets up app-launch tests on the simulated device and lets them watch the launched processes.
 * SetUp resets the main event loop, makes kCaller the current app and writes packages.ini. That
 * file maps the caller to this test binary and the provider ids to the two test app executables.
 * Tests start providers with Start, then wait on the event loop for replies gathered by
 * ResponseRecorder or for lines the providers append to per-app .events files. TearDown kills
 * logged pids still running a test app binary, then resets the loop and the current app id.
 */
#include "AppProcessFixture.h"

#include "LaunchEnvironment.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace AppTest {

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

const std::string kTestApp = std::string(VARNEK_BINARY_DIR) + "/tools/testapps/varnek-testapp";
const std::string kTestAppNoHooks = kTestApp + "-nohooks";

std::string SelfExecutable() {
    char buf[4096];
    // readlink does not NUL-terminate, so the string is built from the returned length; on failure
    // the result is empty.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

const std::string& TestApp() { return kTestApp; }

bool ProcessRuns(int pid, const std::string& path) {
    struct stat exe {};
    struct stat file {};
    // Matches device and inode rather than paths, so a pid reused by another program fails the
    // check; if either stat fails, for example because the process has exited, the result is
    // false.
    return ::stat(("/proc/" + std::to_string(pid) + "/exe").c_str(), &exe) == 0 && ::stat(path.c_str(), &file) == 0 &&
           exe.st_dev == file.st_dev && exe.st_ino == file.st_ino;
}

std::vector<std::string> LaunchEnvironmentWith(const std::string& root, const std::string& appId,
                                               const std::string& entry) {
    std::vector<std::string> env = Sim::LaunchEnvironment::For(root, appId, Sim::LaunchEnvironment::Launch());
    if (entry.empty()) return env;
    // The name keeps its '=', so "FOO=1" matches "FOO=" but not "FOOBAR=". With no '=', npos + 1
    // wraps to 0, the name is empty and the first element is replaced.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (std::string& e : env)
        if (e.compare(0, name.size(), name) == 0) {
            e = entry;
            return env;
        }
    env.push_back(entry);
    return env;
}

void ResponseRecorder::OnAppControlCompleteResponseReceived(const AppId& appId, const String& operationId,
                                                            AppCtrlResult appControlResult, const IMap* pExtraData) {
    // Presence is stored apart from the contents because a null map and an empty map both convert
    // to an empty std::map.
    responses.push_back({appId.ToUtf8(), operationId.ToUtf8(), appControlResult, pExtraData != nullptr,
                         AppProcessTest::ToStd(pExtraData)});
}

void AppProcessTest::SetUp() {
    Sim::EventLoop::Main().Reset();
    Sim::Device::SetCurrentAppId(kCaller);
    std::ofstream out(device.Path("packages.ini"));
    const std::string ops = std::string(OPERATION_MAIN_UTF8) + ";" + OPERATION_VIEW_UTF8;
    out << "[" << kCaller << "]\npackage_id=vtestcaller\nexecutable=" << SelfExecutable() << "\noperations=\n"
        << "[" << kProvider << "]\npackage_id=vtest\nexecutable=" << kTestApp << "\nversion=2.1.0\n"
        << "install_time=2026-01-12T09:30:00Z\noperations=" << ops << "\n"
        << "[" << kOther << "]\npackage_id=vtest\nexecutable=" << kTestApp << "\noperations=" << ops << "\n"
        << "[" << kUiProvider << "]\npackage_id=vtest\nexecutable=" << kTestApp << "\noperations=" << ops << "\n"
        << "[q7rm21vx9k.VarnekService]\npackage_id=q7rm21vx9k\nexecutable=" << kTestApp << "\noperations=" << ops
        << "\n"
        << "[" << kNoHooks << "]\npackage_id=vtest\nexecutable=" << kTestAppNoHooks << "\noperations=" << ops << "\n";
}

void AppProcessTest::TearDown() {
    Sim::StopAppEndpoint();
    // End the providers this case started: the pids they logged, when they still run the test app.
    std::set<int> pids;
    // This list must match the package ids written in SetUp, or their providers are not found.
    for (const char* id : {kProvider, kOther, kUiProvider, "q7rm21vx9k.VarnekService", kNoHooks})
        for (const Event& e : Events(id)) pids.insert(e.pid);
    for (int pid : pids)
        if (ProcessRuns(pid, kTestApp) || ProcessRuns(pid, kTestAppNoHooks)) ::kill(pid, SIGKILL);
    Sim::EventLoop::Main().Reset();
    Sim::Device::SetCurrentAppId("");
}

std::map<std::string, std::string> AppProcessTest::ToStd(const IMap* pMap) {
    std::map<std::string, std::string> out;
    if (pMap == nullptr) return out;
    // The enumerator is owned by the caller and is freed when the scope ends.
    std::unique_ptr<IMapEnumerator> e(pMap->GetMapEnumeratorN());
    while (e->MoveNext() == E_SUCCESS) {
        // Pairs whose key or value is not a String are skipped.
        const String* k = dynamic_cast<const String*>(e->GetKey());
        const String* v = dynamic_cast<const String*>(e->GetValue());
        if (k && v) out[k->ToUtf8()] = v->ToUtf8();
    }
    return out;
}

IMap* AppProcessTest::ToMapN(const std::map<std::string, std::string>& values) {
    // With SingleObjectDeleter the map deletes the Strings added below; the caller owns the map
    // itself.
    HashMap* map = new HashMap(SingleObjectDeleter);
    map->Construct();
    for (const auto& kv : values) map->Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
    return map;
}

result AppProcessTest::Start(const std::string& appId, const std::map<std::string, std::string>& extra,
                             IAppControlResponseListener* pListener, const wchar_t* operation) {
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(String(appId.c_str()), String(operation)));
    // Unknown app ids or operations give null, and the reason is left in the last result.
    if (!control) return GetLastResult();
    std::unique_ptr<IMap> map(ToMapN(extra));
    return control->Start(nullptr, nullptr, map.get(), pListener);
}

bool AppProcessTest::WaitResponses(std::size_t n) {
    // Gives up after 20000 ms and returns false if fewer than n responses arrived.
    return Sim::EventLoop::Main().RunUntil([&] { return recorder.responses.size() >= n; }, 20000);
}

std::vector<Event> AppProcessTest::Events(const std::string& appId) const {
    std::vector<Event> events;
    std::ifstream in(device.Path("opt/apps/vtest/data/" + appId + ".events"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        // Each line is "pid text": "412 started ok" gives pid 412 and text "started ok". A missing
        // file yields no events.
        Event e{0, ""};
        s >> e.pid;
        std::getline(s >> std::ws, e.text);
        events.push_back(e);
    }
    return events;
}

bool AppProcessTest::WaitEvent(const std::string& appId, const std::string& text, std::size_t count) {
    // The events are a file of another process: look again every few milliseconds.
    const std::int64_t deadline = Sim::EventLoop::NowMs() + 20000;
    while (Sim::EventLoop::NowMs() < deadline) {
        std::size_t found = 0;
        for (const Event& e : Events(appId))
            if (e.text.find(text) != std::string::npos) ++found;
        // Counts lines that contain text anywhere, so "start" also matches "restarted".
        if (found >= count) return true;
        // Running the loop instead of sleeping keeps response callbacks flowing while polling.
        Sim::EventLoop::Main().RunFor(10);
    }
    return false;
}

std::vector<std::string> AppProcessTest::Texts(const std::vector<Event>& events) {
    std::vector<std::string> out;
    // Keeps only the first word, so "started ok" becomes "started"; text with no space is kept
    // whole.
    for (const Event& e : events) out.push_back(e.text.substr(0, e.text.find(' ')));
    return out;
}

}  // namespace AppTest
