// Request lines of the UI driver's socket (one JSON request per line), as the running
// program executes them. Property: every line gets one JSON object answer with "ok".
#include "FuzzDevice.h"

#include <Sim/UiDriver.h>

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string snapshot = Fuzz::FuzzDevice::Root() + "/snapshot.png";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    while (pos <= input.size()) {
        std::size_t end = input.find('\n', pos);
        if (end == std::string::npos) end = input.size();
        std::string line = input.substr(pos, end - pos);
        pos = end + 1;
        // A snapshot writes where the request says: here, only into the fuzz device.
        nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
        if (request.is_object() && request.contains("path")) {
            request["path"] = snapshot;
            line = request.dump();
        }
        const nlohmann::json answer = nlohmann::json::parse(Sim::UiDriver::ExecuteLine(line), nullptr, false);
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
            Fuzz::FuzzDevice::Fail("a request line without a proper answer");
    }
    return 0;
}
