/*
 * Implements the date command, which forwards either a date pick or a picker cancel for the named
 * field to a running program through UiClient.
 */
#include "DateCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* DateCommand::Summary() const { return "pick a date in a date field of a running program"; }

const char* DateCommand::Help() const {
    return "usage: varnek-device [--device DIR] date APPID NAME YEAR MONTH DAY\n"
           "       varnek-device [--device DIR] date APPID NAME --cancel\n"
           "\n"
           "The user picks a date in the date field NAME (its date-change listeners hear it), or\n"
           "closes its picker without a date. Fails (exit 1) when there is no such field or the\n"
           "date does not exist.\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int DateCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    // The cancel form needs exactly three arguments with --cancel last; any other shape falls
    // through to the date form.
    if (args.size() == 3 && args[2] == "--cancel")
        return UiClient(context, args[0]).Run("date", {{"cmd", "date"}, {"name", args[1]}, {"cancel", true}});
    int year = 0, month = 0, day = 0;
    // Only integer parsing happens here; whether year, month and day form a real date is left to
    // the receiving program.
    if (args.size() != 5 || !ParseInt(args[2], year) || !ParseInt(args[3], month) || !ParseInt(args[4], day))
        return context.Fail(kExitUsage, "date: give the app id, the field's name and YEAR MONTH DAY (or --cancel)");
    return UiClient(context, args[0])
        .Run("date", {{"cmd", "date"}, {"name", args[1]}, {"year", year}, {"month", month}, {"day", day}});
}

}  // namespace VarnekDevice
