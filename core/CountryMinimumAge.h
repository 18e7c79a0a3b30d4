#pragma once
// Minimum age for an account by mobile country code. Read by the birth-date
// checks of the sign-up and profile screens; MAX_COUNTRY_AGE is the row count
// and the readers' loop bound. Codes are compared by exact equality.
#include <Tizen/Base/String.h>

struct CountryMinimumAge {
    Tizen::Base::String mcc;
    int minimumAge;
};

constexpr int MAX_COUNTRY_AGE = 37;
extern const CountryMinimumAge mCountryMinimumAge[MAX_COUNTRY_AGE];
