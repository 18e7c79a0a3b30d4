/*
 * Answers package questions by loading a fresh PackageTable from the device root on every call, so
 * each answer reflects packages.ini as it is then. GetPackageIdByAppId and GetPackageInfoN set
 * E_OBJ_NOT_FOUND as the last result and return an empty id or null when nothing matches.
 */
#include <Tizen/App/Package/PackageManager.h>

#include "PackageTable.h"

#include <Sim/Device.h>

#include <cstdio>

namespace Tizen { namespace App { namespace Package {

using Tizen::Base::DateTime;
using Tizen::Base::String;

namespace {

// "2026-01-12T09:30:00Z" -> dt; false (dt untouched) when malformed.
bool ParseInstallTime(const std::string& text, DateTime& dt) {
    // consumed stays 0 unless %n is reached, so text that stops short or carries trailing
    // characters fails the length check; a 20-character time consumes all 20.
    int y, mo, d, h, mi, s, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return false;
    DateTime parsed;
    // Fields that sscanf accepts but DateTime rejects, such as month 13, leave dt unchanged.
    if (parsed.SetValue(y, mo, d, h, mi, s) != E_SUCCESS) return false;
    dt.SetValue(parsed);
    return true;
}

}  // namespace

PackageManager* PackageManager::GetInstance() {
    // Created on the first call and never deleted.
    static PackageManager* instance = new PackageManager();
    return instance;
}

bool PackageManager::IsPackageInstalled(const PackageId& packageId) const {
    Sim::PackageTable table;
    table.Load(Sim::Device::Root());
    // An empty id is refused first, because FindPackage("") would match an entry that has no
    // package_id line.
    return !packageId.IsEmpty() && table.FindPackage(packageId.ToUtf8()) != nullptr;
}

PackageId PackageManager::GetPackageIdByAppId(const AppId& appId) {
    Sim::PackageTable table;
    table.Load(Sim::Device::Root());
    const Sim::PackageEntry* entry = table.FindApp(appId.ToUtf8());
    // An app section without package_id counts as not found.
    if (entry == nullptr || entry->packageId.empty()) {
        SetLastResult(E_OBJ_NOT_FOUND);
        return PackageId();
    }
    SetLastResult(E_SUCCESS);
    return PackageId(entry->packageId.c_str());
}

PackageInfo* PackageManager::GetPackageInfoN(const PackageId& packageId) const {
    Sim::PackageTable table;
    table.Load(Sim::Device::Root());
    const Sim::PackageEntry* entry = packageId.IsEmpty() ? nullptr : table.FindPackage(packageId.ToUtf8());
    if (entry == nullptr) {
        SetLastResult(E_OBJ_NOT_FOUND);
        return nullptr;
    }
    // The minimum DateTime stands when install_time is missing or malformed, since the parse
    // result is ignored.
    DateTime installed = DateTime::GetMinValue();
    ParseInstallTime(entry->installTime, installed);
    SetLastResult(E_SUCCESS);
    // A missing version is reported as 1.0.0.
    return new PackageInfo(packageId, String(entry->version.empty() ? "1.0.0" : entry->version.c_str()), installed);
}

}}}  // namespace Tizen::App::Package
