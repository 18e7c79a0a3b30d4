// Request lines of the UI driver's socket (one JSON request per line), as the running
// program executes them. Property: every line gets one JSON object answer with "ok".
#include "FuzzDevice.h"

#include <Sim/UiDriver.h>

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::FuzzDevice::Root();  // the device whose facts the requests change
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    while (pos <= input.size()) {
        std::size_t end = input.find('\n', pos);
        if (end == std::string::npos) end = input.size();
        std::string line = input.substr(pos, end - pos);
        pos = end + 1;
        // A snapshot renders the screen to the file the request names: it is not run here
        // (its only input is that path, and drawing would take most of the time).
        const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
        if (request.is_object() && request.contains("cmd") && request["cmd"] == "snapshot") continue;
        const nlohmann::json answer = nlohmann::json::parse(Sim::UiDriver::ExecuteLine(line), nullptr, false);
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
            Fuzz::FuzzDevice::Fail("a request line without a proper answer");
    }
    return 0;
}
