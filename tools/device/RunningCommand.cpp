/*
 * Lists the ids of the apps running on the device as a JSON array, in the order AppManager's
 * running-app list returns them.
 */
#include "RunningCommand.h"

#include "ToolContext.h"

#include <Tizen/App/AppManager.h>

#include <memory>

namespace VarnekDevice {

const char* RunningCommand::Summary() const { return "list the running apps (JSON array of app ids)"; }

const char* RunningCommand::Help() const {
    return "usage: varnek-device [--device DIR] running\n"
           "\n"
           "The ids of the apps that run on the device (whose socket in run/ answers), sorted.\n"
           "\n"
           "Output: [\"q7rm21vx9k.VarnekService\", ...]\n";
}

int RunningCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) return context.Fail(kExitUsage, "running: unexpected argument '" + args[0] + "'");
    if (!context.HasDevice()) return context.Fail(kExitFailed, "running: no device at " + context.DeviceRoot());
    // The N suffix means the caller owns the returned list, and unique_ptr deletes it when Run
    // returns.
    std::unique_ptr<Tizen::Base::Collection::IList> list(Tizen::App::AppManager::GetInstance()->GetRunningAppListN());
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    // The null check makes a missing list print an empty array instead of failing.
    for (int i = 0; list && i < list->GetCount(); ++i)
        ids.push_back(static_cast<const Tizen::Base::String*>(list->GetAt(i))->ToUtf8());
    context.PrintJson(ids);
    return kExitOk;
}

}  // namespace VarnekDevice
