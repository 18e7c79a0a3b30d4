#pragma once
// Forward iteration over a typed collection (the template form of
// IEnumerator). A new enumerator stands before the first item.
#include <Tizen/Base/Result.h>

namespace Tizen { namespace Base { namespace Collection {

template <typename T>
class IEnumeratorT {
public:
    virtual ~IEnumeratorT() {}

    // Copies the current item into obj. E_INVALID_OPERATION (obj untouched)
    // when not on an item or when the collection changed since the enumerator was made.
    virtual result GetCurrent(T& obj) const = 0;
    // E_SUCCESS on the next item, E_OUT_OF_RANGE past the last one,
    // E_INVALID_OPERATION after a change of the collection.
    virtual result MoveNext() = 0;
    virtual result Reset() = 0;
};

}}}  // namespace Tizen::Base::Collection
