/*
 * Reads, edits and writes packages.ini as an ordered list of sections, each an ordered list of
 * key=value pairs. Load parses the file, SetApp replaces or appends one section, and Save writes
 * all sections back in order.
 */
#include "PackagesFile.h"

#include <Sim/AtomicFile.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace VarnekDevice {

bool PackagesFile::Load(const std::string& path) {
    __sections.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Strips a trailing CR so files with CRLF line endings parse the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // E.g. "[a.B]" opens section "a.B", and "[]" opens a section with an empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            __sections.emplace_back(line.substr(1, line.size() - 2), Entries());
            continue;
        }
        const std::size_t eq = line.find('=');
        // Lines without '=' and pairs before the first section are skipped, so Save does not write
        // them back.
        if (eq == std::string::npos || __sections.empty()) continue;
        // Splits at the first '=', so a value may itself contain '='.
        __sections.back().second.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    // Reaching end of file sets failbit, not badbit, so only a real read error returns false.
    return !in.bad();
}

void PackagesFile::SetApp(const std::string& appId, const Entries& entries) {
    for (auto& section : __sections) {
        // Replacing in place keeps the section's position in the file.
        if (section.first == appId) {
            section.second = entries;
            return;
        }
    }
    __sections.emplace_back(appId, entries);
}

bool PackagesFile::Save(const std::string& path, std::string& error) const {
    std::ostringstream text;
    for (const auto& section : __sections) {
        text << '[' << section.first << "]\n";
        for (const auto& entry : section.second) text << entry.first << '=' << entry.second << '\n';
    }
    return Sim::AtomicFile::Write(path, text.str(), 0644, &error) == E_SUCCESS;
}

}  // namespace VarnekDevice
