/*
 * Implements the scroll subcommand. Run checks for three arguments and a pixel position of 0 or
 * more, then sends the name and position to the running program through UiClient.
 */
#include "ScrollCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* ScrollCommand::Summary() const { return "scroll a scroll panel or list of a running program"; }

const char* ScrollCommand::Help() const {
    return "usage: varnek-device [--device DIR] scroll APPID NAME POSITION\n"
           "\n"
           "The user drags the scroll panel or list NAME to POSITION (pixels of its content above\n"
           "its top, at most its content's height less its own). A panel's scroll listeners hear\n"
           "the new position; a list makes the rows that come into view.\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int ScrollCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    int position = 0;
    // Only the lower bound is checked here. E.g. "-5" or "abc" is a usage error, while any value
    // of 0 or more is passed on to the program.
    if (args.size() != 3 || !ParseInt(args[2], position) || position < 0)
        return context.Fail(kExitUsage,
                            "scroll: give the app id, the panel's or list's name and a position (0 or more)");
    return UiClient(context, args[0]).Run("scroll", {{"cmd", "scroll"}, {"name", args[1]}, {"position", position}});
}

}  // namespace VarnekDevice
