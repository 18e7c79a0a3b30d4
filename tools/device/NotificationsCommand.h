#pragma once
#include "Command.h"

namespace VarnekDevice {

// notifications: the posted notifications, the text messages and the badge numbers as JSON.
class NotificationsCommand : public Command {
public:
    const char* Name() const override { return "notifications"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
