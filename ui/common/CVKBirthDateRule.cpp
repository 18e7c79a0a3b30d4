#include "CVKBirthDateRule.h"

#include "CountryMinimumAge.h"

using Tizen::Base::DateTime;
using Tizen::Base::String;

namespace {

const int EARLIEST_BIRTH_YEAR = 1900;

DateTime DateOnly(const DateTime& value) {
    DateTime date;
    date.SetValue(value.GetYear(), value.GetMonth(), value.GetDay());
    return date;
}

}  // namespace

int CVKBirthDateRule::MinimumAgeOf(const String& mcc) {
    for (int i = 0; i < MAX_COUNTRY_AGE; ++i) {
        if (mCountryMinimumAge[i].mcc == mcc) {
            return mCountryMinimumAge[i].minimumAge;
        }
    }
    return 0;
}

bool CVKBirthDateRule::MinimumAgeLimit(const DateTime& now, int minimumAge, DateTime& limit) {
    const int year = now.GetYear() - minimumAge;
    int day = now.GetDay();
    int daysInMonth = 0;
    if (DateTime::GetDaysInMonth(year, now.GetMonth(), daysInMonth) == E_SUCCESS && day > daysInMonth) {
        day = daysInMonth;  // 29 February in a year without one: 28 February
    }
    DateTime value;
    if (value.SetValue(year, now.GetMonth(), day) != E_SUCCESS) {
        return false;
    }
    limit = value;
    return true;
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
        DateTime limit;
        if (!MinimumAgeLimit(now, mCountryMinimumAge[i].minimumAge, limit)) {
            return BIRTH_DATE_NO_LIMIT;
        }
        if (birth > limit) {
            minimumAge = mCountryMinimumAge[i].minimumAge;
            return BIRTH_DATE_TOO_YOUNG;
        }
    }
    if (matched) {
        return BIRTH_DATE_OK;
    }
    DateTime earliest;
    earliest.SetValue(EARLIEST_BIRTH_YEAR, 1, 1);
    if (birth > DateOnly(now) || birth < earliest) {
        return BIRTH_DATE_INVALID;
    }
    return BIRTH_DATE_OK;
}
