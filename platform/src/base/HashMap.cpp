/*
 * Keeps key/value object pairs in a list that preserves insertion order, plus a hash index from
 * key hash code to list nodes, where several nodes may share one code. Keys are told apart with
 * Object::Equals inside each hash range. Every change increments __modCount, which enumerators
 * compare against their snapshot so they refuse to go on after a change. Removed objects go to the
 * deleter, or to delete when forced. A value that is the same object as its key is disposed once.
 */
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include <iterator>
#include <memory>
#include <new>

namespace Tizen { namespace Base { namespace Collection {

// Walks the pairs in insertion order; refuses to go on once the map has
// changed. GetCurrent() hands out an entry the enumerator owns.
class _HashMapEnumerator : public IMapEnumerator {
public:
    explicit _HashMapEnumerator(const HashMap& map)
        : __map(map), __modCount(map.__modCount), __current(map.__pairs.end()) {}

    Object* GetCurrent() const override {
        if (!OnPair()) {
            return nullptr;
        }
        // The entry is rebuilt on each call, so an earlier returned pointer shows the latest pair
        // and lives only as long as the enumerator.
        __entry = MapEntry(*__current->pKey, *__current->pValue);
        return &__entry;
    }

    Object* GetKey() const override { return OnPair() ? __current->pKey : nullptr; }

    Object* GetValue() const override { return OnPair() ? __current->pValue : nullptr; }

    // The first call moves to the first pair, and an empty map gives E_OUT_OF_RANGE at once. At
    // the end, the enumerator stays there and keeps returning E_OUT_OF_RANGE.
    result MoveNext() override {
        if (__modCount != __map.__modCount) {
            return E_INVALID_OPERATION;
        }
        if (!__started) {
            __started = true;
            __current = __map.__pairs.begin();
        } else if (__current != __map.__pairs.end()) {
            ++__current;
        }
        return __current == __map.__pairs.end() ? E_OUT_OF_RANGE : E_SUCCESS;
    }

    result Reset() override {
        if (__modCount != __map.__modCount) {
            return E_INVALID_OPERATION;
        }
        __started = false;
        __current = __map.__pairs.end();
        return E_SUCCESS;
    }

private:
    // Sets the last result on both outcomes, so callers can tell a null return from a failure.
    bool OnPair() const {
        if (__modCount != __map.__modCount || !__started || __current == __map.__pairs.end()) {
            SetLastResult(E_INVALID_OPERATION);
            return false;
        }
        SetLastResult(E_SUCCESS);
        return true;
    }

