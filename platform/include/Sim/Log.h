#pragma once
// The log sink of a process: every AppLog line, in order, with its level.
// Lines go to the program's log file (when set) and optionally to stderr;
// tests capture them because the texts are part of the programs' behaviour.
//
// Defaults: lines go to stderr when $VARNEK_LOG_STDERR is "1" (the launcher sets it: the
// program's stderr is then its log in run/), and, in a build with test hooks (the builds that
// build the tests) only, to $VARNEK_LOG_FILE when set (appended to). All calls are thread-safe.
// A log file is opened and kept as Sim/LogFile.h says: never through a link, and
// rolled to "<name>.1" before a record would take it past 1 MiB. So is the
// program's stderr when the launcher made it the app's log file in run/ and named
// that file in $VARNEK_STDERR_LOG. A log whose full file cannot be rolled (a link
// planted at its name meanwhile) gets no more records.
//
// A written line (file and stderr) is one record:
//   2026-01-31T12:34:56.789Z 4242 I virtual bool VarnekApp::OnAppInitializing(Tizen::App::AppRegistry&):57 message
// that is: UTC time with milliseconds, process id, level letter (I = AppLog,
// E = AppLogException, A = AppAssert), function:line, and the message. Line
// breaks and other control characters (except tab) inside the message are
// written as \n, \r or \xNN, so one record is always one line and a logged
// value cannot forge another record; a trailing line break is dropped.
// Captured lines keep the message exactly as formatted.
#include <string>
#include <vector>

namespace Sim {

enum class LogLevel { Info, Exception, Assert };

struct LogLine {
    LogLevel level;
    std::string function;
    int line;
    std::string message;  // the formatted text, UTF-8
};

void SetLogFile(const std::string& path);  // empty: no file
void SetLogToStderr(bool on);
void StartLogCapture();  // clears what was captured
void StopLogCapture();
std::vector<LogLine> CapturedLog();
bool LogContains(const std::string& text);  // any captured message containing text

}  // namespace Sim
