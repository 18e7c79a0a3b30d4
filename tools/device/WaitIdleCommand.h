#pragma once
#include "Command.h"

namespace VarnekDevice {

// wait-idle: wait until a running program's main loop is idle
class WaitIdleCommand : public Command {
public:
    const char* Name() const override { return "wait-idle"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
