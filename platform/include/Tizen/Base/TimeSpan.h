/*
 * Holds one signed count of milliseconds, __ticks, as the whole state of the value. Every
 * operator, comparison and Negate works on that count alone, and the component getters and
 * ToString read it back out, so spans that total the same milliseconds behave the same however
 * they were built.
 */
#pragma once
// A signed length of time with millisecond resolution. Its ticks are
// milliseconds.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {

class TimeSpan : public Object {
public:
    TimeSpan();
    TimeSpan(int days, int hours, int minutes, int seconds = 0, int milliseconds = 0);
    // Explicit, so a bare integer never turns into a span by implicit conversion.
    explicit TimeSpan(long long ticks);
    TimeSpan(const TimeSpan& value) = default;
    TimeSpan& operator=(const TimeSpan& rhs) = default;
    ~TimeSpan() override;

    // Components; each carries the span's sign ("-1 day 2 hours" -> -1, -2).
    int GetDays() const;
    int GetHours() const;         // -23..23
    int GetMinutes() const;       // -59..59
    int GetSeconds() const;       // -59..59
    int GetMilliseconds() const;  // -999..999
    // Milliseconds in all.
    long long GetTicks() const { return __ticks; }
    // The span without its sign.
    TimeSpan GetDuration() const;
    // Flips the sign of the tick count through the ticks constructor.
    TimeSpan Negate() const { return TimeSpan(-__ticks); }

    int CompareTo(const TimeSpan& value) const;
    static int Compare(const TimeSpan& t1, const TimeSpan& t2);
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;

    TimeSpan operator+(const TimeSpan& rhs) const { return TimeSpan(__ticks + rhs.__ticks); }
    TimeSpan operator-(const TimeSpan& rhs) const { return TimeSpan(__ticks - rhs.__ticks); }
    TimeSpan operator-() const { return Negate(); }
    // Adds in place and returns this object so calls can be chained.
    TimeSpan& operator+=(const TimeSpan& rhs) {
        __ticks += rhs.__ticks;
        return *this;
    }
    TimeSpan& operator-=(const TimeSpan& rhs) {
        __ticks -= rhs.__ticks;
        return *this;
    }
    // Compares ticks only: TimeSpan(86400000LL) equals any span whose parts total one day.
    bool operator==(const TimeSpan& rhs) const { return __ticks == rhs.__ticks; }
    bool operator!=(const TimeSpan& rhs) const { return __ticks != rhs.__ticks; }
    bool operator<(const TimeSpan& rhs) const { return __ticks < rhs.__ticks; }
    bool operator>(const TimeSpan& rhs) const { return __ticks > rhs.__ticks; }
    bool operator<=(const TimeSpan& rhs) const { return __ticks <= rhs.__ticks; }
    bool operator>=(const TimeSpan& rhs) const { return __ticks >= rhs.__ticks; }

    // "[-][d.]hh:mm:ss[.fff]", e.g. "01:30:00", "-2.03:04:05.006".
    String ToString() const;

    static constexpr long long TICKS_PER_SECOND = 1000;
    static constexpr long long TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr long long TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    // 24 * 3,600,000 = 86,400,000 ticks, computed in long long.
    static constexpr long long TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

private:
    // Copied by the defaulted copy constructor and assignment.
    long long __ticks;
};

}}  // namespace Tizen::Base
