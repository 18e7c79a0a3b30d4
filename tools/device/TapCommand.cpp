/*
 * Builds one "tap" UI driver request from the arguments and sends it through UiClient. The usage
 * forms are recognised by argument count and by where the option markers sit, and are tried in a
 * fixed order. The plain "tap APPID NAME" form comes last, so option-shaped arguments are never
 * taken as control names.
 */
#include "TapCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* TapCommand::Summary() const { return "tap a control of a running program by name or action id"; }

const char* TapCommand::Help() const {
    return "usage: varnek-device [--device DIR] tap APPID NAME\n"
           "       varnek-device [--device DIR] tap APPID --action ID\n"
           "       varnek-device [--device DIR] tap APPID LIST --item I [--element E]\n"
           "       varnek-device [--device DIR] tap APPID LIST --group G --item I\n"
           "       varnek-device [--device DIR] tap APPID LIST --index L\n"
           "       varnek-device [--device DIR] tap APPID [NAME] --at X,Y\n"
           "\n"
           "Taps the control named NAME on the program's input window (the top popup, else the\n"
           "form), or fires the header item, footer item or button with action id ID, or\n"
           "touches item I (0-based; element E, none by default) of the list view LIST, or\n"
           "item I of group G of the grouped list or table LIST (item -1: the group's header),\n"
           "or touches the letter L of the fast-scroll index that the list LIST shows along its\n"
           "right edge (at the letter's point there: the program hears the letter, and no item\n"
           "is chosen), or touches the point X,Y of the control NAME (relative to its top-left), or without\n"
           "NAME the point X,Y of the window as a finger would: the top-most control there gets\n"
           "the touch (the window itself where none lies, e.g. a link in a sentence the form\n"
           "draws).\n"
           "Fails (exit 1) when there is no such control (or letter), or it is disabled or hidden.\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int TapCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    // Covers "APPID --at X,Y" (3 arguments) and "APPID NAME --at X,Y" (4 arguments); in both, the
    // marker is the second-to-last argument.
    if ((args.size() == 3 || args.size() == 4) && args[args.size() - 2] == "--at") {
        const std::string& point = args.back();
        const std::size_t comma = point.find(',');
        int x = 0, y = 0;
        // "10,20" gives x=10 and y=20. "10" (no comma) and "10,20,30" ("20,30" is not a whole int)
        // are usage errors.
        if (comma == std::string::npos || !ParseInt(point.substr(0, comma), x) || !ParseInt(point.substr(comma + 1), y))
            return context.Fail(kExitUsage, "tap: --at needs X,Y");
        nlohmann::json request = {{"cmd", "tap"}, {"at", {x, y}}};
        if (args.size() == 4) request["name"] = args[1];
        return UiClient(context, args[0]).Run("tap", request);
    }
    if (args.size() == 3 && args[1] == "--action") {
        int id = 0;
        if (!ParseInt(args[2], id)) return context.Fail(kExitUsage, "tap: --action needs a number");
        return UiClient(context, args[0]).Run("tap", {{"cmd", "tap"}, {"action", id}});
    }
    // Tested before the generic --item form because this one also has --item, but at index 4.
    if (args.size() == 6 && args[2] == "--group" && args[4] == "--item") {
        int group = 0, item = 0;
        if (!ParseInt(args[3], group) || !ParseInt(args[5], item))
            return context.Fail(kExitUsage, "tap: --group and --item need numbers");
        return UiClient(context, args[0])
            .Run("tap", {{"cmd", "tap"}, {"name", args[1]}, {"group", group}, {"item", item}});
    }
    // The index letter is sent as given, with no check here; the program decides whether it
    // exists.
    if (args.size() == 4 && args[2] == "--index")
        return UiClient(context, args[0]).Run("tap", {{"cmd", "tap"}, {"name", args[1]}, {"index", args[3]}});
    if (args.size() >= 4 && args[2] == "--item") {
        // element -1 stands for "no element", the default the help text describes.
        int item = 0, element = -1;
        if (!ParseInt(args[3], item)) return context.Fail(kExitUsage, "tap: --item needs a number");
        // After --item, only "--element E" as exactly the 5th and 6th arguments is accepted; any
        // other tail is a usage error.
        if (args.size() == 6 && args[4] == "--element") {
            if (!ParseInt(args[5], element)) return context.Fail(kExitUsage, "tap: --element needs a number");
        } else if (args.size() != 4) {
            return context.Fail(kExitUsage, "tap: unexpected arguments after --item");
        }
        return UiClient(context, args[0])
            .Run("tap", {{"cmd", "tap"}, {"name", args[1]}, {"item", item}, {"element", element}});
    }
    // A name starting with '-' is refused so a misspelled option is not sent as a control name.
    if (args.size() != 2 || args[1].empty() || args[1][0] == '-')
        return context.Fail(kExitUsage, "tap: give the app id and a control name (or --action ID)");
    return UiClient(context, args[0]).Run("tap", {{"cmd", "tap"}, {"name", args[1]}});
}

}  // namespace VarnekDevice
