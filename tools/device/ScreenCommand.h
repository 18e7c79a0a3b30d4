#pragma once
#include "Command.h"

namespace VarnekDevice {

// screen: print a running program's current screen as JSON
class ScreenCommand : public Command {
public:
    const char* Name() const override { return "screen"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
