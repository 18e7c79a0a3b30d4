#pragma once
// One subcommand of varnek-device. Each command is a small class in its own file;
// main.cpp lists them, parses the global options and dispatches.
#include <string>
#include <vector>

namespace VarnekDevice {

class ToolContext;

// Exit codes shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the operation failed (I/O, no device, ...)
constexpr int kExitUsage = 2;   // bad command line: unknown option or key, invalid value

class Command {
public:
    virtual ~Command() = default;
    virtual const char* Name() const = 0;
    // One line for the command list of --help.
    virtual const char* Summary() const = 0;
    // The full help of the command: synopsis, options, output.
    virtual const char* Help() const = 0;
    // Whether the command works on a device root (--device / $VARNEK_DEVICE).
    virtual bool NeedsDevice() const { return true; }
    // args: what follows the command name, global options removed.
    virtual int Run(ToolContext& context, const std::vector<std::string>& args) = 0;
};

}  // namespace VarnekDevice
