// Number wrappers: parsing tables (a failure leaves the output alone), text
// forms, equality across types.
#include <Tizen/Base/Boolean.h>
#include <Tizen/Base/Character.h>
#include <Tizen/Base/Double.h>
#include <Tizen/Base/Float.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Long.h>
#include <Tizen/Base/LongLong.h>
#include <Tizen/Base/Short.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Tizen::Base;

namespace {

struct IntCase {
    const wchar_t* text;
    result expected;
    long long value;  // when expected == E_SUCCESS
};

// Runs one parse through the radix-less and radix-10 forms of T and checks
// that a failure leaves the output exactly as it was.
template <typename Wrapper, typename T>
void CheckDecimal(const IntCase& c) {
    for (int form = 0; form < 2; ++form) {
        T out = static_cast<T>(77);
        result r = form == 0 ? Wrapper::Parse(String(c.text), out) : Wrapper::Parse(String(c.text), 10, out);
        EXPECT_EQ(r, c.expected) << "\"" << String(c.text).ToUtf8() << "\" form " << form;
        if (c.expected == E_SUCCESS) {
            EXPECT_EQ(out, static_cast<T>(c.value)) << String(c.text).ToUtf8();
        } else {
            EXPECT_EQ(out, static_cast<T>(77)) << "output changed on failure: " << String(c.text).ToUtf8();
        }
    }
}

TEST(IntegerParse, DecimalTable) {
    const IntCase cases[] = {
        {L"0", E_SUCCESS, 0},
        {L"012", E_SUCCESS, 12},
        {L"-5", E_SUCCESS, -5},
        {L"+7", E_SUCCESS, 7},
        {L"-0", E_SUCCESS, 0},
        {L"00000000000000000000042", E_SUCCESS, 42},
        {L"2147483647", E_SUCCESS, INT_MAX},
        {L"-2147483648", E_SUCCESS, INT_MIN},
        {L"2147483648", E_NUM_FORMAT, 0},
        {L"-2147483649", E_NUM_FORMAT, 0},
        {L"99999999999999999999999", E_NUM_FORMAT, 0},
        {L"", E_NUM_FORMAT, 0},
        {L"-", E_NUM_FORMAT, 0},
        {L"+", E_NUM_FORMAT, 0},
        {L"--1", E_NUM_FORMAT, 0},
        {L"12a", E_NUM_FORMAT, 0},
        {L" 1", E_NUM_FORMAT, 0},
        {L"1 ", E_NUM_FORMAT, 0},
        {L"1.5", E_NUM_FORMAT, 0},
        {L"0x10", E_NUM_FORMAT, 0},
        {L"\u0661", E_NUM_FORMAT, 0},  // Arabic-Indic one: not an ASCII digit
        {L"\uff11", E_NUM_FORMAT, 0},  // full-width one
    };
    for (const IntCase& c : cases) {
        CheckDecimal<Integer, int>(c);
    }
}

TEST(IntegerParse, OtherWidthsUseTheirOwnRange) {
    const IntCase shorts[] = {
        {L"32767", E_SUCCESS, SHRT_MAX},
        {L"-32768", E_SUCCESS, SHRT_MIN},
        {L"32768", E_NUM_FORMAT, 0},
        {L"-32769", E_NUM_FORMAT, 0},
    };
    for (const IntCase& c : shorts) CheckDecimal<Short, short>(c);

    const IntCase longlongs[] = {
        {L"9223372036854775807", E_SUCCESS, LLONG_MAX}, {L"-9223372036854775808", E_SUCCESS, LLONG_MIN},
        {L"9223372036854775808", E_NUM_FORMAT, 0},      {L"-9223372036854775809", E_NUM_FORMAT, 0},
        {L"18446744073709551616", E_NUM_FORMAT, 0},     {L"1234567890123", E_SUCCESS, 1234567890123LL},
    };
    for (const IntCase& c : longlongs) CheckDecimal<LongLong, long long>(c);

    const IntCase longs[] = {
        {L"-9223372036854775808", E_SUCCESS, LONG_MIN},
        {L"9223372036854775808", E_NUM_FORMAT, 0},
    };
    for (const IntCase& c : longs) CheckDecimal<Long, long>(c);
}

TEST(IntegerParse, RadixSixteen) {
    struct Case {
        const wchar_t* text;
        result expected;
        long long value;
    } const cases[] = {
        {L"ff", E_SUCCESS, 255},
        {L"FF", E_SUCCESS, 255},
        {L"-1A", E_SUCCESS, -26},
        {L"0x1f", E_SUCCESS, 31},
        {L"+0X10", E_SUCCESS, 16},
        {L"7fffffffffffffff", E_SUCCESS, LLONG_MAX},
        {L"-8000000000000000", E_SUCCESS, LLONG_MIN},
        {L"8000000000000000", E_NUM_FORMAT, 0},
        {L"ffffffffffffffff", E_NUM_FORMAT, 0},
        {L"0x", E_NUM_FORMAT, 0},
        {L"g", E_NUM_FORMAT, 0},
        {L"", E_NUM_FORMAT, 0},
    };
    for (const auto& c : cases) {
        long long out = 77;
        EXPECT_EQ(LongLong::Parse(String(c.text), 16, out), c.expected) << String(c.text).ToUtf8();
        EXPECT_EQ(out, c.expected == E_SUCCESS ? c.value : 77) << String(c.text).ToUtf8();
    }
    int i = 77;
    EXPECT_EQ(Integer::Parse(String(L"7fffffff"), 16, i), E_SUCCESS);
    EXPECT_EQ(i, INT_MAX);
    EXPECT_EQ(Integer::Parse(String(L"80000000"), 16, i), E_NUM_FORMAT);  // no wrap to negative
    EXPECT_EQ(i, INT_MAX);
    EXPECT_EQ(Integer::Parse(String(L"101"), 2, i), E_SUCCESS);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(Integer::Parse(String(L"102"), 2, i), E_NUM_FORMAT);
    for (int radix : {-16, 0, 1, 37}) {
        EXPECT_TRUE(IsFailed(Integer::Parse(String(L"1"), radix, i))) << radix;
        EXPECT_EQ(i, 5);
    }
}

TEST(IntegerText, UnpaddedDecimal) {
    EXPECT_EQ(Integer::ToString(1), String(L"1"));
    EXPECT_EQ(Integer::ToString(0), String(L"0"));
    EXPECT_EQ(Integer::ToString(-42), String(L"-42"));
    EXPECT_EQ(Integer::ToString(INT_MIN), String(L"-2147483648"));
    EXPECT_EQ(Integer(450).ToString(), String(L"450"));
    EXPECT_EQ(Short::ToString(SHRT_MIN), String(L"-32768"));
    EXPECT_EQ(LongLong::ToString(LLONG_MIN), String(L"-9223372036854775808"));
    EXPECT_EQ(Long(7).ToString(), String(L"7"));
    // Round trip across the range edges.
    for (long long v : {LLONG_MIN, -1LL, 0LL, 1LL, LLONG_MAX}) {
        long long back = 0;
        ASSERT_EQ(LongLong::Parse(LongLong::ToString(v), back), E_SUCCESS);
        EXPECT_EQ(back, v);
    }
}

TEST(IntegerObject, EqualityIsByTypeAndValue) {
    Integer five(5);
    EXPECT_TRUE(five.Equals(Integer(5)));
    EXPECT_FALSE(five.Equals(Integer(6)));
    EXPECT_FALSE(five.Equals(Long(5)));  // another type is never equal
    EXPECT_FALSE(five.Equals(String(L"5")));
    EXPECT_EQ(five.GetHashCode(), Integer(5).GetHashCode());
    EXPECT_EQ(five.ToInt(), 5);
    EXPECT_EQ(five.ToLongLong(), 5LL);
    EXPECT_LT(Integer(-1).CompareTo(five), 0);
    EXPECT_EQ(LongLong(1LL << 40).GetHashCode(), LongLong(1LL << 40).GetHashCode());
}

TEST(DoubleParse, Table) {
    struct Case {
        const wchar_t* text;
        result expected;
        double value;
    } const cases[] = {
        {L"0", E_SUCCESS, 0.0},         {L"14", E_SUCCESS, 14.0},  {L"-2.5", E_SUCCESS, -2.5},
        {L"+0.125", E_SUCCESS, 0.125},  {L".5", E_SUCCESS, 0.5},   {L"1e3", E_SUCCESS, 1000.0},
        {L"1.5E-3", E_SUCCESS, 0.0015}, {L"", E_NUM_FORMAT, 0},    {L"abc", E_NUM_FORMAT, 0},
        {L"1.5x", E_NUM_FORMAT, 0},     {L" 1", E_NUM_FORMAT, 0},  {L"1 ", E_NUM_FORMAT, 0},
        {L"--1", E_NUM_FORMAT, 0},      {L"+-1", E_NUM_FORMAT, 0}, {L"1e999", E_NUM_FORMAT, 0},
        {L"-", E_NUM_FORMAT, 0},        {L"1,5", E_NUM_FORMAT, 0},  // never a locale's decimal comma
    };
    for (const auto& c : cases) {
        double out = 77.0;
        EXPECT_EQ(Double::Parse(String(c.text), out), c.expected) << String(c.text).ToUtf8();
        EXPECT_EQ(out, c.expected == E_SUCCESS ? c.value : 77.0) << String(c.text).ToUtf8();
    }
    double special = 0;
    ASSERT_EQ(Double::Parse(String(L"Infinity"), special), E_SUCCESS);
    EXPECT_TRUE(std::isinf(special));
    ASSERT_EQ(Double::Parse(String(L"NaN"), special), E_SUCCESS);
    EXPECT_TRUE(std::isnan(special));
    float f = 1.0f;
    EXPECT_EQ(Float::Parse(String(L"1e39"), f), E_NUM_FORMAT);  // beyond float
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(Float::Parse(String(L"0.1"), f), E_SUCCESS);
    EXPECT_EQ(f, 0.1f);
}

TEST(DoubleText, ShortestRoundTrip) {
    EXPECT_EQ(Double::ToString(14.0), String(L"14"));
    EXPECT_EQ(Double::ToString(0.1), String(L"0.1"));
    EXPECT_EQ(Double::ToString(-2.5), String(L"-2.5"));
    EXPECT_EQ(Double(0.0).ToString(), String(L"0"));
    EXPECT_EQ(Double::ToString(std::numeric_limits<double>::quiet_NaN()), String(L"NaN"));
    EXPECT_EQ(Double::ToString(-std::numeric_limits<double>::infinity()), String(L"-Infinity"));
    EXPECT_EQ(Float::ToString(0.1f), String(L"0.1"));
    for (double v : {1.0 / 3, -1e-300, DBL_MAX, DBL_MIN, 5e-324, 123456789.125, 1e20, -0.0}) {
        double back = 0;
        ASSERT_EQ(Double::Parse(Double::ToString(v), back), E_SUCCESS) << Double::ToString(v).ToUtf8();
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << Double::ToString(v).ToUtf8();
    }
}

TEST(DoubleObject, EqualityAndHash) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(Double(nan).Equals(Double(-nan)));
    EXPECT_EQ(Double(nan).GetHashCode(), Double(-nan).GetHashCode());
    EXPECT_TRUE(Double(1.5).Equals(Double(1.5)));
    EXPECT_FALSE(Double(0.0).Equals(Double(-0.0)));
    EXPECT_FALSE(Double(1.0).Equals(Float(1.0f)));
    EXPECT_LT(Double(-0.0).CompareTo(Double(0.0)), 0);
    EXPECT_EQ(Double(2.75).ToInt(), 2);
}

