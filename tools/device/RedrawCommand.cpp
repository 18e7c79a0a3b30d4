/*
 * Implements the redraw subcommand. After checking that the only argument is the app id, Run sends
 * a request with cmd "redraw" and no other fields to the running program through UiClient, which
 * supplies the exit status and output.
 */
#include "RedrawCommand.h"

#include "ToolContext.h"
#include "UiClient.h"

namespace VarnekDevice {

const char* RedrawCommand::Summary() const { return "draw a running program's current form again"; }

const char* RedrawCommand::Help() const {
    return "usage: varnek-device [--device DIR] redraw APPID\n"
           "\n"
           "Draws the current form now, as the platform does when the screen shows again: the\n"
           "form's OnDraw runs (screens re-check the display language there).\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int RedrawCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1) return context.Fail(kExitUsage, "redraw: give the app id");
    return UiClient(context, args[0]).Run("redraw", {{"cmd", "redraw"}});
}

}  // namespace VarnekDevice
