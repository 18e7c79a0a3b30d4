/*
 * Keeps object pointers in a vector, with a deleter that decides what happens to each pointer the
 * list lets go of; a deallocate or forceDelete flag uses plain delete instead. Each change to the
 * items bumps __modCount. An enumerator copies that count when made and fails once the list's
 * count differs, so it must not outlive the list or be used across a change. Calls that return
 * pointers report through SetLastResult.
 */
#include <Tizen/Base/Collection/ArrayList.h>

#include <memory>
#include <new>

namespace Tizen { namespace Base { namespace Collection {

// Walks the list by index; refuses to go on once the list has changed.
class _ArrayListEnumerator : public IEnumerator {
public:
    // Holds the list by reference and starts before the first item, so the first MoveNext brings
    // it to index 0.
    explicit _ArrayListEnumerator(const ArrayList& list) : __list(list), __modCount(list.__modCount) {}

    Object* GetCurrent() const override {
        // Fails after any change to the list, before the first MoveNext and after the end; null is
        // also the failure value, so callers check the last result.
        if (__modCount != __list.__modCount || __index < 0 || __index >= static_cast<int>(__list.__items.size())) {
            SetLastResult(E_INVALID_OPERATION);
            return nullptr;
        }
        SetLastResult(E_SUCCESS);
        return __list.__items[static_cast<std::size_t>(__index)];
    }

    result MoveNext() override {
        if (__modCount != __list.__modCount) {
            return E_INVALID_OPERATION;
        }
        // At the end the index is parked at the count so that GetCurrent fails; e.g. with two
        // items MoveNext goes -1 to 0 to 1, then returns E_OUT_OF_RANGE with the index at 2.
        if (__index + 1 >= static_cast<int>(__list.__items.size())) {
            __index = static_cast<int>(__list.__items.size());
            return E_OUT_OF_RANGE;
        }
        ++__index;
        return E_SUCCESS;
    }

