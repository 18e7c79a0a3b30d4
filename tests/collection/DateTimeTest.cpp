// DateTime and TimeSpan: calendar rules, refusal of dates that do not exist,
// ordering, ticks in milliseconds.
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/TimeSpan.h>

#include <gtest/gtest.h>

#include <climits>

using namespace Tizen::Base;

namespace {

// Builds a DateTime from fields, with the time fields defaulting to 0, and names the date in the
// failure message if SetValue refuses it.
DateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime dt;
    EXPECT_EQ(dt.SetValue(y, mo, d, h, mi, s), E_SUCCESS) << y << "-" << mo << "-" << d;
    return dt;
}

TEST(DateTimeTest, DefaultIsTheFirstDay) {
    DateTime dt;
    EXPECT_EQ(dt.GetYear(), 1);
    EXPECT_EQ(dt.GetMonth(), 1);
    EXPECT_EQ(dt.GetDay(), 1);
    EXPECT_EQ(dt.GetHour(), 0);
    EXPECT_EQ(dt.GetTicks(), 0);
    EXPECT_EQ(dt, DateTime::GetMinValue());
    // ToString uses month/day/year and a 24-hour time with two-digit fields.
    EXPECT_EQ(dt.ToString(), String(L"01/01/0001 00:00:00"));
}

TEST(DateTimeTest, SetValueAndFields) {
    DateTime dt = Make(2012, 2, 29, 13, 5, 9);
    EXPECT_EQ(dt.GetYear(), 2012);
    EXPECT_EQ(dt.GetMonth(), 2);
    EXPECT_EQ(dt.GetDay(), 29);
    EXPECT_EQ(dt.GetHour(), 13);
    EXPECT_EQ(dt.GetMinute(), 5);
    EXPECT_EQ(dt.GetSecond(), 9);
    // 31 days of January plus 29 of February give day 60.
    EXPECT_EQ(dt.GetDayOfYear(), 60);
    EXPECT_EQ(dt.ToString(), String(L"02/29/2012 13:05:09"));
    EXPECT_EQ(dt.GetTimeOfDay(), TimeSpan(0, 13, 5, 9));
}

TEST(DateTimeTest, NonexistentDatesAndOutOfRangeFieldsAreRefused) {
    struct Case {
        int y, mo, d, h, mi, s;
        // ok marks a date that must be accepted; 2000 is a leap year as a multiple of 400, while
        // 1900 and 2100 are not, and years 0 and 10000 fall outside 1 to 9999.
        bool ok;
    } const cases[] = {
        {2012, 2, 29, 0, 0, 0, true},     {2000, 2, 29, 0, 0, 0, true},  {2013, 2, 29, 0, 0, 0, false},
        {1900, 2, 29, 0, 0, 0, false},    {2100, 2, 29, 0, 0, 0, false}, {2013, 4, 31, 0, 0, 0, false},
        {2013, 12, 31, 23, 59, 59, true}, {2013, 0, 1, 0, 0, 0, false},  {2013, 13, 1, 0, 0, 0, false},
        {2013, 1, 0, 0, 0, 0, false},     {2013, 1, 32, 0, 0, 0, false}, {2013, 1, 1, 24, 0, 0, false},
        {2013, 1, 1, -1, 0, 0, false},    {2013, 1, 1, 0, 60, 0, false}, {2013, 1, 1, 0, 0, 60, false},
        {0, 1, 1, 0, 0, 0, false},        {10000, 1, 1, 0, 0, 0, false}, {9999, 12, 31, 23, 59, 59, true},
        {1, 1, 1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Each case starts from the same valid value, so a refused call can be caught changing the
        // ticks.
        DateTime dt = Make(1999, 7, 14, 1, 2, 3);
        const long long before = dt.GetTicks();
        result r = dt.SetValue(c.y, c.mo, c.d, c.h, c.mi, c.s);
        if (c.ok) {
            EXPECT_EQ(r, E_SUCCESS) << c.y << "-" << c.mo << "-" << c.d;
            EXPECT_EQ(dt.GetDay(), c.d);
        } else {
            EXPECT_TRUE(IsFailed(r)) << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
            EXPECT_EQ(dt.GetTicks(), before) << "value changed by a refused SetValue";
        }
    }
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2012));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2013));
    int days = 0;
    EXPECT_EQ(DateTime::GetDaysInMonth(2012, 2, days), E_SUCCESS);
    EXPECT_EQ(days, 29);
    EXPECT_EQ(DateTime::GetDaysInMonth(2013, 2, days), E_SUCCESS);
    EXPECT_EQ(days, 28);
    // Month 13 is refused and days keeps the 28 from the previous call.
    EXPECT_EQ(DateTime::GetDaysInMonth(2013, 13, days), E_OUT_OF_RANGE);
    EXPECT_EQ(days, 28);
}

