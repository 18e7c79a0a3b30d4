#pragma once
#include "Command.h"

namespace VarnekDevice {

// open-notification ID: open a notification as the user would.
class OpenNotificationCommand : public Command {
public:
    const char* Name() const override { return "open-notification"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
