// The process's log sink (Sim/Log.h) and the program logging calls
// (Tizen/Base/Log.h) that feed it.
#include <Sim/Log.h>
#include <Sim/Format.h>
#include <Sim/LogFile.h>
#include <Tizen/Base/Log.h>

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace Sim {

namespace {

class Sink {
public:
    Sink() {
#ifdef VARNEK_TEST_HOOKS
        // A test hook: the file a test names. Other builds log only where the launcher says.
        const char* path = std::getenv("VARNEK_LOG_FILE");
        if (path != nullptr && *path != '\0') {
            OpenFile(path);
        }
#endif
        const char* toStderr = std::getenv("VARNEK_LOG_STDERR");
        __toStderr = toStderr != nullptr && std::strcmp(toStderr, "1") == 0;
        // The launcher's log file in run/, which it gave the program as its stderr.
        const char* stderrLog = std::getenv("VARNEK_STDERR_LOG");
        if (stderrLog != nullptr) __stderrLog = stderrLog;
    }

    void SetFile(const std::string& path) {
        std::lock_guard<std::mutex> lock(__mutex);
        CloseFile();
        if (!path.empty()) {
            OpenFile(path.c_str());
        }
    }

    void SetStderr(bool on) {
        std::lock_guard<std::mutex> lock(__mutex);
        __toStderr = on;
    }

    void StartCapture() {
        std::lock_guard<std::mutex> lock(__mutex);
        __captured.clear();
        __capturing = true;
    }

    void StopCapture() {
        std::lock_guard<std::mutex> lock(__mutex);
        __capturing = false;
    }

    std::vector<LogLine> Captured() {
        std::lock_guard<std::mutex> lock(__mutex);
        return __captured;
    }

    bool Contains(const std::string& text) {
        std::lock_guard<std::mutex> lock(__mutex);
        for (const LogLine& line : __captured) {
            if (line.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Whether a line would be recorded anywhere (file, stderr or capture); an assertion always is.
    bool Records() {
        std::lock_guard<std::mutex> lock(__mutex);
        return __fd >= 0 || __toStderr || __capturing;
    }

    void Write(LogLevel level, const char* function, int lineNumber, std::string message) {
        std::string fn = function != nullptr ? function : "";
        std::lock_guard<std::mutex> lock(__mutex);
        // An assertion always reaches stderr: the process aborts right after it.
        bool toStderr = __toStderr || level == LogLevel::Assert;
        if (__fd >= 0 || toStderr) {
            std::string record = Record(level, fn, lineNumber, message);
            // A log whose full file cannot be rolled gets no more records: it stays bounded.
            if (__fd >= 0) {
                if (LogFile::MakeRoom(__fd, __path, record.size())) {
                    WriteAll(__fd, record);
                } else {
                    CloseFile();
                }
            }
            if (toStderr) {
                if (!__stderrLog.empty() && !LogFile::MakeRoom(STDERR_FILENO, __stderrLog, record.size())) {
                    __stderrLog.clear();
                    __toStderr = false;
                }
                if (__toStderr || level == LogLevel::Assert) WriteAll(STDERR_FILENO, record);
            }
        }
        if (__capturing) {
            __captured.push_back(LogLine{level, std::move(fn), lineNumber, std::move(message)});
        }
    }

private:
    // Appended to; refused when a link or a file of another user is planted at path (LogFile).
    void OpenFile(const char* path) {
        __fd = LogFile::Open(path);
        __path = __fd >= 0 ? path : "";
    }

    void CloseFile() {
        if (__fd >= 0) {
            ::close(__fd);
            __fd = -1;
        }
        __path.clear();
    }

    static char Letter(LogLevel level) {
        switch (level) {
            case LogLevel::Info: return 'I';
            case LogLevel::Exception: return 'E';
            case LogLevel::Assert: return 'A';
        }
        return '?';
    }

    // One line: "<UTC time> <pid> <level> <function>:<line> <message>\n".
    static std::string Record(LogLevel level, const std::string& fn, int lineNumber, const std::string& message) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        tm utc{};
        ::gmtime_r(&now.tv_sec, &utc);
        char head[96];
        std::snprintf(head, sizeof head, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ %ld %c ", utc.tm_year + 1900,
                      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                      static_cast<long>(now.tv_nsec / 1000000), static_cast<long>(::getpid()), Letter(level));
        std::string record = head;
        record += fn;
        record += ':';
        record += std::to_string(lineNumber);
        record += ' ';
        std::size_t end = message.size();
        while (end > 0 && (message[end - 1] == '\n' || message[end - 1] == '\r')) {
            --end;
        }
        for (std::size_t i = 0; i < end; ++i) {
            unsigned char c = static_cast<unsigned char>(message[i]);
            if (c == '\n') {
                record += "\\n";
            } else if (c == '\r') {
                record += "\\r";
            } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                record += hex;
            } else {
                record += static_cast<char>(c);
            }
        }
        record += '\n';
        return record;
    }

    static void WriteAll(int fd, const std::string& data) {
        const char* p = data.data();
        std::size_t left = data.size();
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;  // a log line is never worth failing the program
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }

    std::mutex __mutex;
    int __fd = -1;
    std::string __path;       // the file of __fd
    std::string __stderrLog;  // the file on stderr, kept under the size limit; empty: not a log file
    bool __toStderr = false;
    bool __capturing = false;
    std::vector<LogLine> __captured;
};

Sink& TheSink() {
    // Never destroyed: threads and exit handlers may still log.
    static Sink* sink = new Sink();
    return *sink;
}

}  // namespace

void SetLogFile(const std::string& path) { TheSink().SetFile(path); }

void SetLogToStderr(bool on) { TheSink().SetStderr(on); }

void StartLogCapture() { TheSink().StartCapture(); }

void StopLogCapture() { TheSink().StopCapture(); }

std::vector<LogLine> CapturedLog() { return TheSink().Captured(); }

bool LogContains(const std::string& text) { return TheSink().Contains(text); }

}  // namespace Sim

void AppLogInternal(const char* pFunction, int lineNumber, const char* pFormat, ...) {
    if (!Sim::TheSink().Records()) return;  // nobody reads it: not even formatted
    va_list ap;
    va_start(ap, pFormat);
    std::string message = Sim::FormatNarrow(pFormat, ap);
    va_end(ap);
    Sim::TheSink().Write(Sim::LogLevel::Info, pFunction, lineNumber, std::move(message));
}

void AppLogExceptionInternal(const char* pFunction, int lineNumber, const char* pFormat, ...) {
    if (!Sim::TheSink().Records()) return;
    va_list ap;
    va_start(ap, pFormat);
    std::string message = Sim::FormatNarrow(pFormat, ap);
    va_end(ap);
    Sim::TheSink().Write(Sim::LogLevel::Exception, pFunction, lineNumber, std::move(message));
}

void AppassertInternal(const char* pFunction, int lineNumber) {
    Sim::TheSink().Write(Sim::LogLevel::Assert, pFunction, lineNumber, "Assertion failed.");
    std::abort();
}
