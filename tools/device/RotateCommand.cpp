/*
 * Implements the rotate subcommand. Run builds a request with cmd "rotate", adds "to" only when a
 * target orientation is given, and sends the request to the running program through UiClient.
 */
#include "RotateCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* RotateCommand::Summary() const { return "turn the device of a running program"; }

const char* RotateCommand::Help() const {
    return "usage: varnek-device [--device DIR] rotate APPID [--to 1|2|3|4]\n"
           "\n"
           "Turns the device between portrait and landscape, or to the given orientation status\n"
           "(1 portrait, 2 landscape, 3 portrait upside down, 4 landscape reversed). Forms that\n"
           "turn with the device swap their bounds and hear OnOrientationChanged; a form that does\n"
           "not turn stays as it is, and the screen with it. \"orientation\" is the screen's.\n"
           "\n"
           "Output: {\"ok\":true,\"orientation\":2}\n";
}

int RotateCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    nlohmann::json request = {{"cmd", "rotate"}};
    // Only the exact form APPID --to N is accepted, so the app id must come first.
    if (args.size() == 3 && args[1] == "--to") {
        int to = 0;
        // E.g. "--to 5" or "--to x" is a usage error.
        if (!ParseInt(args[2], to) || to < 1 || to > 4) return context.Fail(kExitUsage, "rotate: --to is 1 to 4");
        // Without "to", Help describes a switch between portrait and landscape.
        request["to"] = to;
    } else if (args.size() != 1) {
        return context.Fail(kExitUsage, "rotate: give the app id (and optionally --to N)");
    }
    return UiClient(context, args[0]).Run("rotate", request);
}

}  // namespace VarnekDevice
