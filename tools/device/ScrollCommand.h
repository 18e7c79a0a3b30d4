#pragma once
#include "Command.h"

namespace VarnekDevice {

// scroll: scroll a scroll panel or list of a running program
class ScrollCommand : public Command {
public:
    const char* Name() const override { return "scroll"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
