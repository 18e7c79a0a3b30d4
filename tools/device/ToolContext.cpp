/*
 * Implements the shared output channels (indented JSON on stdout, prefixed messages on stderr) and
 * the device-root check.
 */
#include "ToolContext.h"

#include <filesystem>
#include <iostream>

namespace VarnekDevice {

ToolContext::ToolContext(std::string deviceRoot) : __deviceRoot(std::move(deviceRoot)) {}

void ToolContext::PrintJson(const nlohmann::ordered_json& document) const {
    // std::endl flushes, so the result is out before the exit code is returned.
    std::cout << document.dump(2) << std::endl;
}

int ToolContext::Fail(int exitCode, const std::string& message) const {
    std::cerr << "varnek-device: " << message << std::endl;
    return exitCode;
}

bool ToolContext::HasDevice() const {
    std::error_code ec;
    // An empty root is false without touching the filesystem. The error_code overload makes an
    // unreadable path give false instead of throwing.
    return !__deviceRoot.empty() && std::filesystem::is_regular_file(__deviceRoot + "/device.ini", ec);
}

}  // namespace VarnekDevice
