/*
 * Implements the appcontrol command. It parses the options and arguments, builds a HashMap of
 * extra data and sets the process's caller app id. It then looks up the AppControl for TARGET and
 * OPERATION and starts it. When waiting, an Answer listener is passed to Start, and the main event
 * loop runs until the listener has recorded the response or the time-out passes; the response is
 * then printed as JSON. Usage errors exit with kExitUsage before the device is touched; a missing
 * device, unknown target or operation, failed start or time-out exits with kExitFailed.
 */
#include "AppControlCommand.h"

#include "ToolContext.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace VarnekDevice {

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// Gives the name printed as result_name; a code outside the four handled cases yields UNKNOWN.
const char* ResultName(AppCtrlResult code) {
    switch (code) {
        case APP_CTRL_RESULT_SUCCEEDED: return "SUCCEEDED";
        case APP_CTRL_RESULT_FAILED: return "FAILED";
        case APP_CTRL_RESULT_CANCELED: return "CANCELED";
        case APP_CTRL_RESULT_TERMINATED: return "TERMINATED";
    }
    return "UNKNOWN";
}

// Response listener whose only state is document and done; the event loop calls it, and Run polls
// done to know when to stop waiting.
class Answer : public IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const AppId& appId, const String& operationId, AppCtrlResult code,
                                              const IMap* pExtraData) override {
        // The whole document is rebuilt on each call, with extra set to null so that a response
        // without extra data still carries the key.
        document = {{"app_id", appId.ToUtf8()},
                    {"operation", operationId.ToUtf8()},
                    {"result", static_cast<int>(code)},
                    {"result_name", ResultName(code)},
                    {"extra", nullptr}};
        if (pExtraData) {
            nlohmann::ordered_json extra = nlohmann::ordered_json::object();
            std::unique_ptr<IMapEnumerator> e(pExtraData->GetMapEnumeratorN());
            // Only entries whose key and value are both Strings are copied; any other entry is
            // skipped silently.
            while (e->MoveNext() == E_SUCCESS) {
                const String* k = dynamic_cast<const String*>(e->GetKey());
                const String* v = dynamic_cast<const String*>(e->GetValue());
                if (k && v) extra[k->ToUtf8()] = v->ToUtf8();
            }
            document["extra"] = extra;
        }
        // Set last, after document is complete, because Run prints document as soon as done turns
        // true.
        done = true;
    }
    nlohmann::ordered_json document;
    bool done = false;
};

}  // namespace

const char* AppControlCommand::Summary() const {
    return "send an AppControl request as a caller app, print the answer";
}

const char* AppControlCommand::Help() const {
    return "usage: varnek-device [--device DIR] appcontrol [--caller APPID] [--timeout S] [--no-wait]\n"
           "                                          TARGET OPERATION [KEY=VALUE...]\n"
           "\n"
           "Sends OPERATION (full id, or \"\" for a plain launch) with the KEY=VALUE pairs as extra\n"
           "data to the app TARGET, starting it when it does not run, and waits for its answer.\n"
           "The tool acts as the app APPID: the target sees APPID as its caller only when APPID is\n"
           "installed with this tool as executable (see install-app); otherwise it sees no caller.\n"
           "\n"
           "  --caller APPID   the caller app id (default: none)\n"
           "  --timeout S      seconds to wait for the answer, and for the request to be taken\n"
           "                   (default: 30)\n"
           "  --no-wait        send without a response listener and return at once\n"
           "\n"
           "Output: {\"app_id\", \"operation\", \"result\": 0|1|2|4, \"result_name\":\n"
           "         \"SUCCEEDED\"|\"FAILED\"|\"CANCELED\"|\"TERMINATED\", \"extra\": {...} or null}\n"
           "         with --no-wait: {\"sent\": true}\n"
           "Exit status 1 when the target is not installed, does not declare the operation, cannot\n"
           "be started, or gives no answer in time.\n";
}

int AppControlCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    std::string caller;
    int timeoutS = 30;
    bool wait = true;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Both options take the next argument as their value, so "--caller --no-wait" makes
        // "--no-wait" the caller id.
        if (a == "--caller" || a == "--timeout") {
            if (i + 1 >= args.size()) return context.Fail(kExitUsage, "appcontrol: " + a + " needs a value");
            const std::string value = args[++i];
            if (a == "--caller") {
                caller = value;
            } else {
                try {
                    timeoutS = std::stoi(value);
                } catch (...) {
                    // A value stoi cannot read becomes -1, so it fails the positive check below
                    // like zero or a negative number.
                    timeoutS = -1;
                }
                if (timeoutS <= 0) return context.Fail(kExitUsage, "appcontrol: --timeout needs a positive number");
            }
        } else if (a == "--no-wait") {
            wait = false;
        } else {
            // Every other word, including an unknown dashed word, is positional: the first two are
            // TARGET and OPERATION, and the rest are KEY=VALUE pairs.
            positional.push_back(a);
        }
    }
    if (positional.size() < 2) return context.Fail(kExitUsage, "appcontrol: give TARGET and OPERATION");
    // The deleter makes the map release the String keys and values added below when the map is
    // destroyed.
    std::unique_ptr<HashMap> extra(new HashMap(SingleObjectDeleter));
    extra->Construct();
    for (std::size_t i = 2; i < positional.size(); ++i) {
        // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c"; "k=" gives an empty
        // value, and "=v" with its empty key is refused.
        const std::size_t eq = positional[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return context.Fail(kExitUsage, "appcontrol: extra data must be KEY=VALUE, not '" + positional[i] + "'");
        extra->Add(new String(positional[i].substr(0, eq).c_str()), new String(positional[i].substr(eq + 1).c_str()));
    }
    // Checked after argument parsing, so a bad command line exits with kExitUsage even when there
    // is no device.
    if (!context.HasDevice()) return context.Fail(kExitFailed, "appcontrol: no device at " + context.DeviceRoot());
    // Must come before FindAppControlN and Start; the empty default means no caller app.
    Sim::Device::SetCurrentAppId(caller);
    // A request an ending instance leaves untaken is sent again within this time-out only.
    Sim::SetCallerTimeoutMs(std::min(timeoutS, INT_MAX / 1000) * 1000);

    std::unique_ptr<AppControl> control(
        AppManager::FindAppControlN(String(positional[0].c_str()), String(positional[1].c_str())));
    if (!control)
        return context.Fail(kExitFailed,
                            "appcontrol: " + positional[0] + " is not installed or does not serve " + positional[1]);
    Answer answer;
    const result r = control->Start(nullptr, nullptr, extra.get(), wait ? &answer : nullptr);
    if (IsFailed(r)) return context.Fail(kExitFailed, std::string("appcontrol: start failed: ") + GetErrorMessage(r));
    if (!wait) {
        context.PrintJson({{"sent", true}});
        return kExitOk;
    }
    // Pumps the main event loop until the listener sets done or timeoutS*1000 ms pass; the default
    // of 30 s gives 30000 ms.
    if (!Sim::EventLoop::Main().RunUntil([&] { return answer.done; }, timeoutS * 1000))
        return context.Fail(kExitFailed, "appcontrol: no answer within " + std::to_string(timeoutS) + " s");
    context.PrintJson(answer.document);
    return kExitOk;
}

}  // namespace VarnekDevice
