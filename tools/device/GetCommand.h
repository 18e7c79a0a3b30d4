#pragma once
#include "Command.h"

namespace VarnekDevice {

// get [KEY...]: the device facts as JSON.
class GetCommand : public Command {
public:
    const char* Name() const override { return "get"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
