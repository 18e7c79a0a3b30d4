/*
 * Holds what is known of one installed package (its id, version and installation time), fixed by
 * the constructor and read back as copies through the getters.
 */
#pragma once
// What the device knows of one installed package.
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Object.h>

namespace Tizen { namespace App { namespace Package {

class PackageInfo : public Tizen::Base::Object {
public:
    PackageInfo(const PackageId& packageId, const Tizen::Base::String& version,
                const Tizen::Base::DateTime& installationTime);
    // Copying is deleted, so callers hold the object by pointer, as
    // PackageManager::GetPackageInfoN hands out a new one.
    PackageInfo(const PackageInfo&) = delete;
    PackageInfo& operator=(const PackageInfo&) = delete;

    PackageId GetId() const { return __id; }
    Tizen::Base::String GetVersion() const { return __version; }
    Tizen::Base::DateTime GetInstallationTime() const { return __installationTime; }  // UTC

private:
    PackageId __id;
    Tizen::Base::String __version;
    Tizen::Base::DateTime __installationTime;
};

}}}  // namespace Tizen::App::Package
