/*
 * Implements the screen subcommand. Run checks for exactly one argument, the app id, and sends a
 * request with cmd "screen" to the running program through UiClient, which supplies the exit
 * status and output.
 */
#include "ScreenCommand.h"

#include "ToolContext.h"
#include "UiClient.h"

namespace VarnekDevice {

const char* ScreenCommand::Summary() const { return "print a running program's current screen as JSON"; }

const char* ScreenCommand::Help() const {
    return "usage: varnek-device [--device DIR] screen APPID\n"
           "\n"
           "The current screen of the running program APPID, from its UI driver: \"scene\" (the\n"
           "current scene id), \"history\" (scene ids, oldest first), \"frame\", \"form\" (with its\n"
           "header, footer and controls: type, name, bounds, screenBounds, text, state, ...),\n"
           "\"popups\", \"inputWindow\", \"focused\" and \"keypadOpen\".\n"
           "\n"
           "Output: {\"scene\":\"...\",\"history\":[...],\"form\":{...},\"popups\":[...],...}\n";
}

int ScreenCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1) return context.Fail(kExitUsage, "screen: give the app id");
    // Any argument count other than one, including none, has already been rejected as a usage
    // error.
    return UiClient(context, args[0]).Run("screen", {{"cmd", "screen"}}, "screen");
}

}  // namespace VarnekDevice
