#pragma once
#include "Command.h"

namespace VarnekDevice {

// ui-state: move a running UI program to the foreground or background
class UiStateCommand : public Command {
public:
    const char* Name() const override { return "ui-state"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
