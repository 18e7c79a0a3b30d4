#pragma once
// The log sink of a process: every AppLog line, in order, with its level.
// Lines go to the program's log file (when set) and optionally to stderr;
// tests capture them because the texts are part of the programs' behaviour.
#include <string>
#include <vector>

namespace Sim {

enum class LogLevel { Info, Exception, Assert };

struct LogLine {
    LogLevel level;
    std::string function;
    int line;
    std::string message;   // the formatted text, UTF-8
};

void SetLogFile(const std::string& path);   // empty: no file
void SetLogToStderr(bool on);
void StartLogCapture();                      // clears what was captured
void StopLogCapture();
std::vector<LogLine> CapturedLog();
bool LogContains(const std::string& text);   // any captured message containing text

}  // namespace Sim
