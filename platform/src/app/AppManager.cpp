/*
 * Answers app-management queries against the simulated device. FindAppControlN looks the app and
 * operation up in a package table read from the device root. GetRunningAppListN builds its list
 * from the socket files in the run directory. IsRunning hands the question to Sim::IsAppRunning.
 * FindAppControlN first takes any injected failure, so a test can make it fail before any table is
 * read.
 */
#include <Tizen/App/AppManager.h>

#include "AppLauncher.h"
#include "PackageTable.h"
#include "Wire.h"

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/Launcher.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Tizen { namespace App {

using Tizen::Base::String;
using namespace Tizen::Base::Collection;

// The instance is made on the first call and is not deleted here, so it is still there during
// static destruction.
AppManager* AppManager::GetInstance() {
    static AppManager* instance = new AppManager();
    return instance;
}

AppControl* AppManager::FindAppControlN(const AppId& appId, const String& operationId) {
    const result injected = Sim::TakeInjectedFailure("AppManager::FindAppControlN");
    if (injected != E_SUCCESS) {
        SetLastResult(injected);
        return nullptr;
    }
    // The table is loaded again on each call, so a package installed since the last call is found.
    Sim::PackageTable table;
    table.Load(Sim::Device::Root());
    const Sim::PackageEntry* entry = table.FindApp(appId.ToUtf8());
    // A missing app and an app that does not declare the operation give the same answer: null with
    // E_OBJ_NOT_FOUND.
    if (entry == nullptr || !entry->Declares(operationId.ToUtf8())) {
        SetLastResult(E_OBJ_NOT_FOUND);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return new AppControl(appId, operationId);
}

IList* AppManager::GetRunningAppListN() const {
    std::vector<std::string> running;
    const std::string root = Sim::Device::Root();
    // With no device root the list comes back empty and the call still succeeds.
    if (!root.empty()) {
        if (DIR* dir = ::opendir(Sim::Wire::RunDir(root).c_str())) {
            const std::string suffix = ".sock";
            while (dirent* e = ::readdir(dir)) {
                const std::string name = e->d_name;
                // For example, "com.x.sock" gives "com.x". A name with no ".sock" ending, or one
                // that is only ".sock", is skipped, and so are "." and "..".
                if (name.size() <= suffix.size() ||
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
                const std::string appId = name.substr(0, name.size() - suffix.size());
                if (Sim::IsAppRunning(appId)) running.push_back(appId);  // skips sockets left by crashed apps
            }
            ::closedir(dir);
        }
    }
    // Sorting makes the list's order independent of readdir's order.
    std::sort(running.begin(), running.end());
    // The list deletes its Strings through SingleObjectDeleter, and the unique_ptr frees the list
    // if an Add throws; the caller owns it once it is released.
    std::unique_ptr<ArrayList> list(new ArrayList(SingleObjectDeleter));
    list->Construct();
    for (const std::string& id : running) list->Add(new String(id.c_str()));
    SetLastResult(E_SUCCESS);
    return list.release();
}

bool AppManager::IsRunning(const AppId& appId) const { return Sim::IsAppRunning(appId.ToUtf8()); }

}}  // namespace Tizen::App
