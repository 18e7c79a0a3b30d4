/*
 * A key-value pair that holds both objects by address, without copying or deleting them. Equality
 * and hashing are delegated to the key's and value's own Equals and GetHashCode.
 */
#include <Tizen/Base/Collection/MapEntry.h>

namespace Tizen { namespace Base { namespace Collection {

MapEntry::MapEntry(const Object& key, const Object& value)
    : __pKey(const_cast<Object*>(&key)), __pValue(const_cast<Object*>(&value)) {}

MapEntry::~MapEntry() = default;

bool MapEntry::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const MapEntry*>(&obj);
    if (pOther == nullptr) {
        return false;
    }
    auto same = [](const Object* a, const Object* b) {
        // Two null pointers match, while a null against a non-null never does.
        if (a == nullptr || b == nullptr) {
            return a == b;
        }
        return a->Equals(*b);
    };
    return same(__pKey, pOther->__pKey) && same(__pValue, pOther->__pValue);
}

int MapEntry::GetHashCode() const {
    unsigned int hash = __pKey != nullptr ? static_cast<unsigned int>(__pKey->GetHashCode()) : 0u;
    unsigned int valueHash = __pValue != nullptr ? static_cast<unsigned int>(__pValue->GetHashCode()) : 0u;
    // XOR is symmetric: swapping key and value gives the same hash, and a key and value with equal
    // hashes give 0.
    return static_cast<int>(hash ^ valueHash);
}

}}}  // namespace Tizen::Base::Collection
