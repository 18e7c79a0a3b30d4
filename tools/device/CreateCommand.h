#pragma once
#include "Command.h"

namespace VarnekDevice {

// create: a fresh device at the root, with the default facts.
class CreateCommand : public Command {
public:
    const char* Name() const override { return "create"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
