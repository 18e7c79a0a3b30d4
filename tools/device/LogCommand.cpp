/*
 * Prints a program's log as JSON lines. Run parses an app id and an optional --tail count and
 * builds the path run/APPID.log under the device root. It reads the rolled-over APPID.log.1 first
 * and the current file second, keeping at most the last N lines in a deque as it goes.
 */
#include "LogCommand.h"

#include "ToolContext.h"
#include "UiCommandArgs.h"
#include "Utf8Json.h"

#include <deque>
#include <fstream>

namespace VarnekDevice {

const char* LogCommand::Summary() const { return "print the log of a program started on the device"; }

const char* LogCommand::Help() const {
    return "usage: varnek-device [--device DIR] log APPID [--tail N]\n"
           "\n"
           "The log of APPID (run/APPID.log: its log records and anything it wrote to\n"
           "stderr), one entry per line, after the lines of the older file the log was rolled\n"
           "to at 1 MiB (run/APPID.log.1), when there is one; --tail N keeps the last N lines.\n"
           "\n"
           "Output: {\"path\":\".../run/APPID.log\",\"lines\":[\"...\", ...]}\n";
}

int LogCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    // -1 means no --tail was given, so every line is kept.
    int tail = -1;
    std::string appId;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--tail") {
            if (i + 1 >= args.size() || !ParseInt(args[i + 1], tail) || tail < 0)
                return context.Fail(kExitUsage, "log: --tail needs a count");
            ++i;
        } else if (appId.empty()) {
            appId = args[i];
        } else {
            return context.Fail(kExitUsage, "log: unexpected argument '" + args[i] + "'");
        }
    }
    // Rejects ids that would lead out of run/ once put into the path, such as ".." or "a/b", as
    // well as an empty id.
    if (appId.empty() || appId == "." || appId == ".." || appId.find('/') != std::string::npos)
        return context.Fail(kExitUsage, "log: give a valid app id");
    if (!context.HasDevice()) return context.Fail(kExitFailed, "log: no device at " + context.DeviceRoot());
    const std::string path = context.DeviceRoot() + "/run/" + appId + ".log";
    std::ifstream in(path, std::ios::binary);
    // Only the current log must exist. A missing .log.1 leaves that stream failed, and the loop
    // below skips it.
    if (!in) return context.Fail(kExitFailed, "log: no log for " + appId + " (" + path + ")");
    std::deque<std::string> lines;
    std::string line;
    std::ifstream older(path + ".1", std::ios::binary);
    // The older file is read first so lines come out in time order and --tail keeps the newest
    // ones.
    for (std::ifstream* pFile : {&older, &in}) {
        while (*pFile && std::getline(*pFile, line)) {
            lines.push_back(ValidUtf8(line));
            // Drops the oldest line once there are more than tail. E.g. --tail 2 over lines a, b,
            // c leaves b, c, and --tail 0 leaves nothing.
            if (tail >= 0 && static_cast<int>(lines.size()) > tail) lines.pop_front();
        }
    }
    nlohmann::ordered_json out;
    out["path"] = path;
    out["lines"] = nlohmann::ordered_json::array();
    for (const std::string& l : lines) out["lines"].push_back(l);
    context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
