#pragma once
#include "Command.h"

namespace VarnekDevice {

// listen APPID PORT: receives message-port messages as a test app
class ListenCommand : public Command {
public:
    const char* Name() const override { return "listen"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
