#pragma once
// A key/value pair as a map enumerates it. It refers to the map's objects and
// owns neither.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Base { namespace Collection {

class MapEntry : public Object {
public:
    MapEntry() = default;
    MapEntry(const Object& key, const Object& value);
    MapEntry(const MapEntry& entry) = default;
    MapEntry& operator=(const MapEntry& entry) = default;
    ~MapEntry() override;

    const Object* GetKey() const { return __pKey; }
    const Object* GetValue() const { return __pValue; }
    Object* GetKey() { return __pKey; }
    Object* GetValue() { return __pValue; }

    // Equal when both keys and both values are equal (Object::Equals).
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;

private:
    Object* __pKey = nullptr;
    Object* __pValue = nullptr;
};

}}}  // namespace Tizen::Base::Collection
