#pragma once
// What every command shares: the device root, and the one way to print results
// (JSON on stdout) and errors (text on stderr).
#include <nlohmann/json.hpp>
#include <string>

namespace VarnekDevice {

class ToolContext {
public:
    explicit ToolContext(std::string deviceRoot);

    // Absolute, without a trailing '/'; empty when neither --device nor $VARNEK_DEVICE is given.
    const std::string& DeviceRoot() const { return __deviceRoot; }

    // Prints the result document (indented, newline-terminated) on stdout.
    void PrintJson(const nlohmann::ordered_json& document) const;
    // Prints "varnek-device: <message>" on stderr and returns exitCode.
    int Fail(int exitCode, const std::string& message) const;

    // Whether the root holds a device (device.ini present).
    bool HasDevice() const;

private:
    std::string __deviceRoot;
};

}  // namespace VarnekDevice
