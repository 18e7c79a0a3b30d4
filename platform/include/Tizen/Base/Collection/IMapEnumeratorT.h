#pragma once
// Iteration over a typed map's pairs.
#include <Tizen/Base/Collection/IEnumeratorT.h>
#include <Tizen/Base/Collection/MapEntryT.h>

namespace Tizen { namespace Base { namespace Collection {

template <typename K, typename V>
class IMapEnumeratorT : public IEnumeratorT<MapEntryT<K, V>> {
public:
    ~IMapEnumeratorT() override {}

    // The current pair's key / value; E_INVALID_OPERATION (out untouched) as for GetCurrent.
    virtual result GetKey(K& key) const = 0;
    virtual result GetValue(V& value) const = 0;
};

}}}  // namespace Tizen::Base::Collection
