/*
 * Sends a "type" request to the program's UI driver. --replace may appear anywhere, and the other
 * three arguments are positional.
 */
#include "TypeCommand.h"

#include "ToolContext.h"
#include "UiClient.h"

namespace VarnekDevice {

const char* TypeCommand::Summary() const { return "type text into an edit field of a running program"; }

const char* TypeCommand::Help() const {
    return "usage: varnek-device [--device DIR] type APPID NAME TEXT [--replace]\n"
           "\n"
           "Types TEXT (UTF-8) into the edit field NAME, opening its keypad first; an empty NAME\n"
           "('') types into the focused field. Characters beyond the field's limit are dropped.\n"
           "--replace clears the field first.\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int TypeCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    bool replace = false;
    std::vector<std::string> rest;
    // Every "--replace" is removed wherever it stands, so the literal text "--replace" can never
    // be typed.
    for (const std::string& a : args) {
        if (a == "--replace")
            replace = true;
        else
            rest.push_back(a);
    }
    // '' still counts as one of the three, so an empty NAME reaches the driver as "" for the
    // focused field.
    if (rest.size() != 3) return context.Fail(kExitUsage, "type: give the app id, the field name and the text");
    return UiClient(context, rest[0])
        .Run("type", {{"cmd", "type"}, {"name", rest[1]}, {"text", rest[2]}, {"replace", replace}});
}

}  // namespace VarnekDevice
