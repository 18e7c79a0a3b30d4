#pragma once
#include "Command.h"

namespace VarnekDevice {

// redraw: draw a running program's current form again
class RedrawCommand : public Command {
public:
    const char* Name() const override { return "redraw"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
