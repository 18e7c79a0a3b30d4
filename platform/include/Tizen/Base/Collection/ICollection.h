#pragma once
#include <Tizen/Base/Collection/IEnumerator.h>

namespace Tizen { namespace Base { namespace Collection {

class ICollection {
public:
    virtual ~ICollection() {}

    virtual int GetCount() const = 0;

    // A new enumerator that the caller deletes. Sets the last result.
    virtual IEnumerator* GetEnumeratorN() const = 0;
};

}}}  // namespace Tizen::Base::Collection
