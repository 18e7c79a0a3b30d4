/*
 * Implements the keypad subcommand. Run checks the argument count and the action word, then
 * forwards the field name and the action unchanged to the running program through UiClient, which
 * supplies the exit status and output.
 */
#include "KeypadCommand.h"

#include "ToolContext.h"
#include "UiClient.h"

namespace VarnekDevice {

const char* KeypadCommand::Summary() const { return "act on the on-screen keypad of a running program"; }

const char* KeypadCommand::Help() const {
    return "usage: varnek-device [--device DIR] keypad APPID NAME action|show|hide\n"
           "\n"
           "action: presses the keypad's action key of field NAME (its keypad must be open);\n"
           "show: opens the keypad of field NAME; hide: the user closes the open keypad.\n"
           "An empty NAME ('') means the field whose keypad is open.\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int KeypadCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 3) return context.Fail(kExitUsage, "keypad: give the app id, the field name and an action");
    // Only these three literal words pass. The field name is not checked and goes through as
    // given, even an empty string, which Help says selects the field whose keypad is open.
    if (args[2] != "action" && args[2] != "show" && args[2] != "hide")
        return context.Fail(kExitUsage, "keypad: the action is action, show or hide");
    return UiClient(context, args[0]).Run("keypad", {{"cmd", "keypad"}, {"name", args[1]}, {"action", args[2]}});
}

}  // namespace VarnekDevice
