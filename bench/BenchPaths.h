#pragma once
// Where a benchmark program runs from: the bench programs live in <build>/bench/, so the
// programs they start are found from the build folder.
#include <filesystem>
#include <string>

namespace Bench {

inline std::string SelfExecutable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

inline std::string BuildDir() { return std::filesystem::path(SelfExecutable()).parent_path().parent_path().string(); }

}  // namespace Bench
