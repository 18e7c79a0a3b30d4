/*
 * Parses packages.ini into PackageEntry records: each bracketed line starts an entry whose app id
 * is the text between the brackets, and the key=value lines after it fill that entry. Load clears
 * and rebuilds the table each time, so pointers returned by FindApp and FindPackage point into the
 * vector and are valid only until the next Load.
 */
#include "PackageTable.h"

#include <Sim/PlainFile.h>
#include <Tizen/Base/Log.h>

#include <cerrno>
#include <sstream>

namespace Sim {

namespace {

// Strips trailing CR and LF so files with CRLF endings parse the same.
std::string TrimLineEnd(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

// Empty pieces are skipped: "a;;b;" gives a and b, and an empty string gives no operations.
std::vector<std::string> SplitOperations(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

bool PackageEntry::Declares(const std::string& operation) const {
    // An empty operation matches every entry, even one with no operations line.
    if (operation.empty()) return true;
    for (const std::string& op : operations)
        if (op == operation) return true;
    return false;
}

bool PackageTable::ReadText(const std::string& root, std::string& text) {
    return PlainFile::ReadFile(root + "/packages.ini", kMaxFileBytes, text);
}

bool PackageTable::Load(const std::string& root) {
    __entries.clear();
    // An empty root yields an empty table and counts as success.
    if (root.empty()) return true;
    std::string text;
    // Only a missing file is success; any other read error returns false with the table left
    // empty.
    if (!ReadText(root, text)) return errno == ENOENT;
    std::istringstream in(text);
    std::string line;
    PackageEntry* current = nullptr;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = TrimLineEnd(line);
        // A header needs brackets at both ends; "[]" makes an entry with an empty app id.
        if (!line.empty() && line[0] == '[' && line.back() == ']') {
            __entries.push_back(PackageEntry{});
            current = &__entries.back();
            current->appId = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t eq = line.find('=');
        // Lines before any header, or without '=', are logged unless blank and then skipped.
        if (current == nullptr || eq == std::string::npos) {
            if (!line.empty()) AppLogException("PackageTable: line %d of packages.ini cannot be read", number);
            continue;
        }
        // Only the first '=' splits, so a value may contain '='; unknown keys are ignored and a
        // repeated key overwrites the earlier value.
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "package_id")
            current->packageId = value;
        else if (key == "executable")
            current->executable = value;
        else if (key == "version")
            current->version = value;
        else if (key == "install_time")
            current->installTime = value;
        else if (key == "operations")
            current->operations = SplitOperations(value);
    }
    return true;
}

// Linear search in file order; the first entry with a matching app id wins.
const PackageEntry* PackageTable::FindApp(const std::string& appId) const {
    for (const PackageEntry& e : __entries)
        if (e.appId == appId) return &e;
    return nullptr;
}

const PackageEntry* PackageTable::FindPackage(const std::string& packageId) const {
    for (const PackageEntry& e : __entries)
        if (e.packageId == packageId) return &e;
    return nullptr;
}

}  // namespace Sim
