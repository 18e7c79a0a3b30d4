/*
 * Applies the birth-date rule and turns its outcome into a popup. Check scans the country
 * minimum-age table for the given mobile country code and uses MinimumAgeLimit to turn the current
 * time and an age into the latest allowed birth date. When no row matches, it falls back to a
 * plain date range. PopupOf maps the verdict to an InputRuleVerdict, VerdictOf chains the two, and
 * CheckToday supplies the wall-clock time. No state is kept between calls.
 */
#include "CVKBirthDateRule.h"

#include "CountryMinimumAge.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/System/SystemTime.h>

using Tizen::Base::DateTime;
using Tizen::Base::String;

namespace {

// Lower bound of the plain range; it only applies when no table row matches the code.
const int EARLIEST_BIRTH_YEAR = 1900;

// Keeps only year, month and day, so the time of day is not copied; a birth at 18:00 on the limit
// day still compares as not later than the limit.
DateTime DateOnly(const DateTime& value) {
    DateTime date;
    date.SetValue(value.GetYear(), value.GetMonth(), value.GetDay());
    return date;
}

}  // namespace

// The first matching row wins, and 0 cannot be told apart from a row whose age is 0.
int CVKBirthDateRule::MinimumAgeOf(const String& mcc) {
    for (int i = 0; i < MAX_COUNTRY_AGE; ++i) {
        if (mCountryMinimumAge[i].mcc == mcc) {
            return mCountryMinimumAge[i].minimumAge;
        }
    }
    return 0;
}

bool CVKBirthDateRule::MinimumAgeLimit(const DateTime& now, int minimumAge, DateTime& limit) {
    // Example: now 2024-02-29 with age 14 gives year 2010; February 2010 has 28 days, so the limit
    // becomes 2010-02-28.
    const int year = now.GetYear() - minimumAge;
    int day = now.GetDay();
    int daysInMonth = 0;
    // If the month length cannot be read, the day stays as it is and SetValue below decides.
    if (DateTime::GetDaysInMonth(year, now.GetMonth(), daysInMonth) == E_SUCCESS && day > daysInMonth) {
        day = daysInMonth;  // 29 February in a year without one: 28 February
    }
    DateTime value;
    // Fails when the year is out of the calendar's range (for example an age larger than now's
    // year), leaving limit untouched.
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
    // Every matching row is tested, not only the first, so a date passes only when it clears all
    // of them; the first refusing row reports its age.
    for (int i = 0; i < MAX_COUNTRY_AGE; ++i) {
        if (mCountryMinimumAge[i].mcc != mcc) {
            continue;
        }
        matched = true;
        DateTime limit;
        // One row without a limit ends the whole check, even if later rows would have refused.
        if (!MinimumAgeLimit(now, mCountryMinimumAge[i].minimumAge, limit)) {
            return BIRTH_DATE_NO_LIMIT;
        }
        if (birth > limit) {
            minimumAge = mCountryMinimumAge[i].minimumAge;
            return BIRTH_DATE_TOO_YOUNG;
        }
    }
    // A matched country skips the range test below, so with a matching row a future date is not
    // checked here.
    if (matched) {
        return BIRTH_DATE_OK;
    }
    DateTime earliest;
    earliest.SetValue(EARLIEST_BIRTH_YEAR, 1, 1);
    // Compares against today's date without its time, so a birth date of today is accepted.
    if (birth > DateOnly(now) || birth < earliest) {
        return BIRTH_DATE_INVALID;
    }
    return BIRTH_DATE_OK;
}

InputRuleVerdict CVKBirthDateRule::PopupOf(Verdict verdict, int minimumAge) {
    switch (verdict) {
        case BIRTH_DATE_OK: return InputRuleVerdict::Pass();
        case BIRTH_DATE_TOO_YOUNG:
            return InputRuleVerdict::WithNumbers(TextId::IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP,
                                                 70, 1, minimumAge, 0);
        case BIRTH_DATE_INVALID:
            return InputRuleVerdict::Plain(TextId::IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH,
                                           TextId::IDS_QELMAC_BODY_VARNEK);
        case BIRTH_DATE_NO_LIMIT: break;
    }
    // Reached for BIRTH_DATE_NO_LIMIT and for any value outside the enum.
    AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_OUT_OF_RANGE));
    return InputRuleVerdict::Silent();
}

InputRuleVerdict CVKBirthDateRule::VerdictOf(const DateTime& birthDate, const DateTime& now, const String& mcc) {
    int minimumAge = 0;
    const Verdict verdict = Check(birthDate, now, mcc, minimumAge);
    return PopupOf(verdict, minimumAge);
}

InputRuleVerdict CVKBirthDateRule::CheckToday(const DateTime& birthDate, const String& mcc) {
    DateTime now;
    // Wall time is the device's local clock time.
    const result r = Tizen::System::SystemTime::GetCurrentTime(Tizen::System::WALL_TIME, now);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: no current time: %s", GetErrorMessage(r));
        return InputRuleVerdict::Silent();
    }
    return VerdictOf(birthDate, now, mcc);
}
