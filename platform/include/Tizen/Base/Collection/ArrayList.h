#pragma once
// A list backed by a growable array. Works before Construct() as an empty
// list with the default capacity.
#include <Tizen/Base/Collection/IList.h>
#include <vector>

namespace Tizen { namespace Base { namespace Collection {

class _ArrayListEnumerator;

class ArrayList : public IList {
public:
    explicit ArrayList(DeleterFunctionType deleter = NoOpDeleter);
    ArrayList(const ArrayList&) = delete;
    ArrayList& operator=(const ArrayList&) = delete;
    // Applies the deleter to every item left.
    ~ArrayList() override;

    // E_INVALID_ARG for a negative capacity.
    result Construct(int capacity = DEFAULT_CAPACITY);
    // Starts with the items of the collection (shared, not copied).
    result Construct(const ICollection& collection);

    int GetCapacity() const;
    result SetCapacity(int newCapacity);  // E_INVALID_ARG below zero or below the count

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

    static constexpr int DEFAULT_CAPACITY = 10;

private:
    friend class _ArrayListEnumerator;
    void Dispose(Object* pObj, bool forceDelete) const;

    std::vector<Object*> __items;
    DeleterFunctionType __deleter;
    unsigned long __modCount = 0;  // bumped on every change; enumerators compare it
};

}}}  // namespace Tizen::Base::Collection
