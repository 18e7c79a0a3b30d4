#pragma once
// Iteration over a map's entries. GetCurrent() returns the current MapEntry,
// which the enumerator owns and reuses.
#include <Tizen/Base/Collection/IEnumerator.h>

namespace Tizen { namespace Base { namespace Collection {

class IMapEnumerator : public IEnumerator {
public:
    ~IMapEnumerator() override {}

    // The current entry's key / value, or null with E_INVALID_OPERATION as for GetCurrent().
    virtual Object* GetKey() const = 0;
    virtual Object* GetValue() const = 0;
};

}}}  // namespace Tizen::Base::Collection
