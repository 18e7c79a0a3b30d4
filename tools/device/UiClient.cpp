/*
 * Carries one JSON request to a program's UI driver and turns the answer into the tool's output
 * and exit code. Run first rejects invalid UTF-8 text as a usage error and checks that the device
 * exists. Call then checks the app id, builds DIR/run/<appId>.uidriver, exchanges one line through
 * Sim::UnixSocket and parses the answer. Finally, Run maps a missing or false "ok" to a failure
 * and prints either the whole answer or one key of it.
 */
#include "UiClient.h"

#include "Command.h"
#include "ToolContext.h"

#include <Sim/UnixSocket.h>
#include <Sim/Utf8.h>

namespace VarnekDevice {

namespace {

// The app id becomes a file name in DIR/run, so empty, ".", "..", '/' and NUL are refused, as is
// any id of 200 bytes or more.
bool SafeAppId(const std::string& appId) {
    return !appId.empty() && appId != "." && appId != ".." && appId.find('/') == std::string::npos &&
           appId.find('\0') == std::string::npos && appId.size() < 200;
}

// The first field of the request whose text is not valid UTF-8 ("" when none): the request
// goes out as JSON, which carries only valid UTF-8.
std::string FieldWithInvalidText(const nlohmann::json& request) {
    // Walks only the top-level values, so strings nested in arrays or objects are not checked.
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (!it.value().is_string()) continue;
        const std::string& text = it.value().get_ref<const std::string&>();
        // Only objects have keys, so any other request reports "?".
        if (!Sim::IsValidUtf8(text.data(), text.size())) return request.is_object() ? it.key() : std::string("?");
    }
    return "";
}

}  // namespace

UiClient::UiClient(const ToolContext& context, const std::string& appId) : __context(context), __appId(appId) {}

bool UiClient::Call(const nlohmann::json& request, nlohmann::json& answer, std::string& error) const {
    if (!SafeAppId(__appId)) {
        error = "invalid app id '" + __appId + "'";
        return false;
    }
    const std::string path = __context.DeviceRoot() + "/run/" + __appId + ".uidriver";
    std::string line;
    // The driver must prove to be the app's installed program before a byte of the request
    // (what the user would type, say) goes out.
    switch (Sim::UnixSocket::Exchange(path, request.dump(), kAnswerTimeoutMs, line, __appId)) {
        case Sim::UnixSocket::EXCHANGE_OK: break;
        case Sim::UnixSocket::EXCHANGE_NO_PEER:
            error = __appId + " is not running with a UI driver (no answer on " + path + ")";
            return false;
        case Sim::UnixSocket::EXCHANGE_NOT_PROGRAM:
            error = "the process at " + path + " is not " + __appId + "'s installed program: nothing was sent to it";
            return false;
        // Timeouts and every other outcome land here; 60000 ms shows as "60 s".
        default:
            error = "no answer from " + __appId + " (within " + std::to_string(kAnswerTimeoutMs / 1000) +
                    " s, or the connection closed first)";
            return false;
    }
    // Parses without exceptions; invalid text becomes a discarded value, caught below.
    answer = nlohmann::json::parse(line, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        error = "malformed answer from " + __appId;
        return false;
    }
    return true;
}

int UiClient::Run(const std::string& command, const nlohmann::json& request, const char* printKey) const {
    // Checked before the device, so bad text is a usage error even when there is no device.
    const std::string invalid = FieldWithInvalidText(request);
    if (!invalid.empty()) return __context.Fail(kExitUsage, command + ": the " + invalid + " is not valid UTF-8");
    if (!__context.HasDevice())
        return __context.Fail(kExitFailed, command + ": no device at " + __context.DeviceRoot());
    nlohmann::json answer;
    std::string error;
    if (!Call(request, answer, error)) return __context.Fail(kExitFailed, command + ": " + error);
    // A missing "ok" counts as failure. The message defaults to "failed", and a string "result" is
    // appended, as in "no such control (hidden)".
    if (!answer.value("ok", false)) {
        std::string message = answer.value("error", std::string("failed"));
        if (answer.contains("result") && answer["result"].is_string())
            message += " (" + answer["result"].get<std::string>() + ")";
        return __context.Fail(kExitFailed, command + ": " + message);
    }
    nlohmann::ordered_json out;
    // With printKey only that member is printed. Otherwise the whole answer is printed, converted
    // to ordered_json by a dump and parse round trip, which keeps the sorted key order of
    // nlohmann::json.
    if (printKey != nullptr && answer.contains(printKey))
        out = answer[printKey];
    else
        out = nlohmann::ordered_json::parse(answer.dump());
    __context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
