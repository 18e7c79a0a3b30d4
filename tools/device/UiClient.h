#pragma once
// The device tool's side of a running program's UI driver socket
// (<device>/run/<appId>.uidriver): sends one JSON request line and reads the one
// answer line. The protocol is described in platform/include/Sim/UiDriver.h.
#include <nlohmann/json.hpp>

#include <string>

namespace VarnekDevice {

class ToolContext;

class UiClient {
public:
    // How long an answer may take (the program may be busy on its main loop).
    static constexpr int kAnswerTimeoutMs = 60000;

    UiClient(const ToolContext& context, const std::string& appId);

    // Runs a request for a command: prints the answer (or its "screen" when given) as
    // JSON, or the driver's error on stderr. Returns the command's exit code.
    int Run(const std::string& command, const nlohmann::json& request, const char* printKey = nullptr) const;

private:
    // Sends request (its texts valid UTF-8: Run checks them) and returns the answer. False
    // (with a message in error) when the app id is unusable, the program does not serve a
    // driver, or no answer came.
    bool Call(const nlohmann::json& request, nlohmann::json& answer, std::string& error) const;

    const ToolContext& __context;
    std::string __appId;
};

}  // namespace VarnekDevice
