#include <Tizen/Base/Float.h>

#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Tizen { namespace Base {

Float::Float(float v) : value(v) {}

Float::~Float() = default;

int Float::CompareTo(const Float& v) const {
    return Compare(value, v.value);
}

int Float::Compare(float v1, float v2) {
    bool nan1 = std::isnan(v1);
    bool nan2 = std::isnan(v2);
    if (nan1 || nan2) {
        return nan1 == nan2 ? 0 : (nan1 ? 1 : -1);
    }
    if (v1 < v2) return -1;
    if (v1 > v2) return 1;
    // Equal values: tell -0 from +0.
    bool neg1 = std::signbit(v1);
    bool neg2 = std::signbit(v2);
    return neg1 == neg2 ? 0 : (neg1 ? -1 : 1);
}

bool Float::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const Float*>(&obj);
    return pOther != nullptr && Compare(value, pOther->value) == 0;
}

int Float::GetHashCode() const {
    return GetHashCode(value);
}

int Float::GetHashCode(float v) {
    if (std::isnan(v)) {
        v = std::numeric_limits<float>::quiet_NaN();   // one hash for every NaN, as Equals has
    }
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    return static_cast<int>(static_cast<std::uint32_t>(bits ^ (bits >> 16 >> 16)));
}

result Float::Parse(const String& s, float& ret) {
    return Sim::ParseFloat(s.ToStdWString(), ret);
}

bool Float::IsNaN(float v) {
    return std::isnan(v);
}

bool Float::IsInfinity(float v) {
    return std::isinf(v);
}

String Float::ToString() const {
    return ToString(value);
}

String Float::ToString(float v) {
    return String(Sim::FormatFloat(v).c_str());
}

}}  // namespace Tizen::Base
