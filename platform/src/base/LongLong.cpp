/*
 * Wraps a long long as an Object. It compares by value, and counts another object as equal only
 * when it is a LongLong with the same value. It hashes by XOR-folding the upper 32 bits onto the
 * lower, and parses or formats text through the shared number helpers, with parsing held to long
 * long's range.
 */
#include <Tizen/Base/LongLong.h>

#include "NumberText.h"

#include <string>

namespace Tizen { namespace Base {

LongLong::LongLong(long long v) : value(v) {}

LongLong::~LongLong() = default;

int LongLong::CompareTo(const LongLong& v) const { return Compare(value, v.value); }

int LongLong::Compare(long long v1, long long v2) { return v1 < v2 ? -1 : (v1 > v2 ? 1 : 0); }

bool LongLong::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const LongLong*>(&obj);
    return pOther != nullptr && pOther->value == value;
}

int LongLong::GetHashCode() const { return GetHashCode(value); }

int LongLong::GetHashCode(long long value) {
    // The fold lets values collide: 0x100000001 XOR 1 leaves only bit 32, so it hashes to 0, the
    // same as 0.
    return static_cast<int>(static_cast<unsigned long long>(value) ^ (static_cast<unsigned long long>(value) >> 32));
}

result LongLong::Parse(const String& s, long long& ret) { return Parse(s, 10, ret); }

result LongLong::Parse(const String& s, int radix, long long& ret) {
    // A radix outside 2..36 gives E_OUT_OF_RANGE, and text beyond long long's range gives
    // E_NUM_FORMAT; ret changes only on success.
    return Sim::ParseIntegerAs(s.ToStdWString(), radix, ret);
}

String LongLong::ToString() const { return ToString(value); }

String LongLong::ToString(long long value) { return String(std::to_string(value).c_str()); }

}}  // namespace Tizen::Base
