#pragma once
#include "Command.h"

namespace VarnekDevice {

// accounts: every row of the device's account store as JSON.
class AccountsCommand : public Command {
public:
    const char* Name() const override { return "accounts"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
