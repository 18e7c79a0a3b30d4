#include <Tizen/System/SystemTime.h>

#include <Sim/Clock.h>
#include <Sim/Faults.h>

namespace Tizen { namespace System {

using Tizen::Base::DateTime;

result SystemTime::GetCurrentTime(DateTime& currentTime) { return GetCurrentTime(UTC_TIME, currentTime); }

result SystemTime::GetCurrentTime(TimeMode timeMode, DateTime& currentTime) {
    if (timeMode < UTC_TIME || timeMode > STANDARD_TIME) return E_INVALID_ARG;
    if (const result r = Sim::TakeInjectedFailure("SystemTime::GetCurrentTime")) return r;
    // The simulated device keeps UTC as its local time, so every mode reads the same.
    DateTime now;
    result r = now.SetValue(1970, 1, 1);
    if (r == E_SUCCESS) r = now.AddMilliseconds(Sim::Clock::NowUnixMs());
    if (r != E_SUCCESS) return E_SYSTEM;
    currentTime = now;
    return E_SUCCESS;
}

result SystemTime::GetTicks(long long& ticks) {
    ticks = Sim::Clock::NowUnixMs();
    return E_SUCCESS;
}

}}  // namespace Tizen::System
