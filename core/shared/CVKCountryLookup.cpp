/*
 * Answers country, network-code and language questions by scanning fixed tables from the top with
 * one generic finder. Each lookup returns a field of the first matching row, or an empty String
 * when no row matches. All comparisons are case-sensitive, so alpha-2 input is lowered before the
 * search and the joined country codes are upper-cased before the locale match. The language
 * lookups chain: MccToIso639_1 finds a platform locale for the MCC's countries and converts its
 * ISO 639-2 language through Iso639_2To1, which DeviceLanguageIso639_1 also applies to the device
 * setting.
 */
#include "CVKCountryLookup.h"

#include "CountryTables.h"

#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Locales/Locale.h>
#include <Tizen/Locales/LocaleManager.h>
#include <Tizen/System/SettingInfo.h>

#include <memory>

using Tizen::Base::String;
using Tizen::Base::Collection::IList;

namespace {

const wchar_t* const SETTING_LANGUAGE = L"Language";

// FindRow compares with case sensitivity on, so alpha-2 keys are lowered here before the table
// search; the any-case matching of the alpha-2 lookups rests on this copy.
String LowerCased(const String& text) {
    String lower;
    text.ToLowerCase(lower);
    return lower;
}

// The first row whose key field equals key; null when none.
template <typename Row, size_t N, typename Key>
const Row* FindRow(const Row (&table)[N], Key Row::*field, const String& key) {
    // A linear scan in table order: when several rows share a key, the first wins. This is why
    // MccToIso639_1 walks the table itself to collect every country of an MCC.
    for (const Row& row : table) {
        if (key.Equals(row.*field, true)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

bool CVKCountryLookup::IsTableMcc(const String& mcc) {
    return FindRow(MccCountryTable, &MccCountryRow::mcc, mcc) != nullptr;
}

bool CVKCountryLookup::IsServiceCodeMcc(const String& mcc) {
    return FindRow(MccServiceCodeTable, &MccServiceCodeRow::mcc, mcc) != nullptr;
}

String CVKCountryLookup::MccToCountryName(const String& mcc) {
    const MccCountryRow* pRow = FindRow(MccCountryTable, &MccCountryRow::mcc, mcc);
    return pRow != nullptr ? String(pRow->name) : String();
}

String CVKCountryLookup::MccToAlpha2(const String& mcc) {
    const MccCountryRow* pRow = FindRow(MccCountryTable, &MccCountryRow::mcc, mcc);
    return pRow != nullptr ? String(pRow->alpha2) : String();
}

String CVKCountryLookup::MccToServiceCode(const String& mcc) {
    const MccServiceCodeRow* pRow = FindRow(MccServiceCodeTable, &MccServiceCodeRow::mcc, mcc);
    return pRow != nullptr ? String(pRow->serviceCode) : String();
}

String CVKCountryLookup::Alpha2ToMcc(const String& alpha2) {
    const MccCountryRow* pRow = FindRow(MccCountryTable, &MccCountryRow::alpha2, LowerCased(alpha2));
    return pRow != nullptr ? String(pRow->mcc) : String();
}

String CVKCountryLookup::Alpha2ToCountryName(const String& alpha2) {
    const MccCountryRow* pRow = FindRow(MccCountryTable, &MccCountryRow::alpha2, LowerCased(alpha2));
    return pRow != nullptr ? String(pRow->name) : String();
}

// The alpha-3 table is tried first; only when it has no row does the bibliographic/terminology
// table answer, matching the code against either of its two columns. A code found in neither gives
// an empty String.
String CVKCountryLookup::Iso639_2To1(const String& code) {
    const LanguageAlpha3To2Row* pRow = FindRow(LanguageAlpha3To2Table, &LanguageAlpha3To2Row::iso639_2, code);
    if (pRow != nullptr) {
        return String(pRow->iso639_1);
    }
    for (const LanguageBiblioToTermRow& row : LanguageBiblioToTermTable) {
        if (code.Equals(row.biblio, true) || code.Equals(row.term, true)) {
            return String(row.iso639_1);
        }
    }
    return String();
}

String CVKCountryLookup::MccToIso639_1(const String& mcc) {
    // Every country of the MCC, joined: an MCC shared by several countries
    // matches no locale.
    String countries;
    // Each matching row's alpha-2 code is appended with no separator: an MCC with one country
    // gives two letters, an MCC with two countries gives four.
    for (const MccCountryRow& row : MccCountryTable) {
        if (mcc.Equals(row.mcc, true)) {
            countries.Append(row.alpha2);
        }
    }
    if (countries.IsEmpty()) {
        return String();
    }
    // The locale comparison below is case-sensitive, so the joined codes are upper-cased before
    // it.
    countries.ToUpperCase();
    Tizen::Locales::LocaleManager localeManager;
    localeManager.Construct();
    // GetAvailableLocalesN hands over a new list that this method owns; a null list ends the
    // lookup with an empty result.
    std::unique_ptr<IList> pLocales(localeManager.GetAvailableLocalesN());
    if (!pLocales) {
        return String();
    }
    String found;
    // The loop stops only once found is non-empty. A matching locale whose language has no ISO
    // 639-1 entry leaves found empty, so the scan goes on to the next locale.
    for (int i = 0; i < pLocales->GetCount() && found.IsEmpty(); ++i) {
        const Tizen::Locales::Locale* pLocale = static_cast<const Tizen::Locales::Locale*>(pLocales->GetAt(i));
        if (pLocale != nullptr && pLocale->GetCountryCodeString().Equals(countries, true)) {
            found = Iso639_2To1(pLocale->GetLanguageCodeString());
        }
    }
    // The list owns its Locale objects: RemoveAll(true) deletes them before the unique_ptr deletes
    // the list itself.
    pLocales->RemoveAll(true);
    return found;
}

String CVKCountryLookup::DeviceLanguageIso639_1() {
    String language;
    // The result of GetValue is not checked. If the read fails or gives a value Iso639_2To1 does
    // not know, the code is empty and the method answers "en".
    Tizen::System::SettingInfo::GetValue(SETTING_LANGUAGE, language);
    const String code = Iso639_2To1(language);
    return code.IsEmpty() ? String(L"en") : code;
}
