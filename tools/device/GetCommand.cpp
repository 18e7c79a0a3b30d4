/*
 * Implements the get command: it checks that a device exists and that each requested key is known,
 * then prints the requested facts, or all of them, as one JSON object.
 */
#include "GetCommand.h"

#include "FactRules.h"
#include "ToolContext.h"

#include <Sim/Device.h>

namespace VarnekDevice {

const char* GetCommand::Summary() const { return "print device facts as JSON"; }

const char* GetCommand::Help() const {
    return "usage: varnek-device [--device DIR] get [KEY...]\n"
           "\n"
           "Prints the named facts, or all of them, as one JSON object in the order of the fact list\n"
           "(see `varnek-device set --help`). Booleans are JSON true/false, screen_width a number,\n"
           "everything else a string.\n"
           "\n"
           "Output: {\"sim_present\": true, \"mcc\": \"450\", ...}\n";
}

int GetCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    // The device check comes first, so without a device even an unknown key exits with
    // kExitFailed.
    if (!context.HasDevice()) return context.Fail(kExitFailed, "get: no device at " + context.DeviceRoot());
    for (const std::string& key : args)
        if (!FactRules::IsKnown(key)) return context.Fail(kExitUsage, "get: unknown key '" + key + "'");
    // Keys that are given appear in the order given; a repeated key keeps its first position and
    // appears once.
    const std::vector<std::string>& keys = args.empty() ? FactRules::Keys() : args;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const std::string& key : keys) out[key] = FactRules::ToJson(key, Sim::Device::GetFact(key));
    context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
