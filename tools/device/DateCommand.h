#pragma once
#include "Command.h"

namespace VarnekDevice {

// date: pick a date in (or cancel) a date field of a running program
class DateCommand : public Command {
public:
    const char* Name() const override { return "date"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
