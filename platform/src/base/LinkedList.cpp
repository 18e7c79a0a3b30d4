/*
 * Holds object pointers in a std::list in index order, and index-based calls walk to their node
 * from the nearer end. Every change increments __modCount, which enumerators check so they refuse
 * to go on after a change. Removed or replaced objects go to the deleter, or to delete when
 * forced. GetItemsN returns a new list that shares the objects without owning them.
 */
#include <Tizen/Base/Collection/LinkedList.h>

#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace Tizen { namespace Base { namespace Collection {

// Walks the nodes; refuses to go on once the list has changed.
class _LinkedListEnumerator : public IEnumerator {
public:
    explicit _LinkedListEnumerator(const LinkedList& list)
        : __list(list), __modCount(list.__modCount), __current(list.__items.end()) {}

    Object* GetCurrent() const override {
        if (__modCount != __list.__modCount || !__started || __current == __list.__items.end()) {
            SetLastResult(E_INVALID_OPERATION);
            return nullptr;
        }
        SetLastResult(E_SUCCESS);
        return *__current;
    }

    // The first call moves to the first node, and an empty list gives E_OUT_OF_RANGE at once. At
    // the end, the enumerator stays there and keeps returning E_OUT_OF_RANGE.
    result MoveNext() override {
        if (__modCount != __list.__modCount) {
            return E_INVALID_OPERATION;
        }
        if (!__started) {
            __started = true;
            __current = __list.__items.begin();
        } else if (__current != __list.__items.end()) {
            ++__current;
        }
        return __current == __list.__items.end() ? E_OUT_OF_RANGE : E_SUCCESS;
    }

    result Reset() override {
        if (__modCount != __list.__modCount) {
            return E_INVALID_OPERATION;
        }
        __started = false;
        __current = __list.__items.end();
        return E_SUCCESS;
    }

private:
    const LinkedList& __list;
    unsigned long __modCount;
    std::list<Object*>::const_iterator __current;
    bool __started = false;
};

LinkedList::LinkedList(DeleterFunctionType deleter) : __deleter(deleter != nullptr ? deleter : NoOpDeleter) {}

LinkedList::~LinkedList() { RemoveAll(); }

int LinkedList::GetCount() const { return static_cast<int>(__items.size()); }

IEnumerator* LinkedList::GetEnumeratorN() const {
    auto* pEnum = new (std::nothrow) _LinkedListEnumerator(*this);
    SetLastResult(pEnum != nullptr ? E_SUCCESS : E_OUT_OF_MEMORY);
    return pEnum;
}

// index may range from 0 to the count inclusive, where the count maps to end() for inserting. With
// 10 items, index 7 steps back 3 from end.
std::list<Object*>::iterator LinkedList::Node(int index) {
    // Walk from the nearer end.
    if (index <= GetCount() / 2) {
        return std::next(__items.begin(), index);
    }
    return std::prev(__items.end(), GetCount() - index);
}

result LinkedList::Add(Object* pObj) {
    if (pObj == nullptr) {
        return E_INVALID_ARG;
    }
    __items.push_back(pObj);
    ++__modCount;
    return E_SUCCESS;
}

result LinkedList::AddItems(const ICollection& collection) {
    // Appending the list to itself copies it first so the walk does not run over a growing list:
    // [a, b] becomes [a, b, a, b].
    if (&collection == static_cast<const ICollection*>(this)) {
        std::list<Object*> copy(__items);
        __items.splice(__items.end(), copy);
        ++__modCount;
        return E_SUCCESS;
    }
    std::unique_ptr<IEnumerator> pEnum(collection.GetEnumeratorN());
    if (!pEnum) {
        return GetLastResult();
    }
    // Items are gathered first and then spliced in one step, with a single __modCount increment.
    std::list<Object*> added;
    while (pEnum->MoveNext() == E_SUCCESS) {
        added.push_back(pEnum->GetCurrent());
    }
    __items.splice(__items.end(), added);
    ++__modCount;
    return E_SUCCESS;
}

// Forwards to the non-const overload because Node is non-const; nothing is modified.
const Object* LinkedList::GetAt(int index) const { return const_cast<LinkedList*>(this)->GetAt(index); }

