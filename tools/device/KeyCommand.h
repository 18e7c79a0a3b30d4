#pragma once
#include "Command.h"

namespace VarnekDevice {

// key: press hardware key 52 (select) or 157 (back) in a running program
class KeyCommand : public Command {
public:
    const char* Name() const override { return "key"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
