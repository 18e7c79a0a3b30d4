// The wall clock behind SystemTime, with a test override.
#include <Sim/Clock.h>

#include <chrono>
#include <mutex>

namespace Sim { namespace Clock {
namespace {

std::mutex gMutex;
bool gFixed = false;
std::int64_t gFixedMs = 0;

// 2000 is leap because it divides by 400; 1900 is not, because it divides by 100 but not by 400.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous year and
    // February 29 falls at the end of a year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // doy is the day counted from March 1. March 1 gives (153*0+2)/5 = 0, and January 1 gives
    // (153*10+2)/5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y becomes 1969, era 4, yoe 369, doe 135080, and 4*146097+135080 = 719468, so
    // the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::int64_t NowUnixMs() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        // The lock is released before the system clock is read.
        if (gFixed) return gFixedMs;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetFixedTime(std::int64_t unixMs) {
    std::lock_guard<std::mutex> lock(gMutex);
    gFixed = true;
    gFixedMs = unixMs;
}

void Advance(std::int64_t ms) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Advance has no effect unless a fixed time is set.
    if (gFixed) gFixedMs += ms;
}

void ClearFixedTime() {
    std::lock_guard<std::mutex> lock(gMutex);
    gFixed = false;
}

bool IsFixed() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gFixed;
}

// Out-of-range fields return false and leave out untouched; day is checked against the month's
// length. For example, 1970-01-02 00:00:01 gives 86400000 + 1000 = 86401000.
bool UtcToUnixMs(int year, int month, int day, int hour, int minute, int second, std::int64_t& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    out = ((days * 24 + hour) * 60 + minute) * 60 * 1000LL + second * 1000LL;
    return true;
}

}}  // namespace Sim::Clock
