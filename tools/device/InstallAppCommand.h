#pragma once
#include "Command.h"

namespace VarnekDevice {

// install-app APPID: registers an app id (by default this tool, as a test caller)
class InstallAppCommand : public Command {
public:
    const char* Name() const override { return "install-app"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
