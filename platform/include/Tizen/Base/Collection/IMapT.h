#pragma once
// A typed map. See HashMapT for how keys are matched.
#include <Tizen/Base/Collection/ICollectionT.h>
#include <Tizen/Base/Collection/IListT.h>
#include <Tizen/Base/Collection/IMapEnumeratorT.h>
#include <Tizen/Base/Collection/MapEntryT.h>

namespace Tizen { namespace Base { namespace Collection {

template <typename K, typename V>
class IMapT : public ICollectionT<MapEntryT<K, V>> {
public:
    ~IMapT() override {}

    // E_OBJ_ALREADY_EXIST when an equal key is present: nothing changes.
    virtual result Add(const K& key, const V& value) = 0;
    // E_OBJ_NOT_FOUND (value untouched) when the key is absent.
    virtual result GetValue(const K& key, V& value) const = 0;
    virtual result SetValue(const K& key, const V& value) = 0;
    virtual result ContainsKey(const K& key, bool& out) const = 0;
    virtual result Remove(const K& key) = 0;
    virtual void RemoveAll() = 0;
    // New lists (caller deletes) in enumeration order.
    virtual IListT<K>* GetKeysN() const = 0;
    virtual IListT<V>* GetValuesN() const = 0;
    virtual IMapEnumeratorT<K, V>* GetMapEnumeratorN() const = 0;
};

}}}  // namespace Tizen::Base::Collection
