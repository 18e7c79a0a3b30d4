#pragma once
#include "Command.h"

namespace VarnekDevice {

// keypad: act on the on-screen keypad of a running program
class KeypadCommand : public Command {
public:
    const char* Name() const override { return "keypad"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
