#pragma once
// Argument helpers shared by the UI commands.
#include <cerrno>
#include <cstdlib>
#include <string>

namespace VarnekDevice {

// A whole decimal int (no trailing characters); false otherwise.
inline bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace VarnekDevice
