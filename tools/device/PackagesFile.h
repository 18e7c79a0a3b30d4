#pragma once
// packages.ini of a device: one section per installed app id, in file order.
//
//   [q7rm21vx9k.Varnek]
//   package_id=q7rm21vx9k
//   executable=/abs/path/to/Varnek
//   version=1.0.0
//   install_time=2026-01-12T09:30:00Z
//   operations=http://tizen.org/appcontrol/operation/main;http://tizen.org/appcontrol/operation/view
//
// Sections of other apps (test fakes) are kept as they are when one app is replaced.
#include <string>
#include <utility>
#include <vector>

namespace VarnekDevice {

class PackagesFile {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // A missing file reads as empty. False when the file exists but cannot be read.
    bool Load(const std::string& path);
    // Replaces (or appends) the section of appId.
    void SetApp(const std::string& appId, const Entries& entries);
    // Writes the whole file in one step (Sim::AtomicFile), so readers never see half a
    // file. False on failure, with its text in error.
    bool Save(const std::string& path, std::string& error) const;

private:
    std::vector<std::pair<std::string, Entries>> __sections;
};

}  // namespace VarnekDevice
