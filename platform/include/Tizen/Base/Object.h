#pragma once
#include <Tizen/Base/Result.h>

namespace Tizen { namespace Base {

// The root of every object the collections hold.
class Object {
public:
    Object() = default;
    virtual ~Object();
    virtual bool Equals(const Object& obj) const;  // identity by default
    virtual int GetHashCode() const;               // address-based by default
};

}}  // namespace Tizen::Base
