#pragma once
// The wall clock behind SystemTime::GetCurrentTime. Tests may fix it to a
// chosen instant and move it forward by hand; otherwise it is the real UTC
// clock of the machine.
#include <cstdint>

namespace Sim { namespace Clock {

// Milliseconds since 1970-01-01T00:00:00Z: the fixed time when one is set, else the real time.
std::int64_t NowUnixMs();

// Fixes the clock at unixMs until ClearFixedTime. Thread-safe.
void SetFixedTime(std::int64_t unixMs);
// Moves a fixed clock forward by ms (no effect on the real clock).
void Advance(std::int64_t ms);
void ClearFixedTime();
bool IsFixed();

// Milliseconds since 1970-01-01T00:00:00Z of a UTC calendar time; false for fields out of range
// (month 1..12, day within the month, hour 0..23, minute and second 0..59, year 1..9999).
bool UtcToUnixMs(int year, int month, int day, int hour, int minute, int second, std::int64_t& out);

}}  // namespace Sim::Clock
