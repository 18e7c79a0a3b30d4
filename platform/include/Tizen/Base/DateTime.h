#pragma once
// A date and time of day in the proleptic Gregorian calendar, from
// 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999, with millisecond
// resolution. No time zone is attached. A change that fails leaves the value as it was.
#include <Tizen/Base/String.h>
#include <Tizen/Base/TimeSpan.h>

namespace Tizen { namespace Base {

class DateTime : public Object {
public:
    // 0001-01-01 00:00:00.
    DateTime();
    DateTime(const DateTime& value) = default;
    DateTime& operator=(const DateTime& rhs) = default;
    ~DateTime() override;

    // E_OUT_OF_RANGE for a field outside its range (year 1..9999, month 1..12,
    // day 1..days of that month, hour 0..23, minute and second 0..59), which
    // includes a date that does not exist such as 29 February of a common year.
    result SetValue(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The time the span is after 0001-01-01; E_OUT_OF_RANGE outside the range.
    result SetValue(const TimeSpan& value);
    result SetValue(const DateTime& value);

    int GetYear() const;
    int GetMonth() const;        // 1..12
    int GetDay() const;          // 1..31
    int GetHour() const;         // 0..23
    int GetMinute() const;       // 0..59
    int GetSecond() const;       // 0..59
    int GetMillisecond() const;  // 0..999
    int GetDayOfYear() const;    // 1..366

    // Milliseconds since 0001-01-01 00:00:00.
    long long GetTicks() const { return __ticks; }
    // The same as a span.
    TimeSpan GetTime() const { return TimeSpan(__ticks); }
    // The time since midnight.
    TimeSpan GetTimeOfDay() const;

    // Each fails with E_OUT_OF_RANGE, unchanged, when the result would leave the range.
    result Add(const TimeSpan& t);
    result Subtract(const TimeSpan& t);
    result AddDays(int days);
    result AddHours(int hours);
    result AddMinutes(int minutes);
    result AddSeconds(int seconds);
    result AddMilliseconds(long long milliseconds);
    // Months and years keep the day when it exists in the target month, else
    // take that month's last day (31 Jan + 1 month = 28 or 29 Feb).
    result AddMonths(int months);
    result AddYears(int years);

    int CompareTo(const DateTime& value) const;  // -1, 0, 1
    static int Compare(const DateTime& dt1, const DateTime& dt2);
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;

    bool operator==(const DateTime& rhs) const { return __ticks == rhs.__ticks; }
    bool operator!=(const DateTime& rhs) const { return __ticks != rhs.__ticks; }
    bool operator<(const DateTime& rhs) const { return __ticks < rhs.__ticks; }
    bool operator>(const DateTime& rhs) const { return __ticks > rhs.__ticks; }
    bool operator<=(const DateTime& rhs) const { return __ticks <= rhs.__ticks; }
    bool operator>=(const DateTime& rhs) const { return __ticks >= rhs.__ticks; }

    // "MM/DD/YYYY hh:mm:ss", e.g. "02/29/2012 13:05:09".
    String ToString() const;

    static bool IsLeapYear(int year);
    // Days of the month in that year; E_OUT_OF_RANGE for a month outside 1..12
    // or a year outside 1..9999, days left unchanged.
    static result GetDaysInMonth(int year, int month, int& days);

    static const DateTime& GetMinValue();  // 0001-01-01 00:00:00.000
    static const DateTime& GetMaxValue();  // 9999-12-31 23:59:59.999

private:
    explicit DateTime(long long ticks) : __ticks(ticks) {}
    result SetTicks(long long ticks);
    void GetDate(int& year, int& month, int& day) const;

    long long __ticks;
};

}}  // namespace Tizen::Base
