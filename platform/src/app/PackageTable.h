#pragma once
// The installed apps of a device, read from <root>/packages.ini:
//
//   [app id]
//   package_id=...
//   executable=/abs/path
//   version=1.0.0
//   install_time=2026-01-12T09:30:00Z
//   operations=op1;op2
//
// The file is small and written atomically by the device tool, so readers load it
// whole each time they need it and never see it half-written.
#include <cstddef>
#include <string>
#include <vector>

namespace Sim {

struct PackageEntry {
    std::string appId;
    std::string packageId;
    std::string executable;
    std::string version;
    std::string installTime;
    std::vector<std::string> operations;

    // An empty operation is a plain launch, which every installed app accepts.
    bool Declares(const std::string& operation) const;
};

class PackageTable {
public:
    // Loads root/packages.ini; a missing file is an empty table. False when unreadable.
    bool Load(const std::string& root);
    // The text of root/packages.ini, read as every file the platform reads (Sim::PlainFile: a
    // link or a FIFO at its name is not followed or waited on), at most kMaxFileBytes. False
    // with errno set (ENOENT: no file).
    static bool ReadText(const std::string& root, std::string& text);
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    const PackageEntry* FindApp(const std::string& appId) const;
    // The first app of the package, in file order.
    const PackageEntry* FindPackage(const std::string& packageId) const;
    const std::vector<PackageEntry>& Entries() const { return __entries; }

private:
    std::vector<PackageEntry> __entries;
};

}  // namespace Sim
