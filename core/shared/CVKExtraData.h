#pragma once
// The text values of the extra data a caller hands over with a request (its AppControl map), as
// both programs read them.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Collection {
class IMap;
}}}  // namespace Tizen::Base::Collection

class CVKExtraData {
public:
    // The text under key in pExtra, into out; false (out left as it was) when there is no map,
    // no such key, or its value is not text (a number, say): such a value counts as none.
    static bool GetText(const Tizen::Base::Collection::IMap* pExtra, const wchar_t* pKey, Tizen::Base::String& out);

    CVKExtraData() = delete;
};
