#pragma once
#include "Command.h"

namespace VarnekDevice {

// running: the ids of the running apps
class RunningCommand : public Command {
public:
    const char* Name() const override { return "running"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
