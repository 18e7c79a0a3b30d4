#pragma once
// Runs the device tool (varnek-device) on a device, as scripts and people do.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace VarnekTest {

inline std::string DeviceToolPath() { return VARNEK_BINARY_DIR "/tools/device/varnek-device"; }

// Runs "<program> --device <root> <args>" (args are shell words; program the device tool, or
// another file of it); returns the exit code (-1 when it did not exit normally) and the standard
// output in pOut.
inline int RunToolProgram(const std::string& program, const std::string& root, const std::string& args,
                          std::string* pOut = nullptr) {
    const std::string cmd = "'" + program + "' --device '" + root + "' " + args;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    const int status = ::pclose(p);
    if (pOut) *pOut = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs "varnek-device --device <root> <args>" (args are shell words); returns the exit code
// (-1 when it did not exit normally) and the standard output in pOut.
inline int RunDeviceTool(const std::string& root, const std::string& args, std::string* pOut = nullptr) {
    return RunToolProgram(DeviceToolPath(), root, args, pOut);
}

}  // namespace VarnekTest
