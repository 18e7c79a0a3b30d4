// varnek-device: the command-line tool that creates and drives a simulated device.
// Results are JSON on stdout, errors text on stderr; the exit code is 0 on success,
// 1 when the operation failed and 2 for a bad command line.
#include "AccountsCommand.h"
#include "AdvanceClockCommand.h"
#include "AppControlCommand.h"
#include "BridgeCommand.h"
#include "Command.h"
#include "CreateCommand.h"
#include "GetCommand.h"
#include "InstallAppCommand.h"
#include "InstallCommand.h"
#include "KeyCommand.h"
#include "KeypadCommand.h"
#include "ListenCommand.h"
#include "LogCommand.h"
#include "NotificationsCommand.h"
#include "OpenNotificationCommand.h"
#include "RedrawCommand.h"
#include "RotateCommand.h"
#include "DateCommand.h"
#include "ScrollCommand.h"
#include "RunningCommand.h"
#include "ScreenCommand.h"
#include "ServersCommand.h"
#include "SetCommand.h"
#include "SnapshotCommand.h"
#include "TapCommand.h"
#include "ToolContext.h"
#include "TypeCommand.h"
#include "UiStateCommand.h"
#include "WaitIdleCommand.h"

#include <Sim/Device.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace VarnekDevice;

namespace {

// The returned vector owns every command. The order here is the order PrintUsage lists them in,
// and main finds a command by comparing its Name with the first free argument, so names are
// expected to differ.
std::vector<std::unique_ptr<Command>> MakeCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.emplace_back(new CreateCommand());
    commands.emplace_back(new InstallCommand());
    commands.emplace_back(new GetCommand());
    commands.emplace_back(new SetCommand());
    commands.emplace_back(new InstallAppCommand());
    commands.emplace_back(new AppControlCommand());
    commands.emplace_back(new RunningCommand());
    commands.emplace_back(new ServersCommand());
    commands.emplace_back(new ListenCommand());
    commands.emplace_back(new AccountsCommand());
    commands.emplace_back(new NotificationsCommand());
    commands.emplace_back(new OpenNotificationCommand());
    commands.emplace_back(new ScreenCommand());
    commands.emplace_back(new TapCommand());
    commands.emplace_back(new TypeCommand());
    commands.emplace_back(new KeyCommand());
    commands.emplace_back(new KeypadCommand());
    commands.emplace_back(new RotateCommand());
    commands.emplace_back(new DateCommand());
    commands.emplace_back(new ScrollCommand());
    commands.emplace_back(new BridgeCommand());
    commands.emplace_back(new UiStateCommand());
    commands.emplace_back(new RedrawCommand());
    commands.emplace_back(new WaitIdleCommand());
    commands.emplace_back(new AdvanceClockCommand());
    commands.emplace_back(new SnapshotCommand());
    commands.emplace_back(new LogCommand());
    return commands;
}

void PrintUsage(const std::vector<std::unique_ptr<Command>>& commands) {
    std::cout << "usage: varnek-device [--device DIR] COMMAND [ARGS...]\n"
                 "       varnek-device COMMAND --help\n"
                 "\n"
                 "Creates and drives a simulated Varnek device: a folder holding device.ini (facts),\n"
                 "packages.ini (installed apps), the apps' folders, the account store and the sockets\n"
                 "of running programs.\n"
                 "\n"
                 "  --device DIR   the device root (default: $VARNEK_DEVICE)\n"
                 "  --help, -h     this text, or a command's help after the command name\n"
                 "\n"
                 "Commands:\n";
    for (const auto& command : commands) {
        std::string line = "  ";
        line += command->Name();
        // Pads the name column to 21 characters, or to the name plus two spaces when that is
        // longer, so the summaries line up: "  wait-idle" is 11 characters and is padded to 21,
        // while a 20-character line would grow to 22.
        line.resize(std::max<std::size_t>(line.size() + 2, 21), ' ');
        std::cout << line << command->Summary() << "\n";
    }
    std::cout << "\n"
                 "Results are printed as JSON on stdout, errors as text on stderr.\n"
                 "Exit status: 0 success, 1 the operation failed, 2 bad command line.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::unique_ptr<Command>> commands = MakeCommands();
    std::string device;
    bool deviceGiven = false, help = false;
    std::vector<std::string> rest;
    // --device and --help are taken wherever they appear, before or after the command name. Every
    // other argument keeps its order in rest, whose first element is then the command name and the
    // remainder that command's arguments.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--device") {
            if (i + 1 >= argc) {
                std::cerr << "varnek-device: --device needs a folder" << std::endl;
                return kExitUsage;
            }
            device = argv[++i];
            deviceGiven = true;
        } else if (a.compare(0, 9, "--device=") == 0) {
            device = a.substr(9);
            deviceGiven = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else {
            rest.push_back(a);
        }
    }
    // No command at all, or "help [TOPIC]": a known topic prints that command's help, anything
    // else prints the usage. Only a bare call with neither a command nor --help exits with the
    // usage code; "help", "help nonsense" and a lone "--help" exit 0.
    if (rest.empty() || rest[0] == "help") {
        const std::string topic = rest.size() > 1 ? rest[1] : "";
        for (const auto& command : commands) {
            if (topic == command->Name()) {
                std::cout << command->Help();
                return kExitOk;
            }
        }
        PrintUsage(commands);
        return rest.empty() && !help ? kExitUsage : kExitOk;
    }
    Command* command = nullptr;
    // The loop has no break, so the command kept is the last one whose name matches.
    for (const auto& c : commands)
        if (rest[0] == c->Name()) command = c.get();
    if (!command) {
        std::cerr << "varnek-device: unknown command '" << rest[0] << "' (see --help)" << std::endl;
        return kExitUsage;
    }
    // Help for a known command is printed before any device check, so it works with no device set
    // and no VARNEK_DEVICE.
    if (help) {
        std::cout << command->Help();
        return kExitOk;
    }

    // The environment is read only when no --device was given. An unset variable leaves the path
    // empty, which matters only for commands that need a device.
    if (!deviceGiven) {
        const char* env = std::getenv("VARNEK_DEVICE");
        device = env ? env : "";
    }
    // Commands that do not need a device still receive the path in their context, but unresolved,
    // possibly empty, and without a device root being set.
    if (command->NeedsDevice()) {
        if (device.empty()) {
            std::cerr << "varnek-device: no device (give --device DIR or set VARNEK_DEVICE)" << std::endl;
            return kExitUsage;
        }
        // The folder's one spelling, whatever path reached it (a link, "..", a trailing '/', a
        // relative path): the programs this tool starts, and the ones it checks, name their
        // device by it.
        device = Sim::Device::Resolved(device);
        Sim::Device::SetRoot(device);
    }
    ToolContext context(device);
    // Arguments after the command name: for "wait-idle APPID --timeout 100" this is {APPID,
    // --timeout, 100}.
    const std::vector<std::string> args(rest.begin() + 1, rest.end());
    return command->Run(context, args);
}
