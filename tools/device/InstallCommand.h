#pragma once
#include "Command.h"

namespace VarnekDevice {

// install: registers the two programs of package q7rm21vx9k and copies their resources.
class InstallCommand : public Command {
public:
    const char* Name() const override { return "install"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
