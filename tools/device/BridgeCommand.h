#pragma once
#include "Command.h"

namespace VarnekDevice {

// bridge: deliver a JavaScript-bridge call from the page of a running program's web control
class BridgeCommand : public Command {
public:
    const char* Name() const override { return "bridge"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
