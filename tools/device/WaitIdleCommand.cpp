/*
 * Turns the wait-idle command line into a JSON request and hands it to a UiClient for the program
 * named by the first argument. Run accepts exactly the app id, or the app id followed by
 * "--timeout MS" with MS a whole number from 0 to 600000. Any other shape fails with the usage
 * exit code before anything is sent.
 */
#include "WaitIdleCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* WaitIdleCommand::Summary() const { return "wait until a running program's main loop is idle"; }

const char* WaitIdleCommand::Help() const {
    return "usage: varnek-device [--device DIR] wait-idle APPID [--timeout MS]\n"
           "\n"
           "Runs the program's main loop until nothing is queued or due (default limit 5000 ms),\n"
           "so that the work an action queued (user events, redraws) has been done.\n"
           "\n"
           "Output: {\"ok\":true,\"idle\":true}   (\"idle\":false when the limit was reached)\n";
}

int WaitIdleCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    nlohmann::json request = {{"cmd", "wait-idle"}};
    if (args.size() == 3 && args[1] == "--timeout") {
        int ms = 0;
        if (!ParseInt(args[2], ms) || ms < 0 || ms > 600000)
            return context.Fail(kExitUsage, "wait-idle: --timeout is 0 to 600000 ms");
        // Without --timeout no timeoutMs key is sent, so the receiving side applies its own limit,
        // which the help text gives as 5000 ms.
        request["timeoutMs"] = ms;
    } else if (args.size() != 1) {
        return context.Fail(kExitUsage, "wait-idle: give the app id (and optionally --timeout MS)");
    }
    return UiClient(context, args[0]).Run("wait-idle", request);
}

}  // namespace VarnekDevice
