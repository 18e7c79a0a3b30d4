#pragma once
#include "Command.h"

namespace VarnekDevice {

// snapshot: render a running program's screen to a PNG file
class SnapshotCommand : public Command {
public:
    const char* Name() const override { return "snapshot"; }
    const char* Summary() const override;
    const char* Help() const override;
    int Run(ToolContext& context, const std::vector<std::string>& args) override;
};

}  // namespace VarnekDevice
