#include "LaunchEnvironment.h"

#include "Wire.h"

#include <Sim/LockWait.h>
#include <Sim/PeerProcess.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define VARNEK_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VARNEK_SANITIZED_BUILD 1
#endif
#endif

namespace Sim {

namespace {

// What a name's value is: fixed, the device, the app, one of the launch's descriptors, the app's
// log in run/, or (a name passed on from the launcher's own environment) any.
enum class Value { kFixed, kDevice, kAppId, kReadyFd, kRequestFd, kLockWaitLeft, kStderrLog, kAny };
// When a launch gives the name.
enum class When { kAlways, kStderrLog, kOwnLog, kPassedOn };

struct Name {
    const char* name;
    Value value;
    const char* fixed;
    When when;
};

// Every name a launch gives. A fixed program path and the platform's locale: the programs take
// their display language from the device's settings, not from the environment. The launch's
// own marks: the request's connection and ready pipe, the log, what the request's road has left
// to wait for locks (Sim/LockWait.h). The
// program's log goes to stderr unless (in a build with test hooks) the caller chose a log
// destination of its own. A name may have two rows; a value either accepts is the name's.
constexpr Name kNames[] = {
    {"PATH", Value::kFixed, "/usr/local/bin:/usr/bin:/bin", When::kAlways},
    {"LANG", Value::kFixed, "C.UTF-8", When::kAlways},
    {"VARNEK_DEVICE", Value::kDevice, nullptr, When::kAlways},
    {"VARNEK_APP_ID", Value::kAppId, nullptr, When::kAlways},
    {"VARNEK_LAUNCH_REQUEST", Value::kFixed, "1", When::kAlways},
    {LockWait::kLaunchVariable, Value::kLockWaitLeft, nullptr, When::kAlways},
    {"VARNEK_READY_FD", Value::kReadyFd, nullptr, When::kAlways},
    {"VARNEK_REQUEST_FD", Value::kRequestFd, nullptr, When::kAlways},
    {"VARNEK_STDERR_LOG", Value::kStderrLog, nullptr, When::kStderrLog},
    {"VARNEK_LOG_STDERR", Value::kFixed, "1", When::kOwnLog},
#ifdef VARNEK_TEST_HOOKS
    // The tests' settings: log destination, fonts, manual clock, the named stop point that a
    // program on a developer-mode device acts on.
    {"VARNEK_LOG_FILE", Value::kAny, nullptr, When::kPassedOn},
    {"VARNEK_LOG_STDERR", Value::kAny, nullptr, When::kPassedOn},
    {"VARNEK_FONT_DIR", Value::kAny, nullptr, When::kPassedOn},
    {"VARNEK_MANUAL_CLOCK", Value::kAny, nullptr, When::kPassedOn},
    {"VARNEK_STOP_AT", Value::kAny, nullptr, When::kPassedOn},
#endif
#ifdef VARNEK_SANITIZED_BUILD
    {"ASAN_OPTIONS", Value::kAny, nullptr, When::kPassedOn},
    {"UBSAN_OPTIONS", Value::kAny, nullptr, When::kPassedOn},
    {"LSAN_OPTIONS", Value::kAny, nullptr, When::kPassedOn},
#endif
};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];
static_assert(kNameCount <= 32, "the names seen are kept in 32 bits");

// Whether the caller chose a log destination of its own (in a build with test hooks).
bool CallersLog() {
#ifdef VARNEK_TEST_HOOKS
    return std::getenv("VARNEK_LOG_FILE") != nullptr || std::getenv("VARNEK_LOG_STDERR") != nullptr;
#else
    return false;
#endif
}

bool Gives(const Name& row, const LaunchEnvironment::Launch& launch, bool callersLog) {
    switch (row.when) {
        case When::kStderrLog: return launch.stderrLog;
        case When::kOwnLog: return !callersLog;
        case When::kPassedOn: return std::getenv(row.name) != nullptr;
        case When::kAlways: break;
    }
    return true;
}

// Milliseconds a launch hands on: a plain decimal number, 0 to kLockWaitMs.
bool IsLockWaitLeft(const std::string& value) {
    std::int64_t ms = 0;
    return LockWait::ParseLeftMs(value.c_str(), ms);
}

// The length of each row's name, counted once.
const std::size_t* NameLengths() {
    static const auto lengths = [] {
        std::array<std::size_t, kNameCount> counted{};
        for (std::size_t i = 0; i < kNameCount; ++i) counted[i] = std::strlen(kNames[i].name);
        return counted;
    }();
    return lengths.data();
}

// The first row of the name of length bytes at name; kNameCount when a launch does not give it.
std::size_t FirstRow(const char* name, std::size_t length) {
    const std::size_t* lengths = NameLengths();
    for (std::size_t i = 0; i < kNameCount; ++i)
        if (lengths[i] == length && std::memcmp(name, kNames[i].name, length) == 0) return i;
    return kNameCount;
}

// Whether a row of name (from first on) takes value; the device, app and log are kept in facts
// and log, to be held to each other once every entry has been read.
bool Takes(std::size_t first, const std::string& value, LaunchEnvironment::Facts& facts, std::string& log) {
    bool taken = false;
    for (std::size_t i = first; i < kNameCount; ++i) {
        const Name& row = kNames[i];
        if (std::strcmp(row.name, kNames[first].name) != 0) continue;
        switch (row.value) {
            case Value::kFixed: taken = taken || value == row.fixed; break;
            case Value::kReadyFd: taken = taken || value == std::to_string(LaunchEnvironment::kReadyFd); break;
            case Value::kRequestFd: taken = taken || value == std::to_string(LaunchEnvironment::kRequestFd); break;
            case Value::kLockWaitLeft: taken = taken || IsLockWaitLeft(value); break;
            case Value::kDevice:
                facts.device = value;
                taken = taken || !value.empty();
                break;
            case Value::kAppId:
                facts.appId = facts.namedAppId = value;
                taken = taken || !value.empty();
                break;
            case Value::kStderrLog:
                log = value;
                taken = true;
                break;
            case Value::kAny: taken = true; break;
        }
    }
    return taken;
}

}  // namespace

