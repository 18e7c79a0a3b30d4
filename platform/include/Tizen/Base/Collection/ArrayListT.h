/*
 * Stores the items by value in a std::vector and counts every change in __modCount. Add, InsertAt,
 * SetAt, RemoveAt, Remove and RemoveAll each bump the counter, while GetAt, IndexOf and Contains
 * leave it alone. Each enumerator copies the counter when it is made and will not read, move or
 * reset once the two differ, so any change made through the list ends the enumerators made before
 * it. An enumerator holds a reference to the list, which must outlive it.
 */
#pragma once
// A typed list backed by a growable array. Items are compared with ==, so a
// list of pointers compares addresses. Works before Construct().
#include <Tizen/Base/Collection/IListT.h>
#include <new>
#include <vector>

namespace Tizen { namespace Base { namespace Collection {

template <typename T>
class ArrayListT : public IListT<T> {
public:
    ArrayListT() {}
    ArrayListT(const ArrayListT&) = delete;
    ArrayListT& operator=(const ArrayListT&) = delete;
    ~ArrayListT() override {}

    // E_INVALID_ARG for a negative capacity.
    result Construct(int capacity = 10) {
        if (capacity < 0) return E_INVALID_ARG;
        // Reserve only allocates storage ahead of time and leaves the count alone, so Construct on
        // a list that already holds items keeps them.
        __items.reserve(static_cast<std::size_t>(capacity));
        return E_SUCCESS;
    }

    int GetCount() const override { return static_cast<int>(__items.size()); }

    IEnumeratorT<T>* GetEnumeratorN() const override {
        auto* pEnum = new (std::nothrow) Enumerator(*this);
        // A null return comes with E_OUT_OF_MEMORY as the last result, so a caller can check
        // either the pointer or GetLastResult.
        SetLastResult(pEnum != nullptr ? E_SUCCESS : E_OUT_OF_MEMORY);
        return pEnum;
    }

    result Add(const T& obj) override {
        __items.push_back(obj);
        ++__modCount;
        return E_SUCCESS;
    }

    result GetAt(int index, T& obj) const override {
        if (index < 0 || index >= GetCount()) return E_OUT_OF_RANGE;
        obj = __items[static_cast<std::size_t>(index)];
        return E_SUCCESS;
    }

    result InsertAt(const T& obj, int index) override {
        // index == count is allowed and appends.
        if (index < 0 || index > GetCount()) return E_OUT_OF_RANGE;
        __items.insert(__items.begin() + index, obj);
        ++__modCount;
        return E_SUCCESS;
    }

    result SetAt(const T& obj, int index) override {
        if (index < 0 || index >= GetCount()) return E_OUT_OF_RANGE;
        __items[static_cast<std::size_t>(index)] = obj;
        // The counter is bumped even though the count is unchanged, so open enumerators stop
        // working after a replacement.
        ++__modCount;
        return E_SUCCESS;
    }

    result RemoveAt(int index) override {
        if (index < 0 || index >= GetCount()) return E_OUT_OF_RANGE;
        __items.erase(__items.begin() + index);
        ++__modCount;
        return E_SUCCESS;
    }

    result Remove(const T& obj) override {
        int index = 0;
        // Only the first match is removed: removing 3 from {3, 5, 3} leaves {5, 3}.
        if (IndexOf(obj, index) != E_SUCCESS) return E_OBJ_NOT_FOUND;
        return RemoveAt(index);
    }

    void RemoveAll() override {
        __items.clear();
        ++__modCount;
    }

    bool Contains(const T& obj) const override {
        int index = 0;
        return IndexOf(obj, index) == E_SUCCESS;
    }

    result IndexOf(const T& obj, int& index) const override {
        for (std::size_t i = 0; i < __items.size(); ++i) {
            if (__items[i] == obj) {
                index = static_cast<int>(i);
                return E_SUCCESS;
            }
        }
        return E_OBJ_NOT_FOUND;
    }

private:
    class Enumerator : public IEnumeratorT<T> {
    public:
        explicit Enumerator(const ArrayListT& list) : __list(list), __modCount(list.__modCount) {}
        result GetCurrent(T& obj) const override {
            if (__modCount != __list.__modCount || __index < 0 || __index >= __list.GetCount()) {
                return E_INVALID_OPERATION;
            }
            obj = __list.__items[static_cast<std::size_t>(__index)];
            return E_SUCCESS;
        }
        result MoveNext() override {
            if (__modCount != __list.__modCount) return E_INVALID_OPERATION;
            // At the end the index parks at the count. With 2 items, MoveNext lands on 0, then 1;
            // the third call sets the index to 2 and returns E_OUT_OF_RANGE, as does every later
            // call.
            if (__index + 1 >= __list.GetCount()) {
                __index = __list.GetCount();
                return E_OUT_OF_RANGE;
            }
            ++__index;
            return E_SUCCESS;
        }
        result Reset() override {
            if (__modCount != __list.__modCount) return E_INVALID_OPERATION;
            __index = -1;
            return E_SUCCESS;
        }

    private:
        const ArrayListT& __list;
        unsigned long __modCount;
        int __index = -1;
    };

    std::vector<T> __items;
    unsigned long __modCount = 0;
};

}}}  // namespace Tizen::Base::Collection
