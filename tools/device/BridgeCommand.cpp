/*
 * Implements the bridge command, which packs an app id, a bridge name and a JSON argument into a
 * request and hands it to UiClient for the running program.
 */
#include "BridgeCommand.h"

#include "ToolContext.h"
#include "UiClient.h"

namespace VarnekDevice {

const char* BridgeCommand::Summary() const {
    return "deliver a JavaScript-bridge call from the page of a running program's web control";
}

const char* BridgeCommand::Help() const {
    return "usage: varnek-device [--device DIR] bridge APPID JSON [--bridge NAME]\n"
           "\n"
           "Delivers JSON (the argument the page sends, as JSON text; the word null for a null\n"
           "argument) to the bridge NAME (default MyJsBridge) of the current web control, as if\n"
           "the page had called it.\n"
           "\n"
           "Output: {\"ok\":true}\n";
}

int BridgeCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    std::string bridge = "MyJsBridge";
    std::vector<std::string> rest;
    // --bridge may appear anywhere; all other words are collected, and exactly two must remain:
    // the app id, then the JSON text.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--bridge") {
            if (i + 1 >= args.size()) return context.Fail(kExitUsage, "bridge: --bridge needs a name");
            bridge = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.size() != 2) return context.Fail(kExitUsage, "bridge: give the app id and the JSON text");
    nlohmann::json request = {{"cmd", "bridge"}, {"bridge", bridge}};
    // Only the bare word null becomes a JSON null; any other text, even valid JSON, is sent as a
    // string without being parsed here.
    if (rest[1] == "null")
        request["json"] = nullptr;
    else
        request["json"] = rest[1];
    return UiClient(context, rest[0]).Run("bridge", request);
}

}  // namespace VarnekDevice
