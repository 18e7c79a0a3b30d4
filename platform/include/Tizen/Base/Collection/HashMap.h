#pragma once
// A hash map keyed by Object::GetHashCode and Object::Equals. Enumeration
// (GetMapEnumeratorN, GetEnumeratorN, GetKeysN, GetValuesN) follows insertion
// order. Works before Construct() as an empty map.
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Collection/MapEntry.h>
#include <list>
#include <unordered_map>

namespace Tizen { namespace Base { namespace Collection {

class _HashMapEnumerator;

class HashMap : public IMap {
public:
    explicit HashMap(DeleterFunctionType deleter = NoOpDeleter);
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;
    // Applies the deleter to every key and value left.
    ~HashMap() override;

    // E_INVALID_ARG for a negative capacity or a load factor outside (0, 1].
    result Construct(int capacity = DEFAULT_CAPACITY, float loadFactor = DEFAULT_LOAD_FACTOR);
    // Starts with the pairs of the map (shared, not copied).
    result Construct(const IMap& map);

    int GetCount() const override;
    IEnumerator* GetEnumeratorN() const override;

    result Add(Object* pKey, Object* pValue) override;
    const Object* GetValue(const Object& key) const override;
    Object* GetValue(const Object& key) override;
    result ContainsKey(const Object& key, bool& out) const override;
    result ContainsValue(const Object& value, bool& out) const override;
    IList* GetKeysN() const override;
    IList* GetValuesN() const override;
    IMapEnumerator* GetMapEnumeratorN() const override;
    result Remove(const Object& key) override;
    result SetValue(const Object& key, Object* pValue) override;
    void RemoveAll() override;
    result Remove(const Object& key, bool deallocate) override;
    void RemoveAll(bool deallocate) override;
    void SetDeleter(DeleterFunctionType deleter) override;
    DeleterFunctionType GetDeleter() const override;

    static constexpr int DEFAULT_CAPACITY = 16;
    static constexpr float DEFAULT_LOAD_FACTOR = 0.75f;

private:
    friend class _HashMapEnumerator;

    struct Pair {
        Object* pKey;
        Object* pValue;
    };
    using Index = std::unordered_multimap<int, std::list<Pair>::iterator>;

    Index::const_iterator Find(const Object& key) const;  // __index.end() when absent
    result RemovePair(const Object& key, bool forceDelete);
    void Dispose(Object* pObj, bool forceDelete) const;

    // Pairs in insertion order, and an index from hash code to pair.
    std::list<Pair> __pairs;
    Index __index;
    DeleterFunctionType __deleter;
    unsigned long __modCount = 0;  // bumped on every change; enumerators compare it
};

}}}  // namespace Tizen::Base::Collection
