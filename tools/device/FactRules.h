#pragma once
// The device facts the tool knows (Sim/Device.h), what values each accepts and
// how each appears in JSON (bool facts as true/false, screen_width as a number,
// the rest as strings).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace VarnekDevice {

class FactRules {
public:
    // Every fact key, in the order `get` lists them.
    static const std::vector<std::string>& Keys();
    static bool IsKnown(const std::string& key);
    // True when value is acceptable for key; otherwise why says what is expected.
    static bool Validate(const std::string& key, const std::string& value, std::string& why);
    // The fact's stored text as a JSON value.
    static nlohmann::ordered_json ToJson(const std::string& key, const std::string& value);
    // One line per fact for --help: "  key   what it accepts".
    static std::string Describe();
};

}  // namespace VarnekDevice
