/*
 * Implements the accounts subcommand. It refuses any argument and a missing device, then reads
 * every row of the device's account store and prints them as one JSON array of id, provider and
 * user name, in the order the store returns them. The exit code is kExitOk on success; each
 * failure goes through context.Fail with a usage or failure code.
 */
#include "AccountsCommand.h"

#include "ToolContext.h"
#include "Utf8Json.h"

#include <Sim/AccountStore.h>

namespace VarnekDevice {

const char* AccountsCommand::Summary() const { return "list the platform accounts of all providers"; }

const char* AccountsCommand::Help() const {
    return "usage: varnek-device [--device DIR] accounts\n"
           "\n"
           "Prints every account of the device's account store (db/accounts.db), of every provider,\n"
           "in the order they were added.\n"
           "\n"
           "Output: [{\"id\": 1, \"provider\": \"q7rm21vx9k.Varnek\", \"user_name\": \"me@example.com\"}, ...]\n";
}

int AccountsCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    // Arguments are checked before the device, so a stray argument reports a usage error even when
    // no device exists.
    if (!args.empty()) return context.Fail(kExitUsage, "accounts: unexpected argument '" + args[0] + "'");
    if (!context.HasDevice()) return context.Fail(kExitFailed, "accounts: no device at " + context.DeviceRoot());
    std::vector<Sim::AccountRow> rows;
    if (Sim::AccountStore::ListAll(rows) != E_SUCCESS)
        return context.Fail(kExitFailed, "accounts: cannot read " + Sim::AccountStore::Path());
    // An ordered_json keeps each row's keys in the order id, provider, user_name, as the help text
    // shows. An empty store prints [].
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Sim::AccountRow& row : rows) {
        out.push_back(
            {{"id", row.id}, {"provider", ValidUtf8(row.providerAppId)}, {"user_name", ValidUtf8(row.userName)}});
    }
    context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
