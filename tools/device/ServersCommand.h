#pragma once
#include "Command.h"

namespace VarnekDevice {

// servers start|stop: the local account servers of this device, in the background.
class ServersCommand : public Command {
public:
    const char* Name() const override { return "servers"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
