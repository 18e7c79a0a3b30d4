#pragma once
// The installed packages of the device (its packages.ini).
#include <Tizen/App/AppTypes.h>
#include <Tizen/App/Package/PackageInfo.h>
#include <Tizen/Base/Object.h>

namespace Tizen { namespace App { namespace Package {

class PackageManager : public Tizen::Base::Object {
public:
    static PackageManager* GetInstance();  // platform-owned

    bool IsPackageInstalled(const PackageId& packageId) const;
    // The package of an installed app; empty with E_OBJ_NOT_FOUND (last result) otherwise.
    static PackageId GetPackageIdByAppId(const AppId& appId);
    // A new PackageInfo; null with E_OBJ_NOT_FOUND (last result) for an unknown package.
    PackageInfo* GetPackageInfoN(const PackageId& packageId) const;

private:
    PackageManager() = default;
};

}}}  // namespace Tizen::App::Package
