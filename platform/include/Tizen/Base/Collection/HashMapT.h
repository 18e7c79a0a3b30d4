/*
 * Keeps each pair in a std::list, whose order is the insertion order used by the enumerator,
 * GetKeysN and GetValuesN. It indexes the pairs in an unordered multimap from the key's int hash
 * to the list iterator. Every lookup goes through Find, which scans the entries sharing the hash
 * and compares keys with _HashMapKeyT::Equal, so unequal keys with the same hash can coexist. List
 * iterators stay valid while other pairs come and go, which keeps each index entry pointing at its
 * pair. As in ArrayListT, each successful change bumps __modCount and ends the enumerators made
 * before it.
 */
#pragma once
// A typed hash map. Keys that are Objects, or pointers to Objects, match by
// Object::Equals and Object::GetHashCode (so String and const String* keys
// match by content, case-sensitively); other keys by == and std::hash.
// Add on an existing key returns E_OBJ_ALREADY_EXIST and changes nothing.
// Enumeration follows insertion order. The map never deletes what its keys or
// values point to. Works before Construct().
#include <Tizen/Base/Collection/ArrayListT.h>
#include <Tizen/Base/Collection/IMapT.h>
#include <Tizen/Base/Object.h>
#include <functional>
#include <iterator>
#include <list>
#include <new>
#include <type_traits>
#include <unordered_map>

namespace Tizen { namespace Base { namespace Collection {

// How HashMapT hashes and matches a key type.
template <typename K, typename Enable = void>
struct _HashMapKeyT {
    // The size_t hash is narrowed to int; any collisions this causes only add work for Find, since
    // Equal decides the match.
    static int Hash(const K& key) { return static_cast<int>(std::hash<K>()(key)); }
    static bool Equal(const K& a, const K& b) { return a == b; }
};

template <typename K>
struct _HashMapKeyT<K, typename std::enable_if<std::is_base_of<Object, K>::value>::type> {
    static int Hash(const K& key) { return key.GetHashCode(); }
    static bool Equal(const K& a, const K& b) { return a.Equals(b); }
};

template <typename P>
struct _HashMapKeyT<P*,
                    typename std::enable_if<std::is_base_of<Object, typename std::remove_cv<P>::type>::value>::type> {
    // A null key hashes to 0; Equal treats two nulls as the same key, and null as unequal to any
    // non-null key.
    static int Hash(P* pKey) { return pKey != nullptr ? pKey->GetHashCode() : 0; }
    static bool Equal(P* a, P* b) { return a == b || (a != nullptr && b != nullptr && a->Equals(*b)); }
};

template <typename K, typename V>
class HashMapT : public IMapT<K, V> {
public:
    HashMapT() {}
    HashMapT(const HashMapT&) = delete;
    HashMapT& operator=(const HashMapT&) = delete;
    ~HashMapT() override {}

    // E_INVALID_ARG for a negative capacity or a load factor outside (0, 1].
    result Construct(int capacity = 16, float loadFactor = 0.75f) {
        // The negated test also rejects a NaN load factor, since every comparison with NaN is
        // false.
        if (capacity < 0 || !(loadFactor > 0.0f && loadFactor <= 1.0f)) return E_INVALID_ARG;
        __index.max_load_factor(loadFactor);
        // Reserve sizes the buckets for capacity entries at the chosen load factor; the pair list
        // is not touched.
        __index.reserve(static_cast<std::size_t>(capacity));
        return E_SUCCESS;
    }

    int GetCount() const override { return static_cast<int>(__pairs.size()); }

    IEnumeratorT<MapEntryT<K, V>>* GetEnumeratorN() const override { return GetMapEnumeratorN(); }

    IMapEnumeratorT<K, V>* GetMapEnumeratorN() const override {
        auto* pEnum = new (std::nothrow) Enumerator(*this);
        SetLastResult(pEnum != nullptr ? E_SUCCESS : E_OUT_OF_MEMORY);
        return pEnum;
    }

    result Add(const K& key, const V& value) override {
        // The duplicate check comes before any insertion, so a failed Add leaves the pairs, the
        // index and the counter as they were.
        if (Find(key) != __index.end()) return E_OBJ_ALREADY_EXIST;
        __pairs.emplace_back(key, value);
        // std::prev(end) is the pair just appended.
        __index.emplace(_HashMapKeyT<K>::Hash(key), std::prev(__pairs.end()));
        ++__modCount;
        return E_SUCCESS;
    }

