/*
 * Implements the key subcommand. Run checks that it got an app id and one of the two accepted key
 * codes, then hands a JSON request with cmd "key" and the code to UiClient, which talks to the
 * running program's UI driver and supplies the exit status and output.
 */
#include "KeyCommand.h"

#include "ToolContext.h"
#include "UiClient.h"
#include "UiCommandArgs.h"

namespace VarnekDevice {

const char* KeyCommand::Summary() const { return "press hardware key 52 (select) or 157 (back) in a running program"; }

const char* KeyCommand::Help() const {
    return "usage: varnek-device [--device DIR] key APPID 52|157\n"
           "\n"
           "Presses and releases a hardware key through the focused control's key chain: 52 is\n"
           "select, 157 is back (an unconsumed back key is the form's back request). Back with a\n"
           "keypad open on the form only closes the keypad, as on a phone; the next back is the form's.\n"
           "\n"
           "Output: {\"ok\":true,\"consumed\":false}\n";
}

int KeyCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 2) return context.Fail(kExitUsage, "key: give the app id and 52 or 157");
    int code = 0;
    // ParseInt must succeed and the value must be exactly 52 or 157. Anything else, e.g. "53" or
    // "back", is a usage error before any connection is made.
    if (!ParseInt(args[1], code) || (code != 52 && code != 157))
        return context.Fail(kExitUsage, "key: the key is 52 (select) or 157 (back)");
    return UiClient(context, args[0]).Run("key", {{"cmd", "key"}, {"code", code}});
}

}  // namespace VarnekDevice
