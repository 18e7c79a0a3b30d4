/*
 * Boxes a short with comparison, hashing, parsing and decimal text, and delegates parsing to
 * Sim::ParseIntegerAs with radix 10 by default.
 */
#include <Tizen/Base/Short.h>

#include "NumberText.h"

#include <string>

namespace Tizen { namespace Base {

Short::Short(short v) : value(v) {}

Short::~Short() = default;

int Short::CompareTo(const Short& v) const { return Compare(value, v.value); }

int Short::Compare(short v1, short v2) { return v1 < v2 ? -1 : (v1 > v2 ? 1 : 0); }

bool Short::Equals(const Object& obj) const {
    // Any Object that is not a Short is never equal, whatever it holds.
    const auto* pOther = dynamic_cast<const Short*>(&obj);
    return pOther != nullptr && pOther->value == value;
}

int Short::GetHashCode() const { return GetHashCode(value); }

// The hash is the value itself; for example, -5 hashes to -5.
int Short::GetHashCode(short value) { return value; }

result Short::Parse(const String& s, short& ret) { return Parse(s, 10, ret); }

result Short::Parse(const String& s, int radix, short& ret) {
    return Sim::ParseIntegerAs(s.ToStdWString(), radix, ret);
}

String Short::ToString() const { return ToString(value); }

String Short::ToString(short value) { return String(std::to_string(value).c_str()); }

}}  // namespace Tizen::Base