TEST(DateTimeTest, TicksAreMillisecondsSinceTheFirstDay) {
    EXPECT_EQ(Make(1, 1, 2).GetTicks(), 86400000LL);
    // 62135596800000 ms is 719162 whole days of 86400000 ms.
    EXPECT_EQ(Make(1970, 1, 1).GetTicks(), 62135596800000LL);
    // 2012 is a leap year, so between these two moments lie all of February 29 plus one second:
    // 86400000 + 1000.
    EXPECT_EQ(Make(2012, 3, 1).GetTicks() - Make(2012, 2, 28, 23, 59, 59).GetTicks(), 86401000LL);
    EXPECT_EQ(Make(2024, 5, 6, 7, 8, 9).GetTime().GetTicks(), Make(2024, 5, 6, 7, 8, 9).GetTicks());
    EXPECT_EQ(DateTime::GetMaxValue().GetYear(), 9999);
    EXPECT_EQ(DateTime::GetMaxValue().GetMillisecond(), 999);
}

// Walks every day of the calendar and checks the fields against an
// independently counted date, so the day-to-date conversion is right at every
// month, leap-day and century boundary.
TEST(DateTimeTest, EveryDayConvertsBothWays) {
    // The expected year, month and day are counted by hand, independent of DateTime, and day is
    // the running day number.
    int y = 1, m = 1, d = 1;
    long long day = 0;
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    DateTime dt;
    while (true) {
        ASSERT_EQ(dt.GetTicks(), day * 86400000LL);
        ASSERT_EQ(dt.GetYear(), y) << day;
        ASSERT_EQ(dt.GetMonth(), m) << day;
        ASSERT_EQ(dt.GetDay(), d) << day;
        // Month lengths come from the table, with February at 29 in leap years.
        int length = (m == 2 && DateTime::IsLeapYear(y)) ? 29 : lengths[m - 1];
        if (++d > length) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        ++day;
        if (y > 9999) break;
        DateTime next;
        ASSERT_EQ(next.SetValue(y, m, d), E_SUCCESS);
        ASSERT_EQ(next.GetTicks(), day * 86400000LL) << y << "-" << m << "-" << d;
        dt = next;
    }
    // 9999 years hold 9999 × 365 = 3649635 days plus 2499 − 99 + 24 = 2424 leap days.
    EXPECT_EQ(day, 3652059);
}

