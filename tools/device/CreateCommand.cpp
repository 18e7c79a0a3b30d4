/*
 * Implements the create command: it asks Sim::Device to make a fresh device at the root, then
 * reads every fact back so that the output shows the defaults the device received.
 */
#include "CreateCommand.h"

#include "FactRules.h"
#include "ToolContext.h"

#include <Sim/Device.h>

namespace VarnekDevice {

const char* CreateCommand::Summary() const { return "make a fresh device at the root (resets an existing one)"; }

const char* CreateCommand::Help() const {
    return "usage: varnek-device [--device DIR] create\n"
           "\n"
           "Makes a fresh device at DIR with the default facts and empty folders. An existing device\n"
           "there is removed first; a folder that is not empty and holds no device is refused.\n"
           "\n"
           "Output: {\"device\": DIR, \"facts\": {key: value, ...}}\n";
}

int CreateCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) return context.Fail(kExitUsage, "create: unexpected argument '" + args[0] + "'");
    // Create removes an existing device first, so running this on a device that is already set up
    // discards its facts.
    if (!Sim::Device::Create(context.DeviceRoot()))
        return context.Fail(kExitFailed, "create: cannot make a device at " + context.DeviceRoot() +
                                             " (a folder that is not empty and not a device, or not writable)");
    nlohmann::ordered_json facts = nlohmann::ordered_json::object();
    // Facts are listed in FactRules order and typed for JSON: booleans as true/false, screen_width
    // as a number.
    for (const std::string& key : FactRules::Keys()) facts[key] = FactRules::ToJson(key, Sim::Device::GetFact(key));
    context.PrintJson({{"device", context.DeviceRoot()}, {"facts", facts}});
    return kExitOk;
}

}  // namespace VarnekDevice
