/*
 * Implements the application object. It reports paths and identity from the simulated device,
 * reads the version from the package table, and routes termination and user events through the
 * main event loop. The first App constructed becomes the instance until it is destroyed; otherwise
 * GetInstance returns a process-wide default. The lifecycle callbacks accept by default and do
 * nothing.
 */
#include <Tizen/App/App.h>

#include <Tizen/App/AppResource.h>
#include <Tizen/Base/Collection/IList.h>

#include <Sim/Device.h>
#include <Sim/EventLoop.h>

#include "PackageTable.h"

#include <sstream>

namespace Tizen { namespace App {

using Tizen::Base::String;

App* App::__pInstance = nullptr;

namespace {

constexpr const char* kDefaultVersion = "1.0.0";

// Strips trailing CR, spaces and tabs, so CRLF files and padded lines compare like plain ones.
std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The value of key in [section] of an INI text; false when absent.
bool FindIniValue(std::istream& in, const std::string& section, const std::string& key, std::string& value) {
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = TrimRight(line);
        // Any header line switches sections, and keys are matched only inside the named one.
        if (!line.empty() && line[0] == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        if (!inSection) continue;
        std::size_t eq = line.find('=');
        // The key must end exactly at '=': for key 'version', 'version=2' matches, but
        // 'version2=3' and 'version =2' do not.
        if (eq != std::string::npos && line.compare(0, eq, key) == 0 && eq == key.size()) {
            value = line.substr(eq + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

App::App() {
    // Only the first live App registers; one constructed while another exists is never returned by
    // GetInstance.
    if (__pInstance == nullptr) __pInstance = this;
}

App::App(ProcessDefault) {}

App::~App() {
    if (__pInstance == this) __pInstance = nullptr;
}

App* App::GetInstance() {
    if (__pInstance != nullptr) return __pInstance;
    // The ProcessDefault constructor does not register, so this fallback never becomes
    // __pInstance.
    static App processDefault{ProcessDefault{}};
    return &processDefault;
}

String App::GetAppDataPath() const { return String(Sim::Device::DataPath().c_str()); }
String App::GetAppRootPath() const { return String(Sim::Device::AppRootPath().c_str()); }
String App::GetAppResourcePath() const { return String(Sim::Device::ResPath().c_str()); }

AppId App::GetAppId() const { return String(Sim::Device::CurrentAppId().c_str()); }

String App::GetAppName() const {
    const std::string id = Sim::Device::CurrentAppId();
    const std::string prefix = std::string(Sim::kPackageId) + ".";
    // With package id P, 'P.main' gives 'main'; an id outside the package such as 'a.b.c' gives
    // 'b.c', the text after its first dot; an id without a dot is returned whole.
    if (id.compare(0, prefix.size(), prefix) == 0) return String(id.substr(prefix.size()).c_str());
    std::size_t dot = id.find('.');
    return String(dot == std::string::npos ? id.c_str() : id.substr(dot + 1).c_str());
}

String App::GetAppVersion() const {
    const std::string root = Sim::Device::Root();
    const std::string id = Sim::Device::CurrentAppId();
    if (!root.empty() && !id.empty()) {
        std::string text;
        std::string value;
        std::istringstream in;
        if (Sim::PackageTable::ReadText(root, text)) in.str(text);
        // The value must be non-empty after trimming; when it is empty, or the table cannot be
        // read, or the app's section or key is absent, the version is '1.0.0'.
        if (!text.empty() && FindIniValue(in, id, "version", value) && !TrimRight(value).empty()) {
            return String(TrimRight(value).c_str());
        }
    }
    return String(kDefaultVersion);
}

AppResource* App::GetAppResource() const { return AppResource::GetInstance(); }

result App::Terminate() {
    __terminateRequested = true;
    // The loop stops after the current handler; before the loop runs, it is not started.
    if (Sim::EventLoop::Main().IsRunning()) Sim::EventLoop::Main().Quit();
    return E_SUCCESS;
}

result App::SendUserEvent(RequestId requestId, const Tizen::Base::Collection::IList* pArgs) {
    // The list passes to the posted event: it is deleted if the app has gone, otherwise handed to
    // OnUserEventReceivedN.
    auto* args = const_cast<Tizen::Base::Collection::IList*>(pArgs);
    Sim::EventLoop::Main().Post([this, requestId, args] {
        if (__pInstance != this) {  // the app has gone: the event is dropped
            delete args;
            return;
        }
        OnUserEventReceivedN(requestId, args);
    });
    return E_SUCCESS;
}

// The default takes ownership of the list and deletes it; an override receives that ownership too.
void App::OnUserEventReceivedN(RequestId /*requestId*/, Tizen::Base::Collection::IList* pArgs) { delete pArgs; }

bool App::OnAppInitializing(AppRegistry& /*appRegistry*/) { return true; }
bool App::OnAppInitialized() { return true; }
bool App::OnAppWillTerminate() { return true; }
bool App::OnAppTerminating(AppRegistry& /*appRegistry*/, bool /*urgentTermination*/) { return true; }
void App::OnLowMemory() {}
void App::OnBatteryLevelChanged(Tizen::System::BatteryLevel /*batteryLevel*/) {}

}}  // namespace Tizen::App
