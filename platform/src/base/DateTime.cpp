/*
 * Stores a date and time as one count of milliseconds (ticks) since 0001-01-01 00:00, kept between
 * 0 and kMaxTicks; most setters and adders go through SetTicks, which enforces that range.
 * DaysFromCivil and CivilFromDays convert between Gregorian dates and day counts. Each date getter
 * recomputes the whole date from the ticks, while time-of-day fields come from the remainder
 * within a day. Comparison, equality and hashing look only at the tick count.
 */
#include <Tizen/Base/DateTime.h>

#include <cstdio>

namespace Tizen { namespace Base {

namespace {

constexpr long long kMsPerDay = TimeSpan::TICKS_PER_DAY;

bool LeapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(long long year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, as it indexes kDays directly.
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the given date (valid fields assumed).
long long DaysFromCivil(long long year, int month, int day) {
    long long y = year - 1;
    // Days in the whole years before year, leap days included. For 2000-03-01, y is 1999: 729635 +
    // 499 - 19 + 4 = 730119 days to 2000-01-01, then 31 + 29 for January and February gives
    // 730179.
    long long days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) {
        days += DaysIn(year, m);
    }
    return days + day - 1;
}

// The inverse: the date that many days after 0001-01-01 (days >= 0).
void CivilFromDays(long long days, int& year, int& month, int& day) {
    // Whole 400-, 100-, 4- and 1-year cycles of the Gregorian calendar.
    long long n400 = days / 146097;
    // 146097, 36524, 1461 and 365 are the days in 400, 100, 4 and 1 years. Day 146096 gives n100 =
    // 4, clamped to 3, then n4 = 24 and n1 = 4, clamped to 3. That leaves r = 365 in leap year
    // 400, i.e. December 31.
    long long r = days % 146097;
    long long n100 = r / 36524;
    if (n100 == 4) n100 = 3;  // the last day of a 400-year cycle
    r -= n100 * 36524;
    long long n4 = r / 1461;
    r -= n4 * 1461;
    long long n1 = r / 365;
    if (n1 == 4) n1 = 3;  // the last day of a leap 4-year cycle
    r -= n1 * 365;
    long long y = n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1;
    int m = 1;
    while (r >= DaysIn(y, m)) {
        r -= DaysIn(y, m);
        ++m;
    }
    year = static_cast<int>(y);
    month = m;
    day = static_cast<int>(r) + 1;
}

// 3652059 is the day count from 0001-01-01 to 10000-01-01, so one millisecond less is the last
// instant of 9999.
constexpr long long kMaxTicks = 3652059LL * kMsPerDay - 1;  // 9999-12-31 23:59:59.999

}  // namespace

DateTime::DateTime() : __ticks(0) {}

DateTime::~DateTime() = default;

result DateTime::SetTicks(long long ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        return E_OUT_OF_RANGE;
    }
    __ticks = ticks;
    return E_SUCCESS;
}

result DateTime::SetValue(int year, int month, int day, int hour, int minute, int second) {
    // day is checked against the month's real length, so 2001-02-29 fails while 2000-02-29 passes.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return E_OUT_OF_RANGE;
    }
    __ticks = DaysFromCivil(year, month, day) * kMsPerDay + hour * TimeSpan::TICKS_PER_HOUR +
              minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND;
    return E_SUCCESS;
}

result DateTime::SetValue(const TimeSpan& value) { return SetTicks(value.GetTicks()); }

result DateTime::SetValue(const DateTime& value) {
    __ticks = value.__ticks;
    return E_SUCCESS;
}

void DateTime::GetDate(int& year, int& month, int& day) const { CivilFromDays(__ticks / kMsPerDay, year, month, day); }

int DateTime::GetYear() const {
    int y, m, d;
    GetDate(y, m, d);
    return y;
}

int DateTime::GetMonth() const {
    int y, m, d;
    GetDate(y, m, d);
    return m;
}

int DateTime::GetDay() const {
    int y, m, d;
    GetDate(y, m, d);
    return d;
}

int DateTime::GetHour() const { return static_cast<int>(__ticks % kMsPerDay / TimeSpan::TICKS_PER_HOUR); }

int DateTime::GetMinute() const {
    return static_cast<int>(__ticks % TimeSpan::TICKS_PER_HOUR / TimeSpan::TICKS_PER_MINUTE);
}

int DateTime::GetSecond() const {
    return static_cast<int>(__ticks % TimeSpan::TICKS_PER_MINUTE / TimeSpan::TICKS_PER_SECOND);
}

