#pragma once
#include "Command.h"

namespace VarnekDevice {

// set KEY=VALUE...: change device facts; running programs hear of it as change events.
class SetCommand : public Command {
public:
    const char* Name() const override { return "set"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
