#include "ScrollCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* ScrollCommand::Summary() const { return "scroll a scroll panel of a running program"; }

const char* ScrollCommand::Help() const {
    return "usage: varnek-device [--device DIR] scroll APPID NAME POSITION\n"
           "\n"
           "The user scrolls the scroll panel NAME to POSITION (pixels from its top, at most its\n"
           "content's height less its own); its scroll listeners hear the new position.\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int ScrollCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    int position = 0;
    if (args.size() != 3 || !ParseInt(args[2], position) || position < 0)
        return context.Fail(kExitUsage, "scroll: give the app id, the panel's name and a position (0 or more)");
    return UiClient(context, args[0]).Run("scroll", {{"cmd", "scroll"}, {"name", args[1]}, {"position", position}});
}

}  // namespace VarnekDevice
