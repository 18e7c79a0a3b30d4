/*
 * Holds Object pointers in a std::list and implements IList over it, so indexed calls cost a walk
 * rather than a lookup. The deleter is set at construction (NoOpDeleter unless another is given)
 * or later by SetDeleter. _LinkedListEnumerator is a friend, so it can reach __items and
 * __modCount directly.
 */
#pragma once
// A doubly linked list. Indexed access walks the list.
#include <Tizen/Base/Collection/IList.h>
#include <list>

namespace Tizen { namespace Base { namespace Collection {

class _LinkedListEnumerator;

class LinkedList : public IList {
public:
    explicit LinkedList(DeleterFunctionType deleter = NoOpDeleter);
    // Copying is deleted: a copy would hold the same pointers, and both destructors would pass
    // them to the deleter.
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    // Applies the deleter to every item left.
    ~LinkedList() override;

    int GetCount() const override;
    IEnumerator* GetEnumeratorN() const override;

    result Add(Object* pObj) override;
    result AddItems(const ICollection& collection) override;
    const Object* GetAt(int index) const override;
    Object* GetAt(int index) override;
    IList* GetItemsN(int startIndex, int count) const override;
    bool Contains(const Object& obj) const override;
    result IndexOf(const Object& obj, int& index) const override;
    result InsertAt(Object* pObj, int index) override;
    result SetAt(Object* pObj, int index) override;
    result Remove(const Object& obj) override;
    result RemoveAt(int index) override;
    result RemoveItems(int startIndex, int count) override;
    void RemoveAll() override;
    result RemoveAt(int index, bool deallocate) override;
    void RemoveAll(bool deallocate) override;
    void SetDeleter(DeleterFunctionType deleter) override;
    DeleterFunctionType GetDeleter() const override;

private:
    friend class _LinkedListEnumerator;
    // forceDelete matches the deallocate flag of the legacy RemoveAt and RemoveAll forms.
    void Dispose(Object* pObj, bool forceDelete) const;
    std::list<Object*>::iterator Node(int index);

    std::list<Object*> __items;
    DeleterFunctionType __deleter;
    unsigned long __modCount = 0;  // bumped on every change; enumerators compare it
};

}}}  // namespace Tizen::Base::Collection
