/*
 * Checks that date formatters and LocaleManager follow the device's "language" fact, set in this
 * process through Sim::Device::SetFact without the tool. Each case makes a new formatter after
 * setting the fact, so the language in force when a formatter is made decides its output.
 */
#include "DeviceFixture.h"

#include <Tizen/Locales.h>

#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Locales;

using LocalesTest = DeviceFixture;

TEST_F(LocalesTest, MediumDateFollowsTheDeviceLanguage) {
    struct Case {
        const char* language;
        const wchar_t* medium;
    };
    const Case cases[] = {
        {"eng_US", L"Jan 12, 1952"}, {"eng_GB", L"12 Jan 1952"}, {"kor_KR", L"1952. 1. 12."},
        {"ger_DE", L"12.01.1952"},   {"fre_FR", L"1952-01-12"},
    };
    DateTime date;
    // The expected texts hold the date only, so the time of day must not appear in medium output.
    ASSERT_EQ(date.SetValue(1952, 1, 12, 23, 59, 59), E_SUCCESS);
    for (const Case& c : cases) {
        ASSERT_TRUE(Sim::Device::SetFact("language", c.language));
        // The N-suffixed factory hands over ownership, which unique_ptr takes.
        std::unique_ptr<DateTimeFormatter> formatter(
            DateTimeFormatter::CreateDateFormatterN(static_cast<DateTimeStyle>(2)));
        ASSERT_NE(formatter, nullptr);
        // Prefilled so the check proves that Format replaces the text rather than appending to it.
        String text = L"old";
        ASSERT_EQ(formatter->Format(date, text), E_SUCCESS);
        EXPECT_EQ(text, String(c.medium)) << c.language;
    }
}

TEST_F(LocalesTest, OtherStylesAndBadStyle) {
    struct Case {
        const char* language;
        DateTimeStyle style;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"eng_US", DATE_TIME_STYLE_FULL, L"Saturday, January 12, 1952"},
        {"eng_US", DATE_TIME_STYLE_SHORT, L"1/12/52"},
        {"kor_KR", DATE_TIME_STYLE_LONG, L"1952년 1월 12일"},
        {"kor_KR", DATE_TIME_STYLE_FULL, L"1952년 1월 12일 토요일"},
        {"ger_DE", DATE_TIME_STYLE_LONG, L"12. Januar 1952"},
        {"eng_GB", DATE_TIME_STYLE_NONE, L""},
    };
    DateTime date;
    // The date alone; the cases check only date styles.
    ASSERT_EQ(date.SetValue(1952, 1, 12), E_SUCCESS);
    for (const Case& c : cases) {
        ASSERT_TRUE(Sim::Device::SetFact("language", c.language));
        std::unique_ptr<DateTimeFormatter> formatter(DateTimeFormatter::CreateDateFormatterN(c.style));
        ASSERT_NE(formatter, nullptr);
        // Empty here, so DATE_TIME_STYLE_NONE must give "" with E_SUCCESS.
        String text;
        ASSERT_EQ(formatter->Format(date, text), E_SUCCESS);
        EXPECT_EQ(text, String(c.text)) << c.language << " " << c.style;
    }
    // A style value outside the enum makes the factory return null and set the last result.
    EXPECT_EQ(DateTimeFormatter::CreateDateFormatterN(static_cast<DateTimeStyle>(9)), nullptr);
    EXPECT_EQ(GetLastResult(), E_INVALID_ARG);
}

TEST_F(LocalesTest, SystemLocaleAndAvailableList) {
    LocaleManager manager;
    // Before Construct the call returns null and sets E_INVALID_STATE.
    EXPECT_EQ(manager.GetAvailableLocalesN(), nullptr);  // not constructed
    EXPECT_EQ(GetLastResult(), E_INVALID_STATE);
    ASSERT_EQ(manager.Construct(), E_SUCCESS);

    // por_BR is split into the language code "por" and the country code "BR".
    ASSERT_TRUE(Sim::Device::SetFact("language", "por_BR"));
    const Locale system = manager.GetSystemLocale();
    EXPECT_EQ(system.GetLanguageCodeString(), String(L"por"));
    EXPECT_EQ(system.GetCountryCodeString(), String(L"BR"));

    // The same list in the same order every time; the list owns its locales.
    std::unique_ptr<Collection::IList> a(manager.GetAvailableLocalesN());
    // A second call, to compare order and content with the first.
    std::unique_ptr<Collection::IList> b(manager.GetAvailableLocalesN());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->GetCount(), b->GetCount());
    ASSERT_GT(a->GetCount(), 5);
    bool sawSystem = false;
    for (int i = 0; i < a->GetCount(); ++i) {
        // The list holds Locale objects, so the cast matches what the list owns.
        const auto* la = static_cast<const Locale*>(a->GetAt(i));
        EXPECT_TRUE(la->Equals(*b->GetAt(i)));
        String upper;
        la->GetCountryCodeString().ToUpperCase(upper);
        // Country codes are already upper case: upper-casing changes nothing.
        EXPECT_EQ(la->GetCountryCodeString(), upper);
        EXPECT_EQ(la->GetCountryCodeString().GetLength(), 2);
        EXPECT_EQ(la->GetLanguageCodeString().GetLength(), 3);
        sawSystem = sawSystem || *la == system;
    }
    EXPECT_TRUE(sawSystem);
    // eng_GB comes first even though the system locale is por_BR.
    EXPECT_EQ(static_cast<const Locale*>(a->GetAt(0))->ToString(), String(L"eng_GB"));
}
