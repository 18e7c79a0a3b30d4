// The birth-date rule of the sign-up and profile screens, one table: minimum age
// by country code, plain validity without one, the time of day ignored, and the
// limit on 29 February; then the minimum-age table and the limit dates.
#include <CVKBirthDateRule.h>
#include <CountryMinimumAge.h>

#include <StringPrinter.h>

#include <gtest/gtest.h>

using Tizen::Base::DateTime;
using Tizen::Base::String;
using Rule = CVKBirthDateRule;

namespace {

DateTime Date(int y, int m, int d, int hour = 0, int minute = 0) {
    DateTime value;
    EXPECT_EQ(value.SetValue(y, m, d, hour, minute, 0), E_SUCCESS);
    return value;
}

struct Case {
    const char* what;
    const wchar_t* mcc;
    DateTime now;
    DateTime birth;
    Rule::Verdict expected;
    int age;  // reported age when too young
};

const Case kCases[] = {
    // 425 has the minimum age 16.
    {"on the limit day", L"425", Date(2024, 6, 15, 13), Date(2008, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"a day before the limit", L"425", Date(2024, 6, 15, 13), Date(2008, 6, 14), Rule::BIRTH_DATE_OK, 0},
    {"a day after the limit", L"425", Date(2024, 6, 15, 13), Date(2008, 6, 16), Rule::BIRTH_DATE_TOO_YOUNG, 16},
    {"limit day, picker time of day", L"425", Date(2024, 6, 15, 1), Date(2008, 6, 15, 18), Rule::BIRTH_DATE_OK, 0},
    {"future date with a record", L"425", Date(2024, 6, 15), Date(2030, 1, 1), Rule::BIRTH_DATE_TOO_YOUNG, 16},
    {"1850 with a record", L"425", Date(2024, 6, 15), Date(1850, 1, 1), Rule::BIRTH_DATE_OK, 0},
    // Korea 14: old enough from the day of the birthday.
    {"Korea 14", L"450", Date(2024, 6, 15), Date(2010, 6, 16), Rule::BIRTH_DATE_TOO_YOUNG, 14},
    {"Korea 14 on the day", L"450", Date(2024, 6, 15), Date(2010, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"Korea 14, late today", L"450", Date(2024, 6, 15, 23, 59), Date(2010, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"Korea 14, 1899-12-31", L"450", Date(2024, 6, 15), Date(1899, 12, 31), Rule::BIRTH_DATE_OK, 0},
    // The other ages of the table.
    {"310 on the day", L"310", Date(2024, 6, 15), Date(2011, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"310 a day late", L"310", Date(2024, 6, 15), Date(2011, 6, 16), Rule::BIRTH_DATE_TOO_YOUNG, 13},
    {"316 over the new year", L"316", Date(2024, 1, 1), Date(2011, 1, 2), Rule::BIRTH_DATE_TOO_YOUNG, 13},
    {"202 on the day", L"202", Date(2024, 6, 15), Date(2006, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"244 two weeks late", L"244", Date(2024, 6, 15), Date(2006, 7, 1), Rule::BIRTH_DATE_TOO_YOUNG, 18},
    {"419 on the day", L"419", Date(2024, 6, 15), Date(2003, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"419 a day late", L"419", Date(2024, 6, 15), Date(2003, 6, 16), Rule::BIRTH_DATE_TOO_YOUNG, 21},
    // No record (the United Kingdom's 234 has none, "-" is an unknown country).
    {"no record, yesterday", L"234", Date(2024, 6, 15, 9), Date(2024, 6, 14), Rule::BIRTH_DATE_OK, 0},
    {"no record, today", L"234", Date(2024, 6, 15, 9), Date(2024, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"no record, today at midnight", L"234", Date(2024, 6, 15), Date(2024, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"no record, today, picker time of day", L"234", Date(2024, 6, 15, 9), Date(2024, 6, 15, 18), Rule::BIRTH_DATE_OK,
     0},
    {"no record, tomorrow", L"234", Date(2024, 6, 15, 9), Date(2024, 6, 16), Rule::BIRTH_DATE_INVALID, 0},
    {"no record, 1899-12-31", L"-", Date(2024, 6, 15), Date(1899, 12, 31), Rule::BIRTH_DATE_INVALID, 0},
    {"no record, 1900-01-01", L"-", Date(2024, 6, 15), Date(1900, 1, 1), Rule::BIRTH_DATE_OK, 0},
    {"empty code, tomorrow", L"", Date(2024, 6, 15), Date(2024, 6, 16), Rule::BIRTH_DATE_INVALID, 0},
    // 29 February: the limit year 2007 has no such day; the limit is 28 February.
    {"29 Feb, born on 28 Feb", L"425", Date(2024, 2, 29, 12), Date(2008, 2, 28), Rule::BIRTH_DATE_OK, 0},
    {"29 Feb, 16 years ago from a leap year", L"425", Date(2024, 2, 29, 12), Date(2008, 2, 29), Rule::BIRTH_DATE_OK, 0},
    {"29 Feb, born on 1 March", L"425", Date(2024, 2, 29, 12), Date(2008, 3, 1), Rule::BIRTH_DATE_TOO_YOUNG, 16},
    {"29 Feb, 13 years: limit 28 Feb 2011", L"310", Date(2024, 2, 29), Date(2011, 2, 28), Rule::BIRTH_DATE_OK, 0},
    {"29 Feb, 13 years: 1 March 2011", L"310", Date(2024, 2, 29), Date(2011, 3, 1), Rule::BIRTH_DATE_TOO_YOUNG, 13},
    {"29 Feb, 14 years: 28 Feb 2010", L"450", Date(2024, 2, 29), Date(2010, 2, 28), Rule::BIRTH_DATE_OK, 0},
    {"29 Feb, 14 years: 1 March 2010", L"450", Date(2024, 2, 29), Date(2010, 3, 1), Rule::BIRTH_DATE_TOO_YOUNG, 14},
    // Born on 29 February: old enough on 1 March of a common year, not on 28 February.
    {"born 29 Feb, 28 Feb", L"450", Date(2018, 2, 28), Date(2004, 2, 29), Rule::BIRTH_DATE_TOO_YOUNG, 14},
    {"born 29 Feb, 1 March", L"450", Date(2018, 3, 1), Date(2004, 2, 29), Rule::BIRTH_DATE_OK, 0},
    // A today too early in the calendar to name the limit refuses without a popup.
    {"no limit date", L"450", Date(10, 1, 1), Date(1, 1, 1), Rule::BIRTH_DATE_NO_LIMIT, 0},
};

TEST(BirthDateRule, Verdict) {
    for (const Case& c : kCases) {
        int age = 0;
        EXPECT_EQ(Rule::Check(c.birth, c.now, c.mcc, age), c.expected) << c.what;
        EXPECT_EQ(age, c.age) << c.what;
    }
}

TEST(BirthDateRule, MinimumAgeTable) {
    int rows[22] = {};
    for (int i = 0; i < MAX_COUNTRY_AGE; ++i) {
        const int age = mCountryMinimumAge[i].minimumAge;
        ASSERT_TRUE(age == 13 || age == 14 || age == 16 || age == 18 || age == 21);
        ++rows[age];
        EXPECT_EQ(age, Rule::MinimumAgeOf(mCountryMinimumAge[i].mcc));
    }
    EXPECT_EQ(7, rows[13]);
    EXPECT_EQ(1, rows[14]);
    EXPECT_EQ(1, rows[16]);
    EXPECT_EQ(27, rows[18]);
    EXPECT_EQ(1, rows[21]);
    EXPECT_EQ(0, Rule::MinimumAgeOf(L"234"));
    EXPECT_EQ(0, Rule::MinimumAgeOf(L"45"));
}

TEST(BirthDateRule, LimitDates) {
    const struct {
        DateTime now;
        int age;
        DateTime limit;
    } cases[] = {
        {Date(2024, 2, 29, 23), 18, Date(2006, 2, 28)},  {Date(2024, 2, 29, 23), 16, Date(2008, 2, 29)},
        {Date(2023, 12, 31, 5), 21, Date(2002, 12, 31)}, {Date(2023, 2, 28, 13, 5), 14, Date(2009, 2, 28)},
        {Date(2024, 2, 29), 21, Date(2003, 2, 28)},
    };
    for (const auto& c : cases) {
        DateTime limit;
        ASSERT_TRUE(Rule::MinimumAgeLimit(c.now, c.age, limit));
        EXPECT_EQ(limit, c.limit);
    }
    DateTime limit = Date(2003, 2, 28);
    EXPECT_FALSE(Rule::MinimumAgeLimit(Date(10, 1, 1), 14, limit));
    EXPECT_EQ(limit, Date(2003, 2, 28));  // untouched
}

}  // namespace
