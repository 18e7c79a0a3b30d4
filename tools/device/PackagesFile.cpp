#include "PackagesFile.h"

#include <cstdio>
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            __sections.emplace_back(line.substr(1, line.size() - 2), Entries());
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || __sections.empty()) continue;
        __sections.back().second.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return !in.bad();
}

void PackagesFile::SetApp(const std::string& appId, const Entries& entries) {
    for (auto& section : __sections) {
        if (section.first == appId) {
            section.second = entries;
            return;
        }
    }
    __sections.emplace_back(appId, entries);
}

bool PackagesFile::Save(const std::string& path) const {
    std::ostringstream text;
    for (const auto& section : __sections) {
        text << '[' << section.first << "]\n";
        for (const auto& entry : section.second) text << entry.first << '=' << entry.second << '\n';
    }
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text.str();
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (!ec) return true;
    std::filesystem::remove(tmp, ec);
    return false;
}

}  // namespace VarnekDevice
