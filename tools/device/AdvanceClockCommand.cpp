/*
 * Implements the advance-clock subcommand. It checks the app id and millisecond count on this
 * side, then sends the request to the running program through UiClient. The program's answer
 * decides the exit code.
 */
#include "AdvanceClockCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* AdvanceClockCommand::Summary() const { return "move a running program's manual loop clock forward"; }

const char* AdvanceClockCommand::Help() const {
    return "usage: varnek-device [--device DIR] advance-clock APPID MS\n"
           "\n"
           "For a program of a test build started with VARNEK_MANUAL_CLOCK=1 (its timers then\n"
           "wait for the test, not for the machine's clock): moves its loop clock MS milliseconds\n"
           "(0 to 86400000) forward; the timers that fall due run on its main loop. A program on\n"
           "the machine's clock (any program of another build) refuses (exit 1).\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int AdvanceClockCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    int ms = 0;
    // Exactly two arguments are needed, and the count must parse and lie in 0..86400000. For
    // example, "1500" passes, while "-1" or "90000000" exit with kExitUsage before anything is
    // sent.
    if (args.size() != 2 || !ParseInt(args[1], ms) || ms < 0 || ms > 86400000)
        return context.Fail(kExitUsage, "advance-clock: give the app id and 0 to 86400000 ms");
    // args[0] names the program to reach; the request object carries the command name again under
    // "cmd" together with the checked ms.
    return UiClient(context, args[0]).Run("advance-clock", {{"cmd", "advance-clock"}, {"ms", ms}});
}

}  // namespace VarnekDevice
