#pragma once
#include "Command.h"

namespace VarnekDevice {

// rotate: turn the device of a running program
class RotateCommand : public Command {
public:
    const char* Name() const override { return "rotate"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