TEST(DateTimeTest, OrderingOnTheFullDateTime) {
    DateTime a = Make(2020, 5, 1, 10, 0, 0);
    DateTime b = Make(2020, 5, 1, 10, 0, 1);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(a >= a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(a.CompareTo(Make(2020, 5, 1, 10)), 0);
    EXPECT_TRUE(a.Equals(Make(2020, 5, 1, 10)));
    EXPECT_EQ(a.GetHashCode(), Make(2020, 5, 1, 10).GetHashCode());
    EXPECT_FALSE(a.Equals(TimeSpan(a.GetTicks())));
}

TEST(DateTimeTest, ArithmeticAndItsLimits) {
    DateTime dt = Make(2012, 1, 31, 22, 30, 0);
    // January 31 plus a month would be February 31, so the day is cut to 29 in leap 2012.
    ASSERT_EQ(dt.AddMonths(1), E_SUCCESS);
    EXPECT_EQ(dt, Make(2012, 2, 29, 22, 30, 0));  // clamped to the month's last day
    ASSERT_EQ(dt.AddYears(1), E_SUCCESS);
    EXPECT_EQ(dt, Make(2013, 2, 28, 22, 30, 0));
    // Minus 14 months lands in December 2011, and the day stays 28, the value it was cut to.
    ASSERT_EQ(dt.AddMonths(-14), E_SUCCESS);
    EXPECT_EQ(dt, Make(2011, 12, 28, 22, 30, 0));
    ASSERT_EQ(dt.AddHours(2), E_SUCCESS);
    EXPECT_EQ(dt, Make(2011, 12, 29, 0, 30, 0));
    ASSERT_EQ(dt.AddDays(3), E_SUCCESS);
    ASSERT_EQ(dt.AddMinutes(-31), E_SUCCESS);
    ASSERT_EQ(dt.AddSeconds(61), E_SUCCESS);
    // Traced: December 29 00:30 plus 3 days is January 1 00:30, minus 31 minutes is December 31
    // 23:59:00, plus 61 seconds is January 1 00:00:01.
    EXPECT_EQ(dt, Make(2012, 1, 1, 0, 0, 1));
    // Adds one day and 500 ms, giving January 2 00:00:01.500.
    ASSERT_EQ(dt.Add(TimeSpan(1, 0, 0, 0, 500)), E_SUCCESS);
    EXPECT_EQ(dt.GetMillisecond(), 500);
    ASSERT_EQ(dt.Subtract(TimeSpan(0, 0, 0, 0, 500)), E_SUCCESS);
    EXPECT_EQ(dt, Make(2012, 1, 2, 0, 0, 1));

    DateTime first;
    // The minimum value cannot go back even one second.
    EXPECT_EQ(first.AddSeconds(-1), E_OUT_OF_RANGE);
    EXPECT_EQ(first.AddMonths(-1), E_OUT_OF_RANGE);
    EXPECT_EQ(first.AddYears(-10000), E_OUT_OF_RANGE);
    EXPECT_EQ(first.GetTicks(), 0);
    DateTime last = Make(9999, 12, 31, 23, 59, 59);
    const long long ticks = last.GetTicks();
    EXPECT_EQ(last.AddDays(1), E_OUT_OF_RANGE);
    EXPECT_EQ(last.AddYears(1), E_OUT_OF_RANGE);
    // LLONG_MAX milliseconds would overflow the tick count; the call must refuse it and leave the
    // value.
    EXPECT_EQ(last.AddMilliseconds(LLONG_MAX), E_OUT_OF_RANGE);
    // LLONG_MIN has no positive long long counterpart, so subtracting it is another overflow case.
    EXPECT_EQ(last.Subtract(TimeSpan(LLONG_MIN)), E_OUT_OF_RANGE);
    EXPECT_EQ(last.GetTicks(), ticks);
    EXPECT_EQ(last.SetValue(TimeSpan(-1LL)), E_OUT_OF_RANGE);
    EXPECT_EQ(last.GetTicks(), ticks);
}

TEST(TimeSpanTest, ComponentsSignAndText) {
    TimeSpan t(2, 3, 4, 5, 6);
    // (2 × 24 + 3) × 60 + 4 = 3064 minutes at 60000 ms each, plus 5 s and 6 ms.
    EXPECT_EQ(t.GetTicks(), ((2 * 24 + 3) * 60 + 4) * 60000LL + 5006);
    EXPECT_EQ(t.GetDays(), 2);
    EXPECT_EQ(t.GetHours(), 3);
    EXPECT_EQ(t.GetMinutes(), 4);
    EXPECT_EQ(t.GetSeconds(), 5);
    EXPECT_EQ(t.GetMilliseconds(), 6);
    // Days come first, separated by a dot, then hh:mm:ss and three-digit milliseconds.
    EXPECT_EQ(t.ToString(), String(L"2.03:04:05.006"));
    TimeSpan n = -t;
    // Negation makes every component negative, while the text gains a single leading minus.
    EXPECT_EQ(n.GetDays(), -2);
    EXPECT_EQ(n.GetHours(), -3);
    EXPECT_EQ(n.ToString(), String(L"-2.03:04:05.006"));
    EXPECT_EQ(n.GetDuration(), t);
    EXPECT_EQ(TimeSpan(0, 1, 30).ToString(), String(L"01:30:00"));
    // 90 in the last field carries over into 1 in the field above plus 30.
    EXPECT_EQ(TimeSpan(0, 0, 90), TimeSpan(0, 1, 30));  // components carry over
    EXPECT_TRUE(n < t);
    EXPECT_EQ((t + n).GetTicks(), 0);
    EXPECT_EQ(t.CompareTo(n), 1);
    EXPECT_TRUE(TimeSpan(5LL).Equals(TimeSpan(0, 0, 0, 0, 5)));
    // LLONG_MIN cannot be negated in long long, yet ToString still gives text.
    EXPECT_FALSE(TimeSpan(LLONG_MIN).ToString().IsEmpty());
}

}  // namespace
