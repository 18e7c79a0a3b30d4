#pragma once
// Forward iteration over a collection. A new enumerator stands before the
// first item: call MoveNext() before GetCurrent().
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Base { namespace Collection {

class IEnumerator {
public:
    virtual ~IEnumerator() {}

    // The current item, or null with E_INVALID_OPERATION (last result) when
    // the enumerator is not on an item or the collection changed since it was made.
    virtual Object* GetCurrent() const = 0;

    // E_SUCCESS on the next item; E_OUT_OF_RANGE past the last one;
    // E_INVALID_OPERATION when the collection changed since it was made.
    virtual result MoveNext() = 0;

    // Back before the first item. E_INVALID_OPERATION when the collection changed.
    virtual result Reset() = 0;
};

}}}  // namespace Tizen::Base::Collection
