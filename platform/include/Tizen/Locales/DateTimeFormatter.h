#pragma once
// Formats the date part of a DateTime the way a locale writes it. Known forms:
// English (US and elsewhere), Korean and German; any other language gets the
// ISO form "1952-01-12" for every style.
//
//            en_US                         en (other)                  ko                         de
//   FULL     Saturday, January 12, 1952    Saturday, 12 January 1952   1952년 1월 12일 토요일     Samstag, 12. Januar 1952
//   LONG     January 12, 1952              12 January 1952             1952년 1월 12일            12. Januar 1952
//   MEDIUM   Jan 12, 1952                  12 Jan 1952                 1952. 1. 12.               12.01.1952
//   SHORT    1/12/52                       12/01/1952                  52. 1. 12.                 12.01.52
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Locales/DateTimeStyle.h>
#include <Tizen/Locales/Locale.h>

namespace Tizen { namespace Locales {

class DateTimeFormatter : public Tizen::Base::Object {
public:
    ~DateTimeFormatter() override;

    // A new date formatter in the device's locale (the display language). Sets the last result;
    // null and E_INVALID_ARG for a style outside the enum. A test can fail it with
    // Sim::InjectFailure("DateTimeFormatter::CreateDateFormatterN", code).
    static DateTimeFormatter* CreateDateFormatterN(DateTimeStyle style = DATE_TIME_STYLE_DEFAULT);
    static DateTimeFormatter* CreateDateFormatterN(const Locale& locale, DateTimeStyle style = DATE_TIME_STYLE_DEFAULT);

    // Appends nothing; replaces str with the formatted date.
    result Format(const Tizen::Base::DateTime& date, Tizen::Base::String& str) const;

private:
    DateTimeFormatter(const Locale& locale, DateTimeStyle style);
    DateTimeFormatter(const DateTimeFormatter&) = delete;
    DateTimeFormatter& operator=(const DateTimeFormatter&) = delete;

    Locale __locale;
    DateTimeStyle __style;
};

}}  // namespace Tizen::Locales
