#pragma once
// Lookups in the country, network-code and language tables that both
// programs' utilities make. Each stops at the first matching row and gives an
// empty text for an unknown key; the callers put their own defaults on top.
// Alpha-2 country codes are matched in any case.
#include <Tizen/Base/String.h>

class CVKCountryLookup {
public:
    // True when the MCC is in the MCC / country table.
    static bool IsTableMcc(const Tizen::Base::String& mcc);
    // True when the MCC is in the MCC / service-code table.
    static bool IsServiceCodeMcc(const Tizen::Base::String& mcc);
    static Tizen::Base::String MccToCountryName(const Tizen::Base::String& mcc);
    static Tizen::Base::String MccToAlpha2(const Tizen::Base::String& mcc);
    static Tizen::Base::String MccToServiceCode(const Tizen::Base::String& mcc);
    static Tizen::Base::String Alpha2ToMcc(const Tizen::Base::String& alpha2);
    static Tizen::Base::String Alpha2ToCountryName(const Tizen::Base::String& alpha2);
    // The upper-case ISO 639-1 code of an ISO 639-2 code (terminology or
    // bibliographic form).
    static Tizen::Base::String Iso639_2To1(const Tizen::Base::String& code);
    // The ISO 639-1 code of the language of the first available locale of the
    // MCC's countries.
    static Tizen::Base::String MccToIso639_1(const Tizen::Base::String& mcc);
    // The ISO 639-1 code of the device language setting; "en" when unknown.
    static Tizen::Base::String DeviceLanguageIso639_1();

    CVKCountryLookup() = delete;
};
