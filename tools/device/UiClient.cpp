#include "UiClient.h"

#include "Command.h"
#include "ToolContext.h"

#include <Sim/UnixSocket.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace VarnekDevice {

namespace {

bool SafeAppId(const std::string& appId) {
    return !appId.empty() && appId != "." && appId != ".." && appId.find('/') == std::string::npos &&
           appId.find('\0') == std::string::npos && appId.size() < 200;
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

UiClient::UiClient(const ToolContext& context, const std::string& appId) : __context(context), __appId(appId) {}

bool UiClient::Call(const nlohmann::json& request, nlohmann::json& answer, std::string& error) const {
    if (!SafeAppId(__appId)) {
        error = "invalid app id '" + __appId + "'";
        return false;
    }
    const std::string path = __context.DeviceRoot() + "/run/" + __appId + ".uidriver";
    const int fd = Sim::UnixSocket::Connect(path);
    if (fd < 0) {
        error = __appId + " is not running with a UI driver (no answer on " + path + ")";
        return false;
    }
    const std::string line = request.dump() + "\n";
    std::size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            error = "cannot send the request to " + __appId;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string text;
    const long long deadline = NowMs() + kAnswerTimeoutMs;
    char buf[65536];
    while (text.find('\n') == std::string::npos) {
        const long long left = deadline - NowMs();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) == 0) {
            ::close(fd);
            error = "no answer from " + __appId + " within " + std::to_string(kAnswerTimeoutMs / 1000) + " s";
            return false;
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) {
        error = __appId + " closed the connection without an answer";
        return false;
    }
    answer = nlohmann::json::parse(text.substr(0, end), nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        error = "malformed answer from " + __appId;
        return false;
    }
    return true;
}

int UiClient::Run(const std::string& command, const nlohmann::json& request, const char* printKey) const {
    if (!__context.HasDevice()) return __context.Fail(kExitFailed, command + ": no device at " + __context.DeviceRoot());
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
    if (printKey != nullptr && answer.contains(printKey)) out = answer[printKey];
    else out = nlohmann::ordered_json::parse(answer.dump());
    __context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
