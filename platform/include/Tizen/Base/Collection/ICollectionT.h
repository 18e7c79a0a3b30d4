#pragma once
#include <Tizen/Base/Collection/IEnumeratorT.h>

namespace Tizen { namespace Base { namespace Collection {

template <typename T>
class ICollectionT {
public:
    virtual ~ICollectionT() {}

    virtual int GetCount() const = 0;
    // A new enumerator that the caller deletes. Sets the last result.
    virtual IEnumeratorT<T>* GetEnumeratorN() const = 0;
};

}}}  // namespace Tizen::Base::Collection
