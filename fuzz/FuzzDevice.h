#pragma once
// The simulated device a fuzz target works in: one fresh device folder per process
// (under $TMPDIR), set as the device root on first use and removed when the process
// ends. Targets write the input where the program would find it and call the reader.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz {

class FuzzDevice {
public:
    // The device root (created on the first call).
    static const std::string& Root();
    // Root() + "/opt/apps/<package id>/data/".
    static std::string DataPath();
    // Replaces the file at path with the bytes; false when it cannot be written.
    static bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size);
    // Stops the target with a message when a property does not hold (libFuzzer reports
    // it as a crash and keeps the input).
    [[noreturn]] static void Fail(const char* what);

    FuzzDevice() = delete;
};

}  // namespace Fuzz
