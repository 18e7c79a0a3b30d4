#pragma once
// The birth-date rule of the screens that take a date of birth (sign-up,
// profile): the minimum age of the account's country, else a plain validity
// check, and the popup of each verdict. Check, PopupOf and VerdictOf are pure:
// they take the current time; CheckToday, what the screens call, reads the
// device's clock first. The screens pass the picker's date and the mobile
// country code they key the minimum-age table with (the sign-up screen the
// SIM's country, the profile the account's), and show the popup
// (CVKRuleVerdictPopup).
//
// - Every row of mCountryMinimumAge whose mcc equals the key is checked, in
//   table order: the limit is today minus the row's age in years, at 00:00:00;
//   a birth date later than the limit is too young (the row's age is reported).
//   When a row matched and none refused, the date is accepted (no other check).
// - Without a matching row: a date later than today, or earlier than
//   1900-01-01, is invalid; today and every day before it back to 1900-01-01
//   are accepted.
// Only the calendar date of the birth date counts (its time of day is dropped),
// so a person is old enough on the birthday itself. On 29 February, when the
// limit year has no such day, the limit is 28 February of that year.
#include "InputRuleVerdict.h"

#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/String.h>

class CVKBirthDateRule {
public:
    enum Verdict {
        BIRTH_DATE_OK = 0,
        BIRTH_DATE_TOO_YOUNG,  // message "IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP"
        BIRTH_DATE_INVALID,    // message "IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH"
        BIRTH_DATE_NO_LIMIT,   // now is too early in the calendar to name the limit: refused without a popup
    };

    // minimumAge receives the refusing row's age for BIRTH_DATE_TOO_YOUNG.
    static Verdict Check(const Tizen::Base::DateTime& birthDate, const Tizen::Base::DateTime& now,
                         const Tizen::Base::String& mcc, int& minimumAge);

    // The popup of a verdict, under the product's title: "You must be at least
    // minimumAge years old" (formatted, at most 70 characters), "Invalid date of
    // birth"; none for BIRTH_DATE_NO_LIMIT (failed) and BIRTH_DATE_OK (passed).
    static InputRuleVerdict PopupOf(Verdict verdict, int minimumAge);
    // Check, then the popup of its verdict.
    static InputRuleVerdict VerdictOf(const Tizen::Base::DateTime& birthDate, const Tizen::Base::DateTime& now,
                                      const Tizen::Base::String& mcc);
    // VerdictOf at the device's wall-clock time; failed without a popup when the
    // clock cannot be read.
    static InputRuleVerdict CheckToday(const Tizen::Base::DateTime& birthDate, const Tizen::Base::String& mcc);

    // The minimum age of the first row for that mobile country code; 0 when
    // the country sets none.
    static int MinimumAgeOf(const Tizen::Base::String& mcc);

    // The latest birth date (00:00:00) of someone who is minimumAge years old
    // at now. False (limit untouched) when no such date exists.
    static bool MinimumAgeLimit(const Tizen::Base::DateTime& now, int minimumAge, Tizen::Base::DateTime& limit);

private:
    CVKBirthDateRule() = delete;
};
