/*
 * Lets the tool act as a test app that receives message-port messages. Run parses --count and
 * --timeout, sets the simulator's current app id to APPID, requests a local port with the given
 * name and attaches a Recorder. It then runs the main event loop until enough messages are
 * recorded or the timeout passes. Recorder turns each incoming map into a JSON object and appends
 * it to its messages array, which Run prints at the end on both outcomes.
 */
#include "ListenCommand.h"

#include "ToolContext.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Io/MessagePortManager.h>

#include <iostream>
#include <memory>

namespace VarnekDevice {

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Io;

namespace {

// Collects messages for Run. Its messages array is read by the stop predicate in RunUntil and
// printed afterwards, so the Recorder must live until the output is written.
class Recorder : public IMessagePortListener {
public:
    void OnMessageReceivedN(RemoteMessagePort* pRemote, IMap* pMessage) override {
        // Owning the map here means it is deleted on every path out of the method, including when
        // it is null.
        std::unique_ptr<IMap> owned(pMessage);
        nlohmann::ordered_json message = nlohmann::ordered_json::object();
        if (pMessage) {
            std::unique_ptr<IMapEnumerator> e(pMessage->GetMapEnumeratorN());
            while (e->MoveNext() == E_SUCCESS) {
                const String* k = dynamic_cast<const String*>(e->GetKey());
                const String* v = dynamic_cast<const String*>(e->GetValue());
                // Only entries whose key and value are both Strings are copied. Other entry types
                // are dropped without notice.
                if (k && v) message[k->ToUtf8()] = v->ToUtf8();
            }
        }
        // A null sender still records the message, with empty strings for sender and sender_port.
        messages.push_back({{"sender", pRemote ? pRemote->GetAppId().ToUtf8() : ""},
                            {"sender_port", pRemote ? pRemote->GetName().ToUtf8() : ""},
                            {"message", message}});
    }
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
};

}  // namespace

const char* ListenCommand::Summary() const { return "receive message-port messages as a test app"; }

const char* ListenCommand::Help() const {
    return "usage: varnek-device [--device DIR] listen APPID PORT [--count N] [--timeout S]\n"
           "\n"
           "Runs as the app APPID with the local message port PORT (e.g. VarnekPort) until N\n"
           "messages arrived or S seconds passed, then prints them. While it listens, APPID is a\n"
           "running app (see `running`) and run/APPID.ports lists PORT; install APPID with\n"
           "install-app first (as this tool): a message goes only to the program installed\n"
           "for its app id.\n"
           "\n"
           "  --count N     messages to wait for (default: 1)\n"
           "  --timeout S   seconds to wait at most (default: 30)\n"
           "\n"
           "Output: {\"messages\": [{\"sender\", \"sender_port\", \"message\": {...}}, ...]}\n"
           "Exit status 1 when fewer than N messages arrived in time (they are printed anyway).\n";
}

int ListenCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    int count = 1, timeoutS = 30;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Both options take the next argument as their value, so "--count 3" consumes two
        // arguments. Every other argument is positional, kept in order, wherever it appears.
        if (a == "--count" || a == "--timeout") {
            if (i + 1 >= args.size()) return context.Fail(kExitUsage, "listen: " + a + " needs a value");
            int value = -1;
            try {
                // A non-numeric value makes stoi throw. The catch leaves value at -1, so the check
                // below reports it as a usage error.
                value = std::stoi(args[++i]);
            } catch (...) {}
            if (value <= 0) return context.Fail(kExitUsage, "listen: " + a + " needs a positive number");
            (a == "--count" ? count : timeoutS) = value;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return context.Fail(kExitUsage, "listen: give APPID and PORT");
    if (!context.HasDevice()) return context.Fail(kExitFailed, "listen: no device at " + context.DeviceRoot());
    // Comes before RequestLocalMessagePort so that the port is requested under APPID.
    Sim::Device::SetCurrentAppId(positional[0]);
    LocalMessagePort* port = MessagePortManager::RequestLocalMessagePort(String(positional[1].c_str()));
    if (!port) return context.Fail(kExitFailed, "listen: cannot listen as " + positional[0]);
    Recorder recorder;
    port->AddMessagePortListener(recorder);
    // The timeout is in milliseconds, e.g. the default 30 becomes 30000. The result is true only
    // when count messages arrived in time.
    const bool all = Sim::EventLoop::Main().RunUntil(
        [&] { return recorder.messages.size() >= static_cast<std::size_t>(count); }, timeoutS * 1000);
    // Runs on both the success and the timeout path, after the wait and before the output.
    Sim::StopAppEndpoint();
    context.PrintJson({{"messages", recorder.messages}});
    // The messages are printed in both cases; only the exit status tells whether fewer than count
    // arrived.
    return all ? kExitOk : kExitFailed;
}

}  // namespace VarnekDevice
