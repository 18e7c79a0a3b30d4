/*
 * Holds a typed map's key and value by value. The default constructor value-initializes both, so
 * built-in types start at zero. Equality needs operator== on both K and V.
 */
#pragma once
// A key/value pair of a typed map, by value.
namespace Tizen { namespace Base { namespace Collection {

template <typename K, typename V>
class MapEntryT {
public:
    MapEntryT() : __key(), __value() {}
    MapEntryT(const K& key, const V& value) : __key(key), __value(value) {}

    const K& GetKey() const { return __key; }
    const V& GetValue() const { return __value; }

    bool operator==(const MapEntryT& rhs) const { return __key == rhs.__key && __value == rhs.__value; }
    bool operator!=(const MapEntryT& rhs) const { return !(*this == rhs); }

private:
    K __key;
    V __value;
};

}}}  // namespace Tizen::Base::Collection
