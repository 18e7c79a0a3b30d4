#include "CountryMinimumAge.h"

// Built by the static initialisation before any form exists; destroyed at exit.
const CountryMinimumAge mCountryMinimumAge[MAX_COUNTRY_AGE] = {
    {Tizen::Base::String(L"310"), 13}, {Tizen::Base::String(L"311"), 13}, {Tizen::Base::String(L"312"), 13},
    {Tizen::Base::String(L"313"), 13}, {Tizen::Base::String(L"314"), 13}, {Tizen::Base::String(L"315"), 13},
    {Tizen::Base::String(L"316"), 13}, {Tizen::Base::String(L"450"), 14}, {Tizen::Base::String(L"425"), 16},
    {Tizen::Base::String(L"202"), 18}, {Tizen::Base::String(L"242"), 18}, {Tizen::Base::String(L"238"), 18},
    {Tizen::Base::String(L"247"), 18}, {Tizen::Base::String(L"226"), 18}, {Tizen::Base::String(L"606"), 18},
    {Tizen::Base::String(L"246"), 18}, {Tizen::Base::String(L"426"), 18}, {Tizen::Base::String(L"284"), 18},
    {Tizen::Base::String(L"420"), 18}, {Tizen::Base::String(L"280"), 18}, {Tizen::Base::String(L"240"), 18},
    {Tizen::Base::String(L"231"), 18}, {Tizen::Base::String(L"274"), 18}, {Tizen::Base::String(L"272"), 18},
    {Tizen::Base::String(L"603"), 18}, {Tizen::Base::String(L"248"), 18}, {Tizen::Base::String(L"421"), 18},
    {Tizen::Base::String(L"422"), 18}, {Tizen::Base::String(L"416"), 18}, {Tizen::Base::String(L"432"), 18},
    {Tizen::Base::String(L"602"), 18}, {Tizen::Base::String(L"230"), 18}, {Tizen::Base::String(L"427"), 18},
    {Tizen::Base::String(L"219"), 18}, {Tizen::Base::String(L"605"), 18}, {Tizen::Base::String(L"244"), 18},
    {Tizen::Base::String(L"419"), 21},
};
