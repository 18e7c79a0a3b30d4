#pragma once
// The constant country, network-code and language tables of the utility.
// Row order matters: every lookup stops at the first matching row. MCCs are
// three-digit texts, alpha-2 country codes lower case, alpha-3 upper case.

struct MccCountryRow {
    const wchar_t* mcc;
    const wchar_t* alpha2;
    const wchar_t* name;
};
struct MccServiceCodeRow {
    const wchar_t* mcc;
    const wchar_t* serviceCode;
};
struct MccAlpha3Row {
    const wchar_t* mcc;
    const wchar_t* alpha3;
};
struct LanguageAlpha3To2Row {
    const wchar_t* iso639_2;
    const wchar_t* iso639_1;
};
struct LanguageBiblioToTermRow {
    const wchar_t* biblio;
    const wchar_t* term;
    const wchar_t* iso639_1;
};
struct LanguageRegionLocaleRow {
    const wchar_t* iso639_2;
    const wchar_t* region;
    const wchar_t* locale;
};

constexpr int MCC_COUNTRY_ROWS = 236;
constexpr int MCC_SERVICE_CODE_ROWS = 134;
constexpr int MCC_ALPHA3_ROWS = 237;
constexpr int LANGUAGE_ALPHA3_TO_2_ROWS = 159;
constexpr int LANGUAGE_BIBLIO_TO_TERM_ROWS = 20;
constexpr int LANGUAGE_REGION_LOCALE_ROWS = 12;

extern const MccCountryRow MccCountryTable[MCC_COUNTRY_ROWS];
extern const MccServiceCodeRow MccServiceCodeTable[MCC_SERVICE_CODE_ROWS];
extern const MccAlpha3Row MccAlpha3Table[MCC_ALPHA3_ROWS];
extern const LanguageAlpha3To2Row LanguageAlpha3To2Table[LANGUAGE_ALPHA3_TO_2_ROWS];
extern const LanguageBiblioToTermRow LanguageBiblioToTermTable[LANGUAGE_BIBLIO_TO_TERM_ROWS];
extern const LanguageRegionLocaleRow LanguageRegionLocaleTable[LANGUAGE_REGION_LOCALE_ROWS];
