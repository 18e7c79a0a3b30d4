/*
 * Holds a package's id, version and installation time, setting its own DateTime from the time it
 * is given.
 */
#include <Tizen/App/Package/PackageInfo.h>

namespace Tizen { namespace App { namespace Package {

PackageInfo::PackageInfo(const PackageId& packageId, const Tizen::Base::String& version,
                         const Tizen::Base::DateTime& installationTime)
    : __id(packageId), __version(version) {
    __installationTime.SetValue(installationTime);
}

}}}  // namespace Tizen::App::Package
