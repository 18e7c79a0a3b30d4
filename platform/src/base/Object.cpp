#include <Tizen/Base/Object.h>

#include <cstdint>

namespace Tizen { namespace Base {

Object::~Object() = default;

bool Object::Equals(const Object& obj) const { return this == &obj; }

int Object::GetHashCode() const {
    // Fold the address so both halves of a 64-bit pointer count.
    auto address = reinterpret_cast<std::uintptr_t>(this);
    std::uint64_t folded = static_cast<std::uint64_t>(address);
    folded ^= folded >> 32;
    return static_cast<int>(static_cast<std::uint32_t>(folded));
}

}}  // namespace Tizen::Base