Object* LinkedList::GetAt(int index) {
    if (index < 0 || index >= GetCount()) {
        SetLastResult(E_OUT_OF_RANGE);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return *Node(index);
}

IList* LinkedList::GetItemsN(int startIndex, int count) const {
    // Written as count > GetCount() - startIndex so the check cannot overflow startIndex + count.
    // With 8 items, start 3 and count 5 cover indices 3 to 7.
    if (startIndex < 0 || count < 0 || count > GetCount() - startIndex) {
        SetLastResult(E_OUT_OF_RANGE);
        return nullptr;
    }
    auto* pList = new (std::nothrow) LinkedList(NoOpDeleter);
    if (pList == nullptr) {
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    auto first = std::next(__items.begin(), startIndex);
    pList->__items.assign(first, std::next(first, count));
    SetLastResult(E_SUCCESS);
    return pList;
}

bool LinkedList::Contains(const Object& obj) const {
    int index = 0;
    return IndexOf(obj, index) == E_SUCCESS;
}

result LinkedList::IndexOf(const Object& obj, int& index) const {
    int i = 0;
    for (const Object* pItem : __items) {
        // Matches by Equals, not by pointer, and returns the first match.
        if (pItem->Equals(obj)) {
            index = i;
            return E_SUCCESS;
        }
        ++i;
    }
    return E_OBJ_NOT_FOUND;
}

result LinkedList::InsertAt(Object* pObj, int index) {
    if (pObj == nullptr) {
        return E_INVALID_ARG;
    }
    if (index < 0 || index > GetCount()) {
        return E_OUT_OF_RANGE;
    }
    // Inserts before the node at index, so an index equal to the count appends.
    __items.insert(Node(index), pObj);
    ++__modCount;
    return E_SUCCESS;
}

result LinkedList::SetAt(Object* pObj, int index) {
    if (pObj == nullptr) {
        return E_INVALID_ARG;
    }
    if (index < 0 || index >= GetCount()) {
        return E_OUT_OF_RANGE;
    }
    auto node = Node(index);
    Object* pOld = *node;
    *node = pObj;
    ++__modCount;
    // The replaced object is disposed unless it is the same pointer; SetAt never force-deletes.
    if (pOld != pObj) {
        Dispose(pOld, false);
    }
    return E_SUCCESS;
}

result LinkedList::Remove(const Object& obj) {
    int index = 0;
    if (IndexOf(obj, index) != E_SUCCESS) {
        return E_OBJ_NOT_FOUND;
    }
    // Removes the first element that is Equals to obj, not necessarily obj itself.
    return RemoveAt(index);
}

result LinkedList::RemoveAt(int index) { return RemoveAt(index, false); }

result LinkedList::RemoveAt(int index, bool deallocate) {
    if (index < 0 || index >= GetCount()) {
        return E_OUT_OF_RANGE;
    }
    auto node = Node(index);
    Object* pObj = *node;
    __items.erase(node);
    ++__modCount;
    Dispose(pObj, deallocate);
    return E_SUCCESS;
}

result LinkedList::RemoveItems(int startIndex, int count) {
    if (startIndex < 0 || count < 0 || count > GetCount() - startIndex) {
        return E_OUT_OF_RANGE;
    }
    auto first = Node(startIndex);
    std::list<Object*> removed;
    // The range is detached before disposal, so a deleter that looks at the list no longer sees
    // those items.
    removed.splice(removed.end(), __items, first, std::next(first, count));
    ++__modCount;
    for (Object* pObj : removed) {
        Dispose(pObj, false);
    }
    return E_SUCCESS;
}

void LinkedList::RemoveAll() { RemoveAll(false); }

void LinkedList::RemoveAll(bool deallocate) {
    std::list<Object*> removed;
    // Detaching first means a deleter that looks at the list sees it empty.
    removed.swap(__items);
    ++__modCount;
    for (Object* pObj : removed) {
        Dispose(pObj, deallocate);
    }
}

void LinkedList::SetDeleter(DeleterFunctionType deleter) { __deleter = deleter != nullptr ? deleter : NoOpDeleter; }

DeleterFunctionType LinkedList::GetDeleter() const { return __deleter; }

void LinkedList::Dispose(Object* pObj, bool forceDelete) const {
    // forceDelete bypasses the deleter entirely.
    if (forceDelete) {
        delete pObj;
    } else {
        __deleter(pObj);
    }
}

}}}  // namespace Tizen::Base::Collection
