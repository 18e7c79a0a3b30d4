/*
 * Reads one text value from a caller's extra-data map; dynamic_cast makes a value of another type
 * count as absent.
 */
#include "CVKExtraData.h"

#include <Tizen/Base/Collection/IMap.h>

using Tizen::Base::String;
using Tizen::Base::Collection::IMap;

bool CVKExtraData::GetText(const IMap* pExtra, const wchar_t* pKey, String& out) {
    if (pExtra == nullptr || pKey == nullptr) return false;
    const String* pValue = dynamic_cast<const String*>(pExtra->GetValue(String(pKey)));
    if (pValue == nullptr) return false;
    out = *pValue;
    return true;
}
