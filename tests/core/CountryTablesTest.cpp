// Country, network-code and language lookups: first match wins, unknown keys
// give each operation's default.
#include "CountryMinimumAge.h"
#include "UtilTestFixture.h"

#include <Sim/Device.h>

#include <string>

using Tizen::Base::String;

namespace {
std::string Utf8(const String& s) { return s.ToUtf8(); }
}  // namespace

class CountryTablesTest : public VarnekTest::UtilTest {};

TEST_F(CountryTablesTest, LookupsWithArguments) {
    using Lookup = String (*)(CJXUtil*, const String&);
    const Lookup countryToMcc = [](CJXUtil* u, const String& k) { return u->GetCountryCodeToMcc(k); };
    const Lookup mccToCountry = [](CJXUtil* u, const String& k) { return u->GetMccToCountryCode(k); };
    const Lookup mccToAlpha3 = [](CJXUtil* u, const String& k) { return u->GetAlpha3CountryCodeToMcc(k); };
    const Lookup alpha3ToMcc = [](CJXUtil* u, const String& k) { return u->CountryullNameToAlpha3CountryCode(k); };
    const Lookup codeToName = [](CJXUtil* u, const String& k) { return u->CountryCode2LetterToCountryullName(k); };
    const Lookup nameToCode = [](CJXUtil* u, const String& k) { return u->CountryullNameToCountryCode2Letter(k); };
    const struct {
        const char* op;
        Lookup lookup;
        const wchar_t* key;
        const char* expected;
    } cases[] = {
        {"GetCountryCodeToMcc", countryToMcc, L"CN", "460"},
        {"GetCountryCodeToMcc", countryToMcc, L"JP", "441"},
        {"GetCountryCodeToMcc", countryToMcc, L"us", "310"},
        {"GetCountryCodeToMcc", countryToMcc, L"GB", "234"},
        {"GetCountryCodeToMcc", countryToMcc, L"AE", "424"},
        {"GetCountryCodeToMcc", countryToMcc, L"IN", "404"},
        {"GetCountryCodeToMcc", countryToMcc, L"zz", ""},
        {"GetMccToCountryCode", mccToCountry, L"340", "gp"},
        {"GetMccToCountryCode", mccToCountry, L"450", "kr"},
        {"GetMccToCountryCode", mccToCountry, L"406", ""},
        {"GetAlpha3CountryCodeToMcc", mccToAlpha3, L"340", "GLP"},
        {"GetAlpha3CountryCodeToMcc", mccToAlpha3, L"659", "SSD"},
        {"GetAlpha3CountryCodeToMcc", mccToAlpha3, L"", "GBR"},
        {"GetAlpha3CountryCodeToMcc", mccToAlpha3, L"999", "GBR"},
        {"CountryullNameToAlpha3CountryCode", alpha3ToMcc, L"SSD", "659"},
        {"CountryullNameToAlpha3CountryCode", alpha3ToMcc, L"ssd", "-"},
        {"CountryullNameToAlpha3CountryCode", alpha3ToMcc, L"ARE", "424"},
        {"CountryCode2LetterToCountryullName", codeToName, L"KR", "Korea, South"},
        {"CountryCode2LetterToCountryullName", codeToName, L"ci", "Cote d'Ivoire"},
        {"CountryCode2LetterToCountryullName", codeToName, L"xx", "-"},
        {"CountryullNameToCountryCode2Letter", nameToCode, L"United Kingdom", "gb"},
        {"CountryullNameToCountryCode2Letter", nameToCode, L"united kingdom", "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(c.lookup(util, c.key)), c.expected) << c.op << "(" << Utf8(c.key) << ")";
    }
}

TEST_F(CountryTablesTest, MccValidityAndServiceAvailability) {
    EXPECT_FALSE(util->IsValidMcc(L"406"));
    EXPECT_TRUE(util->IsSeviceAvailabledMcc(L"406"));
    EXPECT_TRUE(util->IsValidMcc(L"412"));
    EXPECT_FALSE(util->IsSeviceAvailabledMcc(L"412"));
    EXPECT_FALSE(util->IsValidMcc(L"659"));
    EXPECT_FALSE(util->IsValidMcc(L""));
    EXPECT_TRUE(util->IsValidMcc(L"648"));  // the last row
}

TEST_F(CountryTablesTest, SimMccLookupsAndTheirDefaults) {
    const struct {
        const char* mcc;
        const char* countryName;
        const char* serviceLocale;
        const char* serviceCode;
    } cases[] = {
        {"450", "Korea, South", "ko_KR", "ko_KR"},
        {"234", "United Kingdom", "en_GB", "en_GB"},
        {"412", "Afghanistan", "GB", "en_GB"},
        {"999", "-", "GB", "en_GB"},
    };
    for (const auto& c : cases) {
        SetSimMcc(c.mcc);
        EXPECT_EQ(Utf8(util->GetMccToCountryName()), c.countryName) << c.mcc;
        EXPECT_EQ(Utf8(util->GetMccToCountryCode()), c.serviceLocale) << c.mcc;
        EXPECT_EQ(Utf8(util->GetMccToServiceCode()), c.serviceCode) << c.mcc;
    }
}

TEST_F(CountryTablesTest, EffectiveMccFallsBackFromSimToZoneToChoiceToDefault) {
    SetSimMcc("999");
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "234");
    repo->SetSelectedCountryCode(L"FR");
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "208");
    repo->SetMyCountryZone(L"DE");
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "262");
    SetSimMcc("450");
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "450");

    repo->SetServiceCategory(SERVICE_CATEGORY_START_NOTI1);
    repo->SetMccForUpdateCheck(L"310");
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "310");
    repo->SetMccForUpdateCheck(L"406");  // not a country-table code
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "450");
}

