#pragma once
#include "Command.h"

namespace VarnekDevice {

// log: the log file of a program started on the device
class LogCommand : public Command {
public:
    const char* Name() const override { return "log"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
