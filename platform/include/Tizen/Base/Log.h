#pragma once
// Program logging. AppLog and AppLogException take a printf-style narrow
// format: %s is UTF-8 char*, %ls / %S wide text (String::GetPointer()), plus
// the usual numeric conversions and positional %1$d. Formatting does not depend
// on the C locale. Every line goes to the process's log sink (Sim/Log.h) with
// the calling function (__PRETTY_FUNCTION__) and line number.
//
// AppAssert(cond) logs an Assert line (always also to stderr) and aborts the
// process when cond is false.

#if defined(__GNUC__)
#define VARNEK_LOG_PRINTF(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))
#else
#define VARNEK_LOG_PRINTF(fmtIndex, argIndex)
#endif

void AppLogInternal(const char* pFunction, int lineNumber, const char* pFormat, ...) VARNEK_LOG_PRINTF(3, 4);
void AppLogExceptionInternal(const char* pFunction, int lineNumber, const char* pFormat, ...) VARNEK_LOG_PRINTF(3, 4);
[[noreturn]] void AppassertInternal(const char* pFunction, int lineNumber);

#define AppLog(...) AppLogInternal(__PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
#define AppLogException(...) AppLogExceptionInternal(__PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
#define AppAssert(condition)                                  \
    do {                                                      \
        if (!(condition)) {                                   \
            AppassertInternal(__PRETTY_FUNCTION__, __LINE__); \
        }                                                     \
    } while (0)
