#pragma once
#include "Command.h"

namespace VarnekDevice {

// tap: tap a control of a running program by name or action id
class TapCommand : public Command {
public:
    const char* Name() const override { return "tap"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