TEST(BooleanTest, TextForms) {
    EXPECT_EQ(Boolean(true).ToString(), String(L"true"));
    EXPECT_EQ(Boolean::ToString(false), String(L"false"));
    EXPECT_TRUE(Boolean::Parse(String(L"TRUE")));
    EXPECT_FALSE(Boolean::Parse(String(L"yes")));
    EXPECT_TRUE(Boolean(String(L"True")).ToBool());
    bool out = true;
    EXPECT_EQ(Boolean::Parse(String(L"false"), true, out), E_SUCCESS);
    EXPECT_FALSE(out);
    out = true;
    EXPECT_EQ(Boolean::Parse(String(L"False"), true, out), E_NUM_FORMAT);
    EXPECT_TRUE(out);
    EXPECT_EQ(Boolean::Parse(String(L"1"), false, out), E_NUM_FORMAT);
    EXPECT_TRUE(Boolean(true).Equals(Boolean(true)));
    EXPECT_FALSE(Boolean(true).Equals(Integer(1)));
}

TEST(CharacterTest, ClassificationIsUnicodeWhateverTheLocale) {
    // The test process runs in the "C" locale: the answers must not depend on it.
    EXPECT_TRUE(Character::IsDigit(L'7'));
    EXPECT_FALSE(Character::IsDigit(L'a'));
    EXPECT_TRUE(Character::IsLetter(L'a'));
    EXPECT_TRUE(Character::IsLetter(L'\u00e9'));
    EXPECT_TRUE(Character::IsLetter(L'\uac00'));  // Hangul syllable
    EXPECT_FALSE(Character::IsLetter(L'1'));
    EXPECT_FALSE(Character::IsLetter(L'-'));
    EXPECT_TRUE(Character::IsWhitespace(L' '));
    EXPECT_TRUE(Character::IsWhitespace(L'\t'));
    EXPECT_TRUE(Character::IsWhitespace(L'\n'));
    EXPECT_FALSE(Character::IsWhitespace(L'x'));
    EXPECT_EQ(Character::ToUpperCase(L'a'), L'A');
    EXPECT_EQ(Character::ToLowerCase(L'Z'), L'z');
    EXPECT_EQ(Character::ToUpperCase(L'\u00e9'), L'\u00c9');
    EXPECT_EQ(Character::ToLowerCase(L'\u0416'), L'\u0436');  // Cyrillic Zhe
    EXPECT_EQ(Character::ToLowerCase(L'1'), L'1');
    EXPECT_EQ(Character::ToLowerCase(static_cast<wchar_t>(-5)), static_cast<wchar_t>(-5));
    EXPECT_EQ(Character::ToDigit(L'f', 16), 15);
    EXPECT_EQ(Character::ToDigit(L'9', 8), -1);
    EXPECT_EQ(Character::ForDigit(11, 16), L'b');

    Character c(L'Q');
    c.ToLowerCase();
    EXPECT_EQ(c.ToChar(), L'q');
    EXPECT_EQ(c.ToString(), String(L"q"));
    EXPECT_TRUE(c.Equals(Character(L'q')));
}

}  // namespace
