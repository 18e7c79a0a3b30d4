#pragma once
// An ordered collection of values of type T, indexed from 0. The list never
// deletes what its items point to.
#include <Tizen/Base/Collection/ICollectionT.h>

namespace Tizen { namespace Base { namespace Collection {

template <typename T>
class IListT : public ICollectionT<T> {
public:
    ~IListT() override {}

    virtual result Add(const T& obj) = 0;
    // Copies the item at index into obj; E_OUT_OF_RANGE (obj untouched) outside 0..count-1.
    virtual result GetAt(int index, T& obj) const = 0;
    virtual result InsertAt(const T& obj, int index) = 0;  // index == count appends
    virtual result SetAt(const T& obj, int index) = 0;
    virtual result RemoveAt(int index) = 0;
    // Removes the first item == obj; E_OBJ_NOT_FOUND when none.
    virtual result Remove(const T& obj) = 0;
    virtual void RemoveAll() = 0;
    virtual bool Contains(const T& obj) const = 0;
    // E_OBJ_NOT_FOUND (index untouched) when absent.
    virtual result IndexOf(const T& obj, int& index) const = 0;
};

}}}  // namespace Tizen::Base::Collection
