/*
 * Formats the date part of a DateTime in one of five shapes. The shape is chosen from the locale's
 * language and, for English, from whether the country is US. Weekday names come from calendar
 * arithmetic in Sim::Clock. CreateDateFormatterN checks the style, takes any injected fault, then
 * allocates. The overload without a locale reads it from the device's "language" fact. Format
 * clears the text for DATE_TIME_STYLE_NONE, rejects non-calendar dates, and otherwise builds the
 * text in FormatDate.
 */
#include <Tizen/Locales/DateTimeFormatter.h>

#include <Sim/Clock.h>
#include <Sim/Device.h>
#include <Sim/Faults.h>

#include <cwchar>
#include <memory>
#include <new>
#include <string>

namespace Tizen { namespace Locales {

using Tizen::Base::DateTime;
using Tizen::Base::String;

namespace {

const wchar_t* const kEnglishMonths[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                           L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kGermanMonths[12] = {L"Januar", L"Februar", L"März",      L"April",   L"Mai",      L"Juni",
                                          L"Juli",   L"August",  L"September", L"Oktober", L"November", L"Dezember"};
// Sunday first.
const wchar_t* const kEnglishDays[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                        L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kKoreanDays[7] = {L"일요일", L"월요일", L"화요일", L"수요일", L"목요일", L"금요일", L"토요일"};
const wchar_t* const kGermanDays[7] = {L"Sonntag",    L"Montag",  L"Dienstag", L"Mittwoch",
                                       L"Donnerstag", L"Freitag", L"Samstag"};

enum class Form { EnglishUs, English, Korean, German, Iso };

// Both three-letter and two-letter codes are accepted. Any other language, including an empty one,
// falls to the ISO form. Locale stores countries uppercased, so "us" also gives EnglishUs.
Form FormOf(const Locale& locale) {
    const std::string language = locale.GetLanguageCodeString().ToUtf8();
    if (language == "eng" || language == "en")
        return locale.GetCountryCodeString() == String(L"US") ? Form::EnglishUs : Form::English;
    if (language == "kor" || language == "ko") return Form::Korean;
    if (language == "ger" || language == "deu" || language == "de") return Form::German;
    return Form::Iso;
}

// 0 = Sunday; -1 when the date is not a calendar date.
int DayOfWeek(int year, int month, int day) {
    std::int64_t ms;
    if (!Sim::Clock::UtcToUnixMs(year, month, day, 0, 0, 0, ms)) return -1;
    const std::int64_t days = ms / 86400000 - (ms % 86400000 < 0 ? 1 : 0);
    // For 1970-01-04, days is 3 and (3+4)%7 = 0, Sunday. The outer +7 handles earlier dates:
    // 1969-12-31 gives days -1 and ((3)%7+7)%7 = 3, Wednesday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

// Always passes three ints; formats that use fewer ignore the extras. If swprintf fails, for
// example because the text would not fit in 64 characters, the result is empty.
std::wstring Printf(const wchar_t* fmt, int a, int b, int c) {
    wchar_t buf[64];
    const int n = std::swprintf(buf, sizeof buf / sizeof buf[0], fmt, a, b, c);
    return n < 0 ? std::wstring() : std::wstring(buf, static_cast<std::size_t>(n));
}

std::wstring FormatDate(Form form, DateTimeStyle style, int y, int m, int d, int weekday) {
    // m must be 1..12 and weekday 0..6; Format guarantees both through DayOfWeek. The English
    // medium styles take the first three letters, so "September" gives "Sep".
    const std::wstring month = kEnglishMonths[m - 1];
    switch (form) {
        case Form::EnglishUs:
            switch (style) {
                case DATE_TIME_STYLE_FULL:
                    return std::wstring(kEnglishDays[weekday]) + L", " + month + Printf(L" %d, %d", d, y, 0);
                case DATE_TIME_STYLE_LONG: return month + Printf(L" %d, %d", d, y, 0);
                case DATE_TIME_STYLE_MEDIUM: return month.substr(0, 3) + Printf(L" %d, %d", d, y, 0);
                // For 2024-03-05 this gives "3/5/24".
                default: return Printf(L"%d/%d/%02d", m, d, y % 100);
            }
        case Form::English:
            switch (style) {
                case DATE_TIME_STYLE_FULL:
                    return std::wstring(kEnglishDays[weekday]) + Printf(L", %d ", d, 0, 0) + month +
                           Printf(L" %d", y, 0, 0);
                case DATE_TIME_STYLE_LONG: return Printf(L"%d ", d, 0, 0) + month + Printf(L" %d", y, 0, 0);
                case DATE_TIME_STYLE_MEDIUM:
                    return Printf(L"%d ", d, 0, 0) + month.substr(0, 3) + Printf(L" %d", y, 0, 0);
                // For 2024-03-05 this gives "05/03/2024".
                default: return Printf(L"%02d/%02d/%d", d, m, y);
            }
        case Form::Korean:
            switch (style) {
                case DATE_TIME_STYLE_FULL: return Printf(L"%d년 %d월 %d일 ", y, m, d) + kKoreanDays[weekday];
                case DATE_TIME_STYLE_LONG: return Printf(L"%d년 %d월 %d일", y, m, d);
                case DATE_TIME_STYLE_MEDIUM: return Printf(L"%d. %d. %d.", y, m, d);
                // For 2005-03-05 this gives "05. 3. 5.".
                default: return Printf(L"%02d. %d. %d.", y % 100, m, d);
            }
        case Form::German:
            switch (style) {
                case DATE_TIME_STYLE_FULL:
                    return std::wstring(kGermanDays[weekday]) + Printf(L", %d. ", d, 0, 0) + kGermanMonths[m - 1] +
                           Printf(L" %d", y, 0, 0);
                case DATE_TIME_STYLE_LONG:
                    return Printf(L"%d. ", d, 0, 0) + kGermanMonths[m - 1] + Printf(L" %d", y, 0, 0);
                case DATE_TIME_STYLE_MEDIUM: return Printf(L"%02d.%02d.%d", d, m, y);
                default: return Printf(L"%02d.%02d.%02d", d, m, y % 100);
            }
        // Every other case returns inside its own switch, so only the ISO form reaches this point.
        // It ignores the style: 2024-03-05 gives "2024-03-05".
        case Form::Iso: break;
    }
    return Printf(L"%04d-%02d-%02d", y, m, d);
}

}  // namespace

DateTimeFormatter::DateTimeFormatter(const Locale& locale, DateTimeStyle style) : __locale(locale), __style(style) {}

DateTimeFormatter::~DateTimeFormatter() = default;

DateTimeFormatter* DateTimeFormatter::CreateDateFormatterN(DateTimeStyle style) {
    // The device language is read once, here. The formatter keeps its own copy of the locale, so
    // later language changes do not affect it.
    Locale locale;
    // A malformed display language leaves the empty locale, which formats in the ISO form.
    Locale::FromLanguageText(String(Sim::Device::GetFact("language").c_str()), locale);
    return CreateDateFormatterN(locale, style);
}

DateTimeFormatter* DateTimeFormatter::CreateDateFormatterN(const Locale& locale, DateTimeStyle style) {
    // Relies on the style values being ordered from FULL to NONE. Values outside that range are
    // rejected before the fault check.
    if (style < DATE_TIME_STYLE_FULL || style > DATE_TIME_STYLE_NONE) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    if (const result r = Sim::TakeInjectedFailure("DateTimeFormatter::CreateDateFormatterN")) {
        SetLastResult(r);
        return nullptr;
    }
    // Uses nothrow new so that a failed allocation reports E_OUT_OF_MEMORY instead of throwing.
    DateTimeFormatter* formatter = new (std::nothrow) DateTimeFormatter(locale, style);
    SetLastResult(formatter ? E_SUCCESS : E_OUT_OF_MEMORY);
    return formatter;
}

result DateTimeFormatter::Format(const DateTime& date, String& str) const {
    if (__style == DATE_TIME_STYLE_NONE) {
        str.Clear();
        return E_SUCCESS;
    }
    const int y = date.GetYear(), m = date.GetMonth(), d = date.GetDay();
    // DayOfWeek also validates the date. February 30 gives -1, so Format returns E_INVALID_ARG and
    // leaves str unchanged.
    const int weekday = DayOfWeek(y, m, d);
    if (weekday < 0) return E_INVALID_ARG;
    str = String(FormatDate(FormOf(__locale), __style, y, m, d, weekday).c_str());
    return E_SUCCESS;
}

}}  // namespace Tizen::Locales