std::string LaunchEnvironment::StderrLogPath(const std::string& root, const std::string& appId) {
    return Wire::RunDir(root) + "/" + appId + ".log";
}

std::vector<std::string> LaunchEnvironment::For(const std::string& root, const std::string& appId,
                                                const Launch& launch) {
    const bool callersLog = CallersLog();
    std::vector<std::string> env;
    for (const Name& row : kNames) {
        if (!Gives(row, launch, callersLog)) continue;
        std::string value;
        switch (row.value) {
            case Value::kFixed: value = row.fixed; break;
            case Value::kDevice: value = root; break;
            case Value::kAppId: value = appId; break;
            case Value::kReadyFd: value = std::to_string(kReadyFd); break;
            case Value::kRequestFd: value = std::to_string(kRequestFd); break;
            case Value::kLockWaitLeft:
                value = std::to_string(std::clamp<std::int64_t>(launch.lockWaitLeftMs, 0, kLockWaitMs));
                break;
            case Value::kStderrLog: value = StderrLogPath(root, appId); break;
            case Value::kAny: value = std::getenv(row.name); break;
        }
        env.push_back(std::string(row.name) + "=" + value);
    }
    return env;
}

LaunchEnvironment::Facts LaunchEnvironment::Read(const std::string& environment) {
    Facts facts;
    facts.loaderVariable = false;
    bool launch = true;
    std::uint32_t seen = 0;  // by the first row of each name
    std::string log;
    bool hasLog = false;
    // One buffer for each entry's name and value: an environment of many entries is read without
    // an allocation for each.
    std::string name, value;
    for (std::size_t at = 0; at < environment.size();) {
        std::size_t end = environment.find('\0', at);
        if (end == std::string::npos) end = environment.size();
        const void* pEquals = std::memchr(environment.data() + at, '=', end - at);
        const bool hasValue = pEquals != nullptr;
        const std::size_t equals =
            hasValue ? static_cast<std::size_t>(static_cast<const char*>(pEquals) - environment.data()) : end;
        name.assign(environment, at, equals - at);
        if (PeerProcess::IsLoaderVariable(name)) facts.loaderVariable = true;
        const std::size_t row = FirstRow(name.data(), name.size());
        if (!hasValue || row == kNameCount || (seen & (1u << row)) != 0) {
            launch = false;  // no launch gives it, or not so, or twice
        } else {
            seen |= 1u << row;
            hasLog = hasLog || kNames[row].value == Value::kStderrLog;
            value.assign(environment, equals + 1, end - equals - 1);
            launch = Takes(row, value, facts, log) && launch;
        }
        at = end + 1;
    }
    for (std::size_t i = 0; i < kNameCount; ++i)
        if (kNames[i].when == When::kAlways && (seen & (1u << i)) == 0) launch = false;
    if (hasLog && log != StderrLogPath(facts.device, facts.appId)) launch = false;
    facts.launch = launch && !facts.loaderVariable;
    if (!facts.launch) {
        facts.device.clear();
        facts.appId.clear();
    }
    return facts;
}

}  // namespace Sim