    // Reset does not take up the new count, so once the list changed the enumerator stays
    // unusable.
    result Reset() override {
        if (__modCount != __list.__modCount) {
            return E_INVALID_OPERATION;
        }
        __index = -1;
        return E_SUCCESS;
    }

private:
    const ArrayList& __list;
    unsigned long __modCount;
    int __index = -1;
};

// A null deleter becomes NoOpDeleter, so Dispose can always call __deleter.
ArrayList::ArrayList(DeleterFunctionType deleter) : __deleter(deleter != nullptr ? deleter : NoOpDeleter) {}

ArrayList::~ArrayList() { RemoveAll(); }

result ArrayList::Construct(int capacity) {
    if (capacity < 0) {
        return E_INVALID_ARG;
    }
    __items.reserve(static_cast<std::size_t>(capacity));
    return E_SUCCESS;
}

result ArrayList::Construct(const ICollection& collection) { return AddItems(collection); }

// Reports at least DEFAULT_CAPACITY even when the vector has reserved less.
int ArrayList::GetCapacity() const {
    int capacity = static_cast<int>(__items.capacity());
    return capacity < DEFAULT_CAPACITY ? DEFAULT_CAPACITY : capacity;
}

result ArrayList::SetCapacity(int newCapacity) {
    // reserve never shrinks a vector, so a value below the current capacity is accepted and leaves
    // it as it is.
    if (newCapacity < 0 || newCapacity < GetCount()) {
        return E_INVALID_ARG;
    }
    __items.reserve(static_cast<std::size_t>(newCapacity));
    return E_SUCCESS;
}

int ArrayList::GetCount() const { return static_cast<int>(__items.size()); }

IEnumerator* ArrayList::GetEnumeratorN() const {
    auto* pEnum = new (std::nothrow) _ArrayListEnumerator(*this);
    SetLastResult(pEnum != nullptr ? E_SUCCESS : E_OUT_OF_MEMORY);
    return pEnum;
}

result ArrayList::Add(Object* pObj) {
    if (pObj == nullptr) {
        return E_INVALID_ARG;
    }
    __items.push_back(pObj);
    ++__modCount;
    return E_SUCCESS;
}

result ArrayList::AddItems(const ICollection& collection) {
    // Adding the list to itself copies the pointers first, since inserting a vector's own range
    // could read through iterators its growth invalidates; each item then appears twice.
    if (&collection == static_cast<const ICollection*>(this)) {
        std::vector<Object*> copy(__items);
        __items.insert(__items.end(), copy.begin(), copy.end());
        ++__modCount;
        return E_SUCCESS;
    }
    std::unique_ptr<IEnumerator> pEnum(collection.GetEnumeratorN());
    if (!pEnum) {
        return GetLastResult();
    }
    // Items are gathered first, so the list changes once and its count is bumped once, even when
    // the source gives none.
    std::vector<Object*> added;
    while (pEnum->MoveNext() == E_SUCCESS) {
        added.push_back(pEnum->GetCurrent());
    }
    __items.insert(__items.end(), added.begin(), added.end());
    ++__modCount;
    return E_SUCCESS;
}

const Object* ArrayList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        SetLastResult(E_OUT_OF_RANGE);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return __items[static_cast<std::size_t>(index)];
}

Object* ArrayList::GetAt(int index) { return const_cast<Object*>(static_cast<const ArrayList*>(this)->GetAt(index)); }

IList* ArrayList::GetItemsN(int startIndex, int count) const {
    // Comparing count with GetCount() - startIndex never computes startIndex + count where it
    // could overflow; e.g. four items, start 2, count 3 gives 3 > 2 and is refused.
    if (startIndex < 0 || count < 0 || count > GetCount() - startIndex) {
        SetLastResult(E_OUT_OF_RANGE);
        return nullptr;
    }
    // The sublist shares the same pointers but gets NoOpDeleter, so removing from or destroying it
    // leaves the objects to this list.
    auto* pList = new (std::nothrow) ArrayList(NoOpDeleter);
    if (pList == nullptr) {
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    pList->__items.assign(__items.begin() + startIndex, __items.begin() + startIndex + count);
    SetLastResult(E_SUCCESS);
    return pList;
}

bool ArrayList::Contains(const Object& obj) const {
    int index = 0;
    return IndexOf(obj, index) == E_SUCCESS;
}

// Uses each item's own Equals and reports the first match; index is untouched when nothing
// matches.
result ArrayList::IndexOf(const Object& obj, int& index) const {
    for (std::size_t i = 0; i < __items.size(); ++i) {
        if (__items[i]->Equals(obj)) {
            index = static_cast<int>(i);
            return E_SUCCESS;
        }
    }
    return E_OBJ_NOT_FOUND;
}

result ArrayList::InsertAt(Object* pObj, int index) {
    if (pObj == nullptr) {
        return E_INVALID_ARG;
    }
    // index may equal the count, which appends.
    if (index < 0 || index > GetCount()) {
        return E_OUT_OF_RANGE;
    }
    __items.insert(__items.begin() + index, pObj);
    ++__modCount;
    return E_SUCCESS;
}

result ArrayList::SetAt(Object* pObj, int index) {
    if (pObj == nullptr) {
        return E_INVALID_ARG;
    }
    if (index < 0 || index >= GetCount()) {
        return E_OUT_OF_RANGE;
    }
    Object* pOld = __items[static_cast<std::size_t>(index)];
    __items[static_cast<std::size_t>(index)] = pObj;
    ++__modCount;
    // Putting back the pointer already there does not dispose an object the list still holds.
    if (pOld != pObj) {
        Dispose(pOld, false);
    }
    return E_SUCCESS;
}

result ArrayList::Remove(const Object& obj) {
    int index = 0;
    if (IndexOf(obj, index) != E_SUCCESS) {
        return E_OBJ_NOT_FOUND;
    }
    return RemoveAt(index);
}

result ArrayList::RemoveAt(int index) { return RemoveAt(index, false); }

result ArrayList::RemoveAt(int index, bool deallocate) {
    if (index < 0 || index >= GetCount()) {
        return E_OUT_OF_RANGE;
    }
    Object* pObj = __items[static_cast<std::size_t>(index)];
    __items.erase(__items.begin() + index);
    ++__modCount;
    Dispose(pObj, deallocate);
    return E_SUCCESS;
}

result ArrayList::RemoveItems(int startIndex, int count) {
    if (startIndex < 0 || count < 0 || count > GetCount() - startIndex) {
        return E_OUT_OF_RANGE;
    }
    // The range is erased before any deleter runs, so a deleter sees the list already without
    // those items.
    std::vector<Object*> removed(__items.begin() + startIndex, __items.begin() + startIndex + count);
    __items.erase(__items.begin() + startIndex, __items.begin() + startIndex + count);
    ++__modCount;
    for (Object* pObj : removed) {
        Dispose(pObj, false);
    }
    return E_SUCCESS;
}

void ArrayList::RemoveAll() { RemoveAll(false); }

void ArrayList::RemoveAll(bool deallocate) {
    // Detach first: a deleter that looks at the list sees it empty.
    std::vector<Object*> removed;
    removed.swap(__items);
    ++__modCount;
    for (Object* pObj : removed) {
        Dispose(pObj, deallocate);
    }
}

void ArrayList::SetDeleter(DeleterFunctionType deleter) { __deleter = deleter != nullptr ? deleter : NoOpDeleter; }

DeleterFunctionType ArrayList::GetDeleter() const { return __deleter; }

void ArrayList::Dispose(Object* pObj, bool forceDelete) const {
    if (forceDelete) {
        delete pObj;
    } else {
        __deleter(pObj);
    }
}

}}}  // namespace Tizen::Base::Collection
