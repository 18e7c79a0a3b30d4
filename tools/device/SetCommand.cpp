/*
 * Changes device facts in two phases: first every KEY=VALUE pair is split and checked against
 * FactRules, and any bad pair fails with a usage error before anything is written. Then each fact
 * is written through Sim::Device only if its value differs. The stored value is read back and
 * printed as JSON, typed by FactRules.
 */
#include "SetCommand.h"

#include "FactRules.h"
#include "ToolContext.h"

#include <Sim/Device.h>

#include <string>
#include <utility>

namespace VarnekDevice {

const char* SetCommand::Summary() const { return "change device facts (KEY=VALUE ...); running programs are told"; }

const char* SetCommand::Help() const {
    // Built once on the first call and kept in a static, so the returned c_str() stays valid after
    // Help returns.
    static const std::string help =
        "usage: varnek-device [--device DIR] set KEY=VALUE [KEY=VALUE...]\n"
        "\n"
        "Checks every pair first and changes nothing when one is invalid (exit 2). Then writes the\n"
        "facts to device.ini; programs running on the device receive the matching events (a new\n"
        "language: OnSettingChanged(\"http://tizen.org/setting/locale.language\"); Wi-Fi facts:\n"
        "the Wi-Fi manager's events).\n"
        "\n"
        "Facts:\n" +
        FactRules::Describe() +
        "\n"
        "Output: the facts as now stored, {KEY: value, ...} typed as by `get`.\n";
    return help.c_str();
}

int SetCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    // No arguments is a usage error, checked before the device, so it is reported even with no
    // device.
    if (args.empty()) return context.Fail(kExitUsage, "set: nothing to set (KEY=VALUE expected)");
    if (!context.HasDevice()) return context.Fail(kExitFailed, "set: no device at " + context.DeviceRoot());
    std::vector<std::pair<std::string, std::string>> changes;
    for (const std::string& arg : args) {
        const std::size_t eq = arg.find('=');
        // eq == 0 rejects an empty key such as "=1"; an empty value ("KEY=") is left to
        // FactRules::Validate.
        if (eq == std::string::npos || eq == 0) return context.Fail(kExitUsage, "set: '" + arg + "' is not KEY=VALUE");
        std::string key = arg.substr(0, eq), value = arg.substr(eq + 1), why;
        if (!FactRules::IsKnown(key)) return context.Fail(kExitUsage, "set: unknown key '" + key + "'");
        if (!FactRules::Validate(key, value, why))
            return context.Fail(kExitUsage,
                                "set: invalid value for " + key + ": '" + value + "' (expected " + why + ")");
        // Nothing is written in this loop, so one invalid pair leaves every fact unchanged.
        changes.emplace_back(std::move(key), std::move(value));
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& change : changes) {
        // Unchanged facts are not written, and short-circuiting skips SetFact. A failed write
        // stops the loop, and facts written earlier stay written.
        if (Sim::Device::GetFact(change.first) != change.second && !Sim::Device::SetFact(change.first, change.second))
            return context.Fail(kExitFailed, "set: cannot write " + change.first + " to the device");
        // Reads the fact back, so the output shows what is stored. A key given twice ends as one
        // entry with the later value.
        out[change.first] = FactRules::ToJson(change.first, Sim::Device::GetFact(change.first));
    }
    context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
