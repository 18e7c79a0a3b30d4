/*
 * Sends a "ui-state" request with the numeric state to the program's UI driver, after checking
 * that exactly an app id and one of the states 1, 2 or 4 were given.
 */
#include "UiStateCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* UiStateCommand::Summary() const { return "move a running UI program to the foreground or background"; }

const char* UiStateCommand::Help() const {
    return "usage: varnek-device [--device DIR] ui-state APPID 1|2|4\n"
           "\n"
           "Sets what the program's GetAppUiState reports: 1 foreground (its OnForeground runs),\n"
           "2 partly hidden (nothing else happens), 4 background (its OnBackground runs).\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int UiStateCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    int state = 0;
    // Only 1, 2 and 4 pass; "3", "0" or " 1" are usage errors (the last because ParseInt rejects
    // trailing or non-numeric text).
    if (args.size() != 2 || !ParseInt(args[1], state) || (state != 1 && state != 2 && state != 4))
        return context.Fail(kExitUsage, "ui-state: give the app id and the state 1, 2 or 4");
    return UiClient(context, args[0]).Run("ui-state", {{"cmd", "ui-state"}, {"state", state}});
}

}  // namespace VarnekDevice
