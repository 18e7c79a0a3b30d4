// The profile screen's birth-date rule (the sign-up screen checks its own field the same way):
// minimum age by country code, plain validity without one, and the limit on 29 February.
#include <CVKBirthDateRule.h>

#include <StringPrinter.h>

#include <gtest/gtest.h>

using Tizen::Base::DateTime;
using Tizen::Base::String;
using Rule = CVKBirthDateRule;

namespace {

DateTime Date(int y, int m, int d, int hour = 0) {
    DateTime value;
    value.SetValue(y, m, d, hour);  // every date of the table exists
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
    {"Korea 14", L"450", Date(2024, 6, 15), Date(2010, 6, 16), Rule::BIRTH_DATE_TOO_YOUNG, 14},
    {"Korea 14 on the day", L"450", Date(2024, 6, 15), Date(2010, 6, 15), Rule::BIRTH_DATE_OK, 0},
    // No record (the United Kingdom's 234 has none, "-" is an unknown country).
    {"no record, yesterday", L"234", Date(2024, 6, 15, 9), Date(2024, 6, 14), Rule::BIRTH_DATE_OK, 0},
    {"no record, today", L"234", Date(2024, 6, 15, 9), Date(2024, 6, 15), Rule::BIRTH_DATE_OK, 0},
    {"no record, tomorrow", L"234", Date(2024, 6, 15, 9), Date(2024, 6, 16), Rule::BIRTH_DATE_INVALID, 0},
    {"no record, 1899-12-31", L"-", Date(2024, 6, 15), Date(1899, 12, 31), Rule::BIRTH_DATE_INVALID, 0},
    {"no record, 1900-01-01", L"-", Date(2024, 6, 15), Date(1900, 1, 1), Rule::BIRTH_DATE_OK, 0},
    // 29 February: the limit year 2007 has no such day; the limit is 28 February.
    {"29 Feb, born on 28 Feb", L"425", Date(2024, 2, 29, 12), Date(2008, 2, 28), Rule::BIRTH_DATE_OK, 0},
    {"29 Feb, 16 years ago from a leap year", L"425", Date(2024, 2, 29, 12), Date(2008, 2, 29), Rule::BIRTH_DATE_OK, 0},
    {"29 Feb, born on 1 March", L"425", Date(2024, 2, 29, 12), Date(2008, 3, 1), Rule::BIRTH_DATE_TOO_YOUNG, 16},
    {"29 Feb, 13 years: limit 28 Feb 2011", L"310", Date(2024, 2, 29), Date(2011, 2, 28), Rule::BIRTH_DATE_OK, 0},
    {"29 Feb, 13 years: 1 March 2011", L"310", Date(2024, 2, 29), Date(2011, 3, 1), Rule::BIRTH_DATE_TOO_YOUNG, 13},
};

TEST(BirthDateRule, Verdict) {
    for (const Case& c : kCases) {
        int age = 0;
        EXPECT_EQ(Rule::Check(c.birth, c.now, c.mcc, age), c.expected) << c.what;
        EXPECT_EQ(age, c.age) << c.what;
    }
}

TEST(BirthDateRuleLimit, TwentyNinthOfFebruaryInAYearWithoutIt) {
    EXPECT_EQ(Rule::MinimumAgeLimit(Date(2024, 2, 29, 23), 18), Date(2006, 2, 28));
    EXPECT_EQ(Rule::MinimumAgeLimit(Date(2024, 2, 29, 23), 16), Date(2008, 2, 29));
    EXPECT_EQ(Rule::MinimumAgeLimit(Date(2023, 12, 31, 5), 21), Date(2002, 12, 31));
}

}  // namespace
