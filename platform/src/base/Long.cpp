/*
 * Wraps a long as an Object. It compares by value, and counts another object as equal only when it
 * is a Long holding the same value. It hashes by folding the upper half onto the lower, and parses
 * or formats text through the shared number helpers, with parsing held to long's range.
 */
#include <Tizen/Base/Long.h>

#include "NumberText.h"

#include <string>

namespace Tizen { namespace Base {

Long::Long(long v) : value(v) {}

Long::~Long() = default;

int Long::CompareTo(const Long& v) const { return Compare(value, v.value); }

int Long::Compare(long v1, long v2) { return v1 < v2 ? -1 : (v1 > v2 ? 1 : 0); }

bool Long::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const Long*>(&obj);
    return pOther != nullptr && pOther->value == value;
}

int Long::GetHashCode() const { return GetHashCode(value); }

int Long::GetHashCode(long value) {
    // With a 64-bit long, -1 is all ones, and XOR with its upper 32 ones shifted down clears the
    // low 32 bits, so the hash is 0.
    return static_cast<int>(static_cast<unsigned long>(value) ^ (static_cast<unsigned long>(value) >> 32));
}

result Long::Parse(const String& s, long& ret) { return Parse(s, 10, ret); }

// Text outside long's range gives E_NUM_FORMAT, and ret is left untouched on any failure.
result Long::Parse(const String& s, int radix, long& ret) { return Sim::ParseIntegerAs(s.ToStdWString(), radix, ret); }

String Long::ToString() const { return ToString(value); }

String Long::ToString(long value) { return String(std::to_string(value).c_str()); }

}}  // namespace Tizen::Base
