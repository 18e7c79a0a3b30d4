#pragma once
// The files under a folder (the package's data folder) whose bytes hold any of the given
// texts (a user id, a login id): what the device still says about a user.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace VarnekTest {

// Paths relative to folder, sorted; texts that are empty are not looked for.
inline std::vector<std::string> FilesNaming(const std::string& folder, const std::vector<std::string>& texts) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string content = bytes.str();
        for (const std::string& text : texts) {
            if (!text.empty() && content.find(text) != std::string::npos) {
                found.push_back(std::filesystem::relative(it->path(), folder).string());
                break;
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace VarnekTest