TEST_F(CountryTablesTest, DeviceCountryFollowsSimThenZoneThenChoice) {
    SetSimMcc("450");
    EXPECT_EQ(Utf8(util->GetMccToISO3166_1()), "kr");
    SetSimMcc("999");
    repo->SetMyCountryZone(L"DE");
    repo->SetSelectedCountryCode(L"fr");
    EXPECT_EQ(Utf8(util->GetMccToISO3166_1()), "de");
    repo->SetMyCountryZone(L"");
    EXPECT_EQ(Utf8(util->GetMccToISO3166_1()), "fr");
    repo->SetSelectedCountryCode(L"");
    String systemCountry = util->GetMccToISO3166_1();
    EXPECT_EQ(systemCountry.GetLength(), 2);
    String lower;
    systemCountry.ToLowerCase(lower);
    EXPECT_EQ(Utf8(systemCountry), Utf8(lower));
}

TEST_F(CountryTablesTest, LanguageOfTheSimCountry) {
    SetSimMcc("340");  // two rows, joined into "GPMQ": no locale has it
    EXPECT_EQ(Utf8(util->GetMccToISO639_1()), "-");
    SetSimMcc("999");
    EXPECT_EQ(Utf8(util->GetMccToISO639_1()), "-");
    SetSimMcc("450");
    EXPECT_EQ(Utf8(util->GetMccToISO639_1()), "KO");
}

TEST_F(CountryTablesTest, DeviceLanguageCodes) {
    const struct {
        const char* language;
        const char* iso639_1;
    } cases[] = {{"eng_GB", "EN"}, {"deu_DE", "DE"}, {"ger_DE", "DE"}, {"kor_KR", "KO"}, {"xyz_XX", "en"}};
    for (const auto& c : cases) {
        Sim::Device::SetFact("language", c.language);
        EXPECT_EQ(Utf8(util->GetDeviceLanguageCodeToISO639_1()), c.iso639_1) << c.language;
        EXPECT_EQ(Utf8(util->GetDeviceLanguageCode_ISO639_2()), std::string(c.language).substr(0, 3));
    }
}

TEST_F(CountryTablesTest, MinimumAgeTable) {
    ASSERT_EQ(MAX_COUNTRY_AGE, 37);
    const struct {
        const char* mcc;
        int age;
    } cases[] = {{"310", 13}, {"316", 13}, {"450", 14}, {"425", 16}, {"202", 18}, {"244", 18}, {"419", 21}};
    for (const auto& c : cases) {
        int found = -1;
        for (int i = 0; i < MAX_COUNTRY_AGE; ++i) {
            if (Utf8(mCountryMinimumAge[i].mcc) == c.mcc) {
                found = mCountryMinimumAge[i].minimumAge;
                break;
            }
        }
        EXPECT_EQ(found, c.age) << c.mcc;
    }
    EXPECT_EQ(Utf8(mCountryMinimumAge[36].mcc), "419");
}

TEST_F(CountryTablesTest, LocaleCodeFromLanguageAndRegion) {
    const struct {
        const char* language;
        const char* mcc;
        const char* expected;
    } cases[] = {
        {"por_PT", "268", "pt_pt"},                             // language and region row
        {"por_PT", "262", "pt_latn"},                           // language row without a region
        {"eng_US", "310", "en_us"},   {"eng_GB", "208", "EN"},  // no row for the region: the ISO 639-1 code
        {"ger_DE", "262", "DE"},                                // bibliographic code
        {"xyz_XX", "262", "-"},
    };
    for (const auto& c : cases) {
        Sim::Device::SetFact("language", c.language);
        SetSimMcc(c.mcc);
        EXPECT_EQ(Utf8(util->GetNSupportLanguageCode()), c.expected) << c.language << " " << c.mcc;
    }
}