int DateTime::GetMillisecond() const { return static_cast<int>(__ticks % TimeSpan::TICKS_PER_SECOND); }

int DateTime::GetDayOfYear() const {
    int y, m, d;
    GetDate(y, m, d);
    // The distance from January 1 plus one: 2000-03-01 gives 730179 - 730119 + 1 = 61.
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

TimeSpan DateTime::GetTimeOfDay() const { return TimeSpan(__ticks % kMsPerDay); }

result DateTime::Add(const TimeSpan& t) { return AddMilliseconds(t.GetTicks()); }

result DateTime::Subtract(const TimeSpan& t) {
    long long ticks = t.GetTicks();
    // Every in-range result is within +-kMaxTicks; anything larger fails as it is.
    if (ticks < -kMaxTicks || ticks > kMaxTicks) {
        return E_OUT_OF_RANGE;
    }
    return SetTicks(__ticks - ticks);
}

result DateTime::AddMilliseconds(long long milliseconds) {
    // Bounding the step by kMaxTicks keeps the sum from overflowing.
    if (milliseconds < -kMaxTicks || milliseconds > kMaxTicks) {
        return E_OUT_OF_RANGE;
    }
    return SetTicks(__ticks + milliseconds);
}

// kMsPerDay is long long, so the product is formed in long long before the range check.
result DateTime::AddDays(int days) { return AddMilliseconds(days * kMsPerDay); }

result DateTime::AddHours(int hours) { return AddMilliseconds(hours * TimeSpan::TICKS_PER_HOUR); }

result DateTime::AddMinutes(int minutes) { return AddMilliseconds(minutes * TimeSpan::TICKS_PER_MINUTE); }

result DateTime::AddSeconds(int seconds) { return AddMilliseconds(seconds * TimeSpan::TICKS_PER_SECOND); }

result DateTime::AddMonths(int months) {
    int y, m, d;
    GetDate(y, m, d);
    // Works on a month index, year * 12 + month - 1. From 2024-01-31, adding 1 gives 24289, i.e.
    // 2024 and February, and the day is clamped to 29; the time of day is kept.
    long long index = static_cast<long long>(y) * 12 + (m - 1) + months;
    long long year = index / 12;
    int month = static_cast<int>(index % 12) + 1;
    // An index below 12 means year 0 or earlier, which also catches negative indexes.
    if (index < 12 || year > 9999) {
        return E_OUT_OF_RANGE;
    }
    int day = d < DaysIn(year, month) ? d : DaysIn(year, month);
    return SetTicks(DaysFromCivil(year, month, day) * kMsPerDay + __ticks % kMsPerDay);
}

result DateTime::AddYears(int years) {
    // Limiting years to ±9999 keeps years * 12 within int.
    if (years > 9999 || years < -9999) {
        return E_OUT_OF_RANGE;
    }
    return AddMonths(years * 12);
}

int DateTime::CompareTo(const DateTime& value) const { return Compare(*this, value); }

int DateTime::Compare(const DateTime& dt1, const DateTime& dt2) {
    return dt1.__ticks < dt2.__ticks ? -1 : (dt1.__ticks > dt2.__ticks ? 1 : 0);
}

bool DateTime::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const DateTime*>(&obj);
    return pOther != nullptr && pOther->__ticks == __ticks;
}

int DateTime::GetHashCode() const {
    auto bits = static_cast<unsigned long long>(__ticks);
    // Folds the high 32 bits into the low 32 so the whole tick count affects the hash.
    return static_cast<int>(static_cast<unsigned int>(bits ^ (bits >> 32)));
}

String DateTime::ToString() const {
    int y, m, d;
    GetDate(y, m, d);
    char text[32];
    // Month/day/year and the time to the second; milliseconds are not shown.
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%02d", m, d, y, GetHour(), GetMinute(), GetSecond());
    return String(text);
}

bool DateTime::IsLeapYear(int year) { return LeapYear(year); }

result DateTime::GetDaysInMonth(int year, int month, int& days) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        return E_OUT_OF_RANGE;
    }
    days = DaysIn(year, month);
    return E_SUCCESS;
}

const DateTime& DateTime::GetMinValue() {
    static const DateTime kMin(0LL);
    return kMin;
}

const DateTime& DateTime::GetMaxValue() {
    static const DateTime kMax(kMaxTicks);
    return kMax;
}

}}  // namespace Tizen::Base