    const HashMap& __map;
    unsigned long __modCount;
    std::list<HashMap::Pair>::const_iterator __current;
    bool __started = false;
    mutable MapEntry __entry;
};

namespace {

// A new list (not owning) of one field of every pair, in insertion order;
// null with E_OUT_OF_MEMORY as the last result when it cannot be made.
template <typename Pairs, typename Field>
IList* PairFieldsN(const Pairs& pairs, Field field) {
    // NoOpDeleter keeps the returned list from disposing objects the map still holds.
    auto* pList = new (std::nothrow) ArrayList(NoOpDeleter);
    if (pList == nullptr) {
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    pList->Construct(static_cast<int>(pairs.size()));
    for (const auto& pair : pairs) {
        pList->Add(pair.*field);
    }
    SetLastResult(E_SUCCESS);
    return pList;
}

}  // namespace

// A null deleter is replaced by NoOpDeleter, so Dispose can always call __deleter.
HashMap::HashMap(DeleterFunctionType deleter) : __deleter(deleter != nullptr ? deleter : NoOpDeleter) {}

HashMap::~HashMap() { RemoveAll(); }

result HashMap::Construct(int capacity, float loadFactor) {
    // loadFactor must lie in (0, 1]; writing the test as a negation also rejects NaN.
    if (capacity < 0 || !(loadFactor > 0.0f && loadFactor <= 1.0f)) {
        return E_INVALID_ARG;
    }
    __index.max_load_factor(loadFactor);
    __index.reserve(static_cast<std::size_t>(capacity));
    return E_SUCCESS;
}

result HashMap::Construct(const IMap& map) {
    // Construction from the map itself is refused.
    if (&map == static_cast<const IMap*>(this)) {
        return E_INVALID_ARG;
    }
    std::unique_ptr<IMapEnumerator> pEnum(map.GetMapEnumeratorN());
    if (!pEnum) {
        return GetLastResult();
    }
    while (pEnum->MoveNext() == E_SUCCESS) {
        result r = Add(pEnum->GetKey(), pEnum->GetValue());
        // A source key equal to one already added is skipped, and the first one is kept. Any other
        // failure stops the copy, leaving the pairs added so far. The map shares the source's
        // objects.
        if (IsFailed(r) && r != E_OBJ_ALREADY_EXIST) {
            return r;
        }
    }
    return E_SUCCESS;
}

int HashMap::GetCount() const { return static_cast<int>(__pairs.size()); }

IEnumerator* HashMap::GetEnumeratorN() const { return GetMapEnumeratorN(); }

IMapEnumerator* HashMap::GetMapEnumeratorN() const {
    auto* pEnum = new (std::nothrow) _HashMapEnumerator(*this);
    SetLastResult(pEnum != nullptr ? E_SUCCESS : E_OUT_OF_MEMORY);
    return pEnum;
}

HashMap::Index::const_iterator HashMap::Find(const Object& key) const {
    // Assumes keys that are Equals also have equal hash codes; keys that share a hash but are not
    // Equals stay separate.
    auto range = __index.equal_range(key.GetHashCode());
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->pKey->Equals(key)) {
            return it;
        }
    }
    return __index.end();
}

result HashMap::Add(Object* pKey, Object* pValue) {
    if (pKey == nullptr || pValue == nullptr) {
        return E_INVALID_ARG;
    }
    // An equal key refuses the pair: the first value stays and the caller
    // keeps the refused objects.
    if (Find(*pKey) != __index.end()) {
        return E_OBJ_ALREADY_EXIST;
    }
    __pairs.push_back(Pair{pKey, pValue});
    // The index stores the list node just appended; list iterators stay valid when other pairs are
    // added or removed.
    __index.emplace(pKey->GetHashCode(), std::prev(__pairs.end()));
    ++__modCount;
    return E_SUCCESS;
}

const Object* HashMap::GetValue(const Object& key) const {
    auto it = Find(key);
    if (it == __index.end()) {
        SetLastResult(E_OBJ_NOT_FOUND);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return it->second->pValue;
}

Object* HashMap::GetValue(const Object& key) {
    return const_cast<Object*>(static_cast<const HashMap*>(this)->GetValue(key));
}

result HashMap::ContainsKey(const Object& key, bool& out) const {
    out = Find(key) != __index.end();
    return E_SUCCESS;
}

result HashMap::ContainsValue(const Object& value, bool& out) const {
    out = false;
    // A linear scan in insertion order using the value's Equals.
    for (const Pair& pair : __pairs) {
        if (pair.pValue->Equals(value)) {
            out = true;
            break;
        }
    }
    return E_SUCCESS;
}

IList* HashMap::GetKeysN() const { return PairFieldsN(__pairs, &Pair::pKey); }

IList* HashMap::GetValuesN() const { return PairFieldsN(__pairs, &Pair::pValue); }

result HashMap::RemovePair(const Object& key, bool forceDelete) {
    auto it = Find(key);
    if (it == __index.end()) {
        return E_OBJ_NOT_FOUND;
    }
    // key may be the stored key itself: take what is needed before disposing.
    Pair pair = *it->second;
    // The list node is erased while the index iterator still points at it, and only then is the
    // index entry erased.
    __pairs.erase(it->second);
    __index.erase(it);
    ++__modCount;
    Dispose(pair.pKey, forceDelete);
    // When key and value are one object, disposing it twice is avoided.
    if (pair.pValue != pair.pKey) {
        Dispose(pair.pValue, forceDelete);
    }
    return E_SUCCESS;
}

result HashMap::Remove(const Object& key) { return RemovePair(key, false); }

result HashMap::Remove(const Object& key, bool deallocate) { return RemovePair(key, deallocate); }

result HashMap::SetValue(const Object& key, Object* pValue) {
    if (pValue == nullptr) {
        return E_INVALID_ARG;
    }
    auto it = Find(key);
    if (it == __index.end()) {
        return E_OBJ_NOT_FOUND;
    }
    Object* pOld = it->second->pValue;
    it->second->pValue = pValue;
    ++__modCount;
    // The old value is not disposed when it is the same object as the new value or the key, and it
    // is never force-deleted. The count stays the same, but enumerators still become invalid.
    if (pOld != pValue && pOld != it->second->pKey) {
        Dispose(pOld, false);
    }
    return E_SUCCESS;
}

void HashMap::RemoveAll() { RemoveAll(false); }

void HashMap::RemoveAll(bool deallocate) {
    // Detach first: a deleter that looks at the map sees it empty.
    std::list<Pair> removed;
    removed.swap(__pairs);
    __index.clear();
    ++__modCount;
    for (const Pair& pair : removed) {
        Dispose(pair.pKey, deallocate);
        if (pair.pValue != pair.pKey) {
            Dispose(pair.pValue, deallocate);
        }
    }
}

void HashMap::SetDeleter(DeleterFunctionType deleter) { __deleter = deleter != nullptr ? deleter : NoOpDeleter; }

DeleterFunctionType HashMap::GetDeleter() const { return __deleter; }

// forceDelete bypasses the deleter entirely.
void HashMap::Dispose(Object* pObj, bool forceDelete) const {
    if (forceDelete) {
        delete pObj;
    } else {
        __deleter(pObj);
    }
}

}}}  // namespace Tizen::Base::Collection
