#pragma once
#include "Command.h"

namespace VarnekDevice {

// appcontrol: sends an AppControl request as a caller app and prints the answer
class AppControlCommand : public Command {
public:
    const char* Name() const override { return "appcontrol"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
