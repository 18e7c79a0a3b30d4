// Injected failures for tests: a named stand-in call returns a chosen code a
// given number of times (or always).
#include <Sim/Faults.h>

#include <map>
#include <mutex>

namespace Sim {

namespace {

struct Injection {
    result code;
    // A positive count goes down by one on each taken failure; a count of zero is never stored,
    // because InjectFailure erases the entry instead.
    int times;  // < 0: always
};

std::mutex& FaultMutex() {
    // Allocated on the heap and never destroyed, so injections still work during static
    // destruction.
    static std::mutex* m = new std::mutex;
    return *m;
}

std::map<std::string, Injection>& Faults() {
    static auto* faults = new std::map<std::string, Injection>;
    return *faults;
}

}  // namespace

void InjectFailure(const std::string& call, result code, int times) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    if (times == 0) {
        Faults().erase(call);
        return;
    }
    // Replaces any earlier injection for the same call, which also resets its count.
    Faults()[call] = Injection{code, times};
}

void ClearInjectedFailures() {
    std::lock_guard<std::mutex> lock(FaultMutex());
    Faults().clear();
}

result TakeInjectedFailure(const char* call) {
    if (call == nullptr) {
        return E_SUCCESS;
    }
    std::lock_guard<std::mutex> lock(FaultMutex());
    auto& faults = Faults();
    if (faults.empty()) {
        return E_SUCCESS;
    }
    auto it = faults.find(call);
    if (it == faults.end()) {
        return E_SUCCESS;
    }
    result code = it->second.code;
    // A negative count never reaches zero, so the entry stays. With times 2, the call gets the
    // code twice, and the second take erases it.
    if (it->second.times > 0 && --it->second.times == 0) {
        faults.erase(it);
    }
    return code;
}

}  // namespace Sim
