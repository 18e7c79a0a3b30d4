#pragma once
#include "Command.h"

namespace VarnekDevice {

// type: type text into an edit field of a running program
class TypeCommand : public Command {
public:
    const char* Name() const override { return "type"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