    result GetValue(const K& key, V& value) const override {
        auto it = Find(key);
        if (it == __index.end()) return E_OBJ_NOT_FOUND;
        value = it->second->value;
        return E_SUCCESS;
    }

    result SetValue(const K& key, const V& value) override {
        auto it = Find(key);
        if (it == __index.end()) return E_OBJ_NOT_FOUND;
        // The key set is unchanged, yet the counter is bumped, so open enumerators stop working.
        it->second->value = value;
        ++__modCount;
        return E_SUCCESS;
    }

    result ContainsKey(const K& key, bool& out) const override {
        out = Find(key) != __index.end();
        return E_SUCCESS;
    }

    result Remove(const K& key) override {
        auto it = Find(key);
        if (it == __index.end()) return E_OBJ_NOT_FOUND;
        // The pair is erased first because it->second is read from the index entry, which the next
        // line destroys.
        __pairs.erase(it->second);
        __index.erase(it);
        ++__modCount;
        return E_SUCCESS;
    }

    void RemoveAll() override {
        __pairs.clear();
        __index.clear();
        ++__modCount;
    }

    IListT<K>* GetKeysN() const override {
        auto* pList = new (std::nothrow) ArrayListT<K>();
        if (pList == nullptr) {
            SetLastResult(E_OUT_OF_MEMORY);
            return nullptr;
        }
        // The list is reserved for exactly the count, and the keys are copied in insertion order.
        pList->Construct(GetCount());
        for (const Pair& pair : __pairs) pList->Add(pair.key);
        SetLastResult(E_SUCCESS);
        return pList;
    }

    IListT<V>* GetValuesN() const override {
        auto* pList = new (std::nothrow) ArrayListT<V>();
        if (pList == nullptr) {
            SetLastResult(E_OUT_OF_MEMORY);
            return nullptr;
        }
        pList->Construct(GetCount());
        for (const Pair& pair : __pairs) pList->Add(pair.value);
        SetLastResult(E_SUCCESS);
        return pList;
    }

private:
    struct Pair {
        Pair(const K& k, const V& v) : key(k), value(v) {}
        K key;
        V value;
    };
    using Index = std::unordered_multimap<int, typename std::list<Pair>::iterator>;

    typename Index::const_iterator Find(const K& key) const {
        // Two different keys that both hash to 7 sit under 7 together; the loop returns the entry
        // whose key is Equal.
        auto range = __index.equal_range(_HashMapKeyT<K>::Hash(key));
        for (auto it = range.first; it != range.second; ++it) {
            if (_HashMapKeyT<K>::Equal(it->second->key, key)) return it;
        }
        return __index.end();
    }

    class Enumerator : public IMapEnumeratorT<K, V> {
    public:
        explicit Enumerator(const HashMapT& map)
            : __map(map), __modCount(map.__modCount), __current(map.__pairs.end()) {}
        result GetCurrent(MapEntryT<K, V>& entry) const override {
            if (!OnPair()) return E_INVALID_OPERATION;
            entry = MapEntryT<K, V>(__current->key, __current->value);
            return E_SUCCESS;
        }
        result GetKey(K& key) const override {
            if (!OnPair()) return E_INVALID_OPERATION;
            key = __current->key;
            return E_SUCCESS;
        }
        result GetValue(V& value) const override {
            if (!OnPair()) return E_INVALID_OPERATION;
            value = __current->value;
            return E_SUCCESS;
        }
        result MoveNext() override {
            if (__modCount != __map.__modCount) return E_INVALID_OPERATION;
            // The first call moves to the first pair; on an empty map that is already the end, so
            // the call returns E_OUT_OF_RANGE.
            if (!__started) {
                __started = true;
                __current = __map.__pairs.begin();
            } else if (__current != __map.__pairs.end()) {
                ++__current;
            }
            return __current == __map.__pairs.end() ? E_OUT_OF_RANGE : E_SUCCESS;
        }
        result Reset() override {
            if (__modCount != __map.__modCount) return E_INVALID_OPERATION;
            __started = false;
            __current = __map.__pairs.end();
            return E_SUCCESS;
        }

    private:
        // Reading needs an unchanged map, a first MoveNext, and a position before the end.
        bool OnPair() const { return __modCount == __map.__modCount && __started && __current != __map.__pairs.end(); }
        const HashMapT& __map;
        unsigned long __modCount;
        typename std::list<Pair>::const_iterator __current;
        bool __started = false;
    };

    std::list<Pair> __pairs;  // insertion order
    Index __index;            // hash -> pair
    unsigned long __modCount = 0;
};

}}}  // namespace Tizen::Base::Collection
