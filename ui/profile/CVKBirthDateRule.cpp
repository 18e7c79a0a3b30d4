/*
 * Judges a birth date against a minimum-age table keyed by mobile country code, comparing calendar
 * dates only. Each row whose code matches is tested against MinimumAgeLimit, the date that many
 * years before now, and a later birth fails as too young and reports that row's age. Without a
 * matching row, the date need only lie between 1 January 1900 and today.
 */
#include "CVKBirthDateRule.h"

#include "CountryMinimumAge.h"

using Tizen::Base::DateTime;
using Tizen::Base::String;

namespace {

// Keeps only year, month and day, so a time of day never makes a birth on the limit date count as
// later.
DateTime DateOnly(const DateTime& value) {
    DateTime date;
    date.SetValue(value.GetYear(), value.GetMonth(), value.GetDay());
    return date;
}

}  // namespace

DateTime CVKBirthDateRule::MinimumAgeLimit(const DateTime& now, int minimumAge) {
    const int year = now.GetYear() - minimumAge;
    int day = now.GetDay();
    int daysInMonth = 0;
    if (DateTime::GetDaysInMonth(year, now.GetMonth(), daysInMonth) == E_SUCCESS && day > daysInMonth) {
        day = daysInMonth;  // 29 February in a year without one: 28 February
    }
    DateTime limit;
    limit.SetValue(year, now.GetMonth(), day);
    return limit;
}

CVKBirthDateRule::Verdict CVKBirthDateRule::Check(const DateTime& birthDate, const DateTime& now, const String& mcc,
                                                  int& minimumAge) {
    const DateTime birth = DateOnly(birthDate);
    bool matched = false;
    for (int i = 0; i < MAX_COUNTRY_AGE; ++i) {
        if (mCountryMinimumAge[i].mcc != mcc) {
            continue;
        }
        matched = true;
        if (birth > MinimumAgeLimit(now, mCountryMinimumAge[i].minimumAge)) {
            minimumAge = mCountryMinimumAge[i].minimumAge;
            return BIRTH_DATE_TOO_YOUNG;
        }
    }
    if (matched) {
        return BIRTH_DATE_OK;
    }
    DateTime earliest;
    earliest.SetValue(1900, 1, 1);
    if (birth > DateOnly(now) || birth < earliest) {
        return BIRTH_DATE_INVALID;
    }
    return BIRTH_DATE_OK;
}
