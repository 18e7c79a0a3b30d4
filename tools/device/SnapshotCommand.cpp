/*
 * Sends a "snapshot" request to the running program's UI driver through UiClient, with the PNG
 * path made absolute and normalised first.
 */
#include "SnapshotCommand.h"

#include "ToolContext.h"
#include "UiClient.h"

#include <filesystem>

namespace VarnekDevice {

const char* SnapshotCommand::Summary() const { return "render a running program's screen to a PNG file"; }

const char* SnapshotCommand::Help() const {
    return "usage: varnek-device [--device DIR] snapshot APPID FILE.png\n"
           "\n"
           "Renders the current screen (form, controls and texts, bitmaps, the open keypad,\n"
           "popups on top) at the device's screen size to FILE.png.\n"
           "\n"
           "Output: {\"ok\":true,\"path\":\"/abs/FILE.png\",\"width\":720,\"height\":1280}\n";
}

int SnapshotCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 2) return context.Fail(kExitUsage, "snapshot: give the app id and the PNG file");
    std::error_code ec;
    // Resolved against this tool's working directory before sending. lexically_normal then turns
    // "/home/u/./shots/../a.png" into "/home/u/a.png" without checking the disk.
    const std::filesystem::path file = std::filesystem::absolute(args[1], ec);
    if (ec) return context.Fail(kExitUsage, "snapshot: bad file name '" + args[1] + "'");
    return UiClient(context, args[0])
        .Run("snapshot", {{"cmd", "snapshot"}, {"path", file.lexically_normal().string()}});
}

}  // namespace VarnekDevice
