#pragma once
#include "Command.h"

namespace VarnekDevice {

// advance-clock: move a running program's manual loop clock forward
class AdvanceClockCommand : public Command {
public:
    const char* Name() const override { return "advance-clock"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
