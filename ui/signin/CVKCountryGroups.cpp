/*
 * Sorts country names and their codes into groups by first letter, and answers lookups by group
 * and index as well as a substring search over all groups. Build fills the groups from two
 * parallel lists and must run before the other methods return anything. Each entry keeps a
 * lower-case copy of its name for the search.
 */
#include "CVKCountryGroups.h"

#include <Tizen/Base/Collection/IList.h>

#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

String TextAt(const IList* pList, int index) {
    const String* pText = dynamic_cast<const String*>(pList->GetAt(index));
    return pText != nullptr ? *pText : String();
}

}  // namespace

CVKCountryGroups::CVKCountryGroups() = default;

void CVKCountryGroups::Build(const IList* pNames, const IList* pCodes) {
    // Clearing first lets Build run again without keeping old entries; null lists leave every
    // group empty.
    for (std::vector<Country>& group : __groups) {
        group.clear();
    }
    if (pNames == nullptr || pCodes == nullptr) {
        return;
    }
    // Only pairs present in both lists are used, so extra names or codes are ignored; an item that
    // is not a String reads as empty.
    const int count = pNames->GetCount() < pCodes->GetCount() ? pNames->GetCount() : pCodes->GetCount();
    for (int i = 0; i < count; ++i) {
        Country country;
        country.name = TextAt(pNames, i);
        country.code = TextAt(pCodes, i);
        if (country.name.IsEmpty()) {
            continue;
        }
        const wchar_t first = country.name.GetPointer()[0];
        // Only names starting with an upper-case ASCII letter are kept: "France" goes to group 5
        // ('F' - 'A'), while "france" is dropped.
        if (first < L'A' || first > L'Z') {
            continue;
        }
        country.lowerName = country.name;
        country.lowerName.ToLowerCase();
        __groups[first - L'A'].push_back(country);
    }
}

String CVKCountryGroups::GetLetter(int group) {
    if (group < 0 || group >= GROUP_COUNT) {
        return String();
    }
    String letter;
    letter.Append(static_cast<wchar_t>(L'A' + group));
    return letter;
}

int CVKCountryGroups::GetCount(int group) const {
    if (group < 0 || group >= GROUP_COUNT) {
        return 0;
    }
    return static_cast<int>(__groups[group].size());
}

String CVKCountryGroups::GetName(int group, int index) const {
    // GetCount gives 0 for a group out of range, so this one check also covers the group.
    if (index < 0 || index >= GetCount(group)) {
        return String();
    }
    return __groups[group][index].name;
}

String CVKCountryGroups::GetCode(int group, int index) const {
    if (index < 0 || index >= GetCount(group)) {
        return String();
    }
    return __groups[group][index].code;
}

void CVKCountryGroups::Search(const String& text, IList& names, IList& codes) const {
    if (text.IsEmpty()) {
        return;
    }
    String lowerText(text);
    lowerText.ToLowerCase();
    for (const std::vector<Country>& group : __groups) {
        for (const Country& country : group) {
            // Matching is by substring on the lower-case name, so "land" finds both "Finland" and
            // "Iceland".
            if (!country.lowerName.Contains(lowerText)) {
                continue;
            }
            String* pName = new (std::nothrow) String(country.name);
            String* pCode = new (std::nothrow) String(country.code);
            // On an allocation or Add failure the search stops and keeps the matches so far; a
            // name already added is removed together with its object, so both lists stay the same
            // length.
            if (pName == nullptr || pCode == nullptr || IsFailed(names.Add(pName))) {
                delete pName;
                delete pCode;
                return;
            }
            if (IsFailed(codes.Add(pCode))) {
                delete pCode;
                names.RemoveAt(names.GetCount() - 1, true);
                return;
            }
        }
    }
}
