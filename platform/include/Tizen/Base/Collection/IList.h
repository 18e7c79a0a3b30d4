#pragma once
// An ordered collection of Object pointers, indexed from 0.
// The list deletes items only through its deleter (see Deleter.h).
#include <Tizen/Base/Collection/Deleter.h>
#include <Tizen/Base/Collection/ICollection.h>

namespace Tizen { namespace Base { namespace Collection {

class IList : public ICollection {
public:
    ~IList() override {}

    // Appends pObj. E_INVALID_ARG for null.
    virtual result Add(Object* pObj) = 0;
    // Appends every item of the collection (the items are shared, not copied).
    virtual result AddItems(const ICollection& collection) = 0;

    // Null with E_OUT_OF_RANGE (last result) when index is outside 0..count-1.
    virtual const Object* GetAt(int index) const = 0;
    virtual Object* GetAt(int index) = 0;

    // A new list (no-op deleter, items shared) of count items from startIndex.
    virtual IList* GetItemsN(int startIndex, int count) const = 0;

    // Uses Object::Equals. IndexOf: E_OBJ_NOT_FOUND when absent (index untouched).
    virtual bool Contains(const Object& obj) const = 0;
    virtual result IndexOf(const Object& obj, int& index) const = 0;

    // Inserts before index (index == count appends). E_OUT_OF_RANGE, E_INVALID_ARG.
    virtual result InsertAt(Object* pObj, int index) = 0;
    // Replaces the item at index; the old item goes through the deleter.
    virtual result SetAt(Object* pObj, int index) = 0;

    // Remove the first item equal to obj / the item at index / a range, each
    // through the deleter. E_OBJ_NOT_FOUND / E_OUT_OF_RANGE otherwise.
    virtual result Remove(const Object& obj) = 0;
    virtual result RemoveAt(int index) = 0;
    virtual result RemoveItems(int startIndex, int count) = 0;
    // Removes every item through the deleter.
    virtual void RemoveAll() = 0;

    // Legacy forms: true deletes the removed items whatever the deleter is;
    // false applies the deleter as the forms above do.
    virtual result RemoveAt(int index, bool deallocate) = 0;
    virtual void RemoveAll(bool deallocate) = 0;

    virtual void SetDeleter(DeleterFunctionType deleter) = 0;
    virtual DeleterFunctionType GetDeleter() const = 0;
};

}}}  // namespace Tizen::Base::Collection
