#pragma once
// The device clock. The time comes from Sim::Clock: the real UTC clock, or the
// test clock when a test fixed it (Sim/Clock.h).
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Result.h>

namespace Tizen { namespace System {

enum TimeMode {
    UTC_TIME = 0,
    WALL_TIME = 1,      // the device's local time; the simulated device runs on UTC
    STANDARD_TIME = 2,  // as WALL_TIME
};

class SystemTime {
public:
    // The current time in UTC. Can be failed by Sim::InjectFailure("SystemTime::GetCurrentTime").
    static result GetCurrentTime(Tizen::Base::DateTime& currentTime);
    static result GetCurrentTime(TimeMode timeMode, Tizen::Base::DateTime& currentTime);
    // Milliseconds since 1970-01-01T00:00:00Z.
    static result GetTicks(long long& ticks);

private:
    SystemTime() = delete;
};

}}  // namespace Tizen::System
