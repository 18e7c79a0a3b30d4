/*
 * Wraps an int as an Object. The int itself serves as the hash code, Compare returns -1, 0 or 1,
 * and Parse goes through Sim::ParseIntegerAs, defaulting to radix 10. ToString uses
 * std::to_string.
 */
#include <Tizen/Base/Integer.h>

#include "NumberText.h"

#include <string>

namespace Tizen { namespace Base {

Integer::Integer(int v) : value(v) {}

Integer::~Integer() = default;

int Integer::CompareTo(const Integer& v) const { return Compare(value, v.value); }

int Integer::Compare(int v1, int v2) { return v1 < v2 ? -1 : (v1 > v2 ? 1 : 0); }

bool Integer::Equals(const Object& obj) const {
    // Only another Integer can be equal, regardless of value.
    const auto* pOther = dynamic_cast<const Integer*>(&obj);
    return pOther != nullptr && pOther->value == value;
}

int Integer::GetHashCode() const { return GetHashCode(value); }

int Integer::GetHashCode(int value) { return value; }

result Integer::Parse(const String& s, int& ret) { return Parse(s, 10, ret); }

result Integer::Parse(const String& s, int radix, int& ret) {
    return Sim::ParseIntegerAs(s.ToStdWString(), radix, ret);
}

String Integer::ToString() const { return ToString(value); }

String Integer::ToString(int value) { return String(std::to_string(value).c_str()); }

}}  // namespace Tizen::Base
