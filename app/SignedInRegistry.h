#pragma once
// The UI program's reading of the registry file of the signed-in state, through the utility
// singleton (which decrypts the values kept encrypted): a value, or empty text when the file,
// its section or key is missing or the utility does not exist yet.
//
// Header only.
#include "CJXUtil.h"
#include "CVKRegistryAccess.h"

#include <Tizen/Base/String.h>

namespace SignedInRegistry {

inline Tizen::Base::String RegistryValue(const wchar_t* pSection, const wchar_t* pKey) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    return pUtil != nullptr ? pUtil->RegistryGetValue(CVKRegistryAccess::FILE_NAME, pSection, pKey)
                            : Tizen::Base::String();
}

// The signed-in user's login id.
inline Tizen::Base::String RegistryLoginId() { return RegistryValue(L"UserInfo", L"loginId"); }

}  // namespace SignedInRegistry
