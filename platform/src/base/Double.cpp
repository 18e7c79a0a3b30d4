#include <Tizen/Base/Double.h>

#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Tizen { namespace Base {

Double::Double(double v) : value(v) {}

Double::~Double() = default;

int Double::CompareTo(const Double& v) const {
    return Compare(value, v.value);
}

int Double::Compare(double v1, double v2) {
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

bool Double::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const Double*>(&obj);
    return pOther != nullptr && Compare(value, pOther->value) == 0;
}

int Double::GetHashCode() const {
    return GetHashCode(value);
}

int Double::GetHashCode(double v) {
    if (std::isnan(v)) {
        v = std::numeric_limits<double>::quiet_NaN();   // one hash for every NaN, as Equals has
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    return static_cast<int>(static_cast<std::uint32_t>(bits ^ (bits >> 16 >> 16)));
}

result Double::Parse(const String& s, double& ret) {
    return Sim::ParseDouble(s.ToStdWString(), ret);
}

bool Double::IsNaN(double v) {
    return std::isnan(v);
}

bool Double::IsInfinity(double v) {
    return std::isinf(v);
}

String Double::ToString() const {
    return ToString(value);
}

String Double::ToString(double v) {
    return String(Sim::FormatDouble(v).c_str());
}

}}  // namespace Tizen::Base
