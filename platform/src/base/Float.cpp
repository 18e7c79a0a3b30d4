/*
 * Wraps a float value as an Object. Comparison, hashing, parsing and text conversion all hand off
 * to the shared Sim number helpers, and Equals matches only another Float.
 */
#include <Tizen/Base/Float.h>

#include "NumberText.h"

#include <cmath>

namespace Tizen { namespace Base {

Float::Float(float v) : value(v) {}

Float::~Float() = default;

int Float::CompareTo(const Float& v) const { return Compare(value, v.value); }

int Float::Compare(float v1, float v2) { return Sim::CompareFloating(v1, v2); }

bool Float::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const Float*>(&obj);
    // Any object that is not a Float compares unequal, even one holding the same number.
    return pOther != nullptr && Compare(value, pOther->value) == 0;
}

int Float::GetHashCode() const { return GetHashCode(value); }

int Float::GetHashCode(float v) { return Sim::HashFloating(v); }

result Float::Parse(const String& s, float& ret) { return Sim::ParseFloat(s.ToStdWString(), ret); }

bool Float::IsNaN(float v) { return std::isnan(v); }

bool Float::IsInfinity(float v) { return std::isinf(v); }

String Float::ToString() const { return ToString(value); }

// FormatFloat's narrow text is handed to String's char constructor.
String Float::ToString(float v) { return String(Sim::FormatFloat(v).c_str()); }

}}  // namespace Tizen::Base
