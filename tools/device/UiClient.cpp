#include "UiClient.h"

#include "Command.h"
#include "ToolContext.h"

#include <Sim/UnixSocket.h>

namespace VarnekDevice {

namespace {

bool SafeAppId(const std::string& appId) {
    return !appId.empty() && appId != "." && appId != ".." && appId.find('/') == std::string::npos &&
           appId.find('\0') == std::string::npos && appId.size() < 200;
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
    switch (Sim::UnixSocket::Exchange(path, request.dump(), kAnswerTimeoutMs, line)) {
        case Sim::UnixSocket::EXCHANGE_OK: break;
        case Sim::UnixSocket::EXCHANGE_NO_PEER:
            error = __appId + " is not running with a UI driver (no answer on " + path + ")";
            return false;
        default:
            error = "no answer from " + __appId + " (within " + std::to_string(kAnswerTimeoutMs / 1000) +
                    " s, or the connection closed first)";
            return false;
    }
    answer = nlohmann::json::parse(line, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        error = "malformed answer from " + __appId;
        return false;
    }
    return true;
}

int UiClient::Run(const std::string& command, const nlohmann::json& request, const char* printKey) const {
    if (!__context.HasDevice())
        return __context.Fail(kExitFailed, command + ": no device at " + __context.DeviceRoot());
    nlohmann::json answer;
    std::string error;
    if (!Call(request, answer, error)) return __context.Fail(kExitFailed, command + ": " + error);
    if (!answer.value("ok", false)) {
        std::string message = answer.value("error", std::string("failed"));
        if (answer.contains("result") && answer["result"].is_string())
            message += " (" + answer["result"].get<std::string>() + ")";
        return __context.Fail(kExitFailed, command + ": " + message);
    }
    nlohmann::ordered_json out;
    if (printKey != nullptr && answer.contains(printKey))
        out = answer[printKey];
    else
        out = nlohmann::ordered_json::parse(answer.dump());
    __context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
