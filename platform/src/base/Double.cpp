/*
 * Wraps a double, handing comparison, hashing, parsing and formatting to the Sim helpers from
 * NumberText.h, and the NaN and infinity tests to std::isnan and std::isinf.
 */
#include <Tizen/Base/Double.h>

#include "NumberText.h"

#include <cmath>

namespace Tizen { namespace Base {

Double::Double(double v) : value(v) {}

Double::~Double() = default;

int Double::CompareTo(const Double& v) const { return Compare(value, v.value); }

int Double::Compare(double v1, double v2) { return Sim::CompareFloating(v1, v2); }

bool Double::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const Double*>(&obj);
    // Equality goes through Compare rather than ==, so Equals agrees with CompareTo.
    return pOther != nullptr && Compare(value, pOther->value) == 0;
}

int Double::GetHashCode() const { return GetHashCode(value); }

int Double::GetHashCode(double v) { return Sim::HashFloating(v); }

result Double::Parse(const String& s, double& ret) { return Sim::ParseDouble(s.ToStdWString(), ret); }

bool Double::IsNaN(double v) { return std::isnan(v); }

bool Double::IsInfinity(double v) { return std::isinf(v); }

String Double::ToString() const { return ToString(value); }

String Double::ToString(double v) { return String(Sim::FormatDouble(v).c_str()); }

}}  // namespace Tizen::Base
