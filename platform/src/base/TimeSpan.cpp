/*
 * Represents a signed span of time as one tick count. Every accessor derives its value from that
 * count through the TICKS_PER_* constants. Compare, Equals and GetHashCode all look only at the
 * count. ToString formats the magnitude as [-][d.]hh:mm:ss[.mmm].
 */
#include <Tizen/Base/TimeSpan.h>

#include <cstdio>
#include <cstdlib>

namespace Tizen { namespace Base {

TimeSpan::TimeSpan() : __ticks(0) {}

// Milliseconds are added as ticks without scaling, and the fields may be negative or exceed their
// usual range, e.g. 90 minutes plus 0 hours.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : __ticks(days * TICKS_PER_DAY + hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND +
              milliseconds) {}

TimeSpan::TimeSpan(long long ticks) : __ticks(ticks) {}

TimeSpan::~TimeSpan() = default;

// Integer division truncates toward zero, so for a negative span every component is zero or
// negative.
int TimeSpan::GetDays() const { return static_cast<int>(__ticks / TICKS_PER_DAY); }

int TimeSpan::GetHours() const { return static_cast<int>(__ticks / TICKS_PER_HOUR % 24); }

int TimeSpan::GetMinutes() const { return static_cast<int>(__ticks / TICKS_PER_MINUTE % 60); }

int TimeSpan::GetSeconds() const { return static_cast<int>(__ticks / TICKS_PER_SECOND % 60); }

int TimeSpan::GetMilliseconds() const { return static_cast<int>(__ticks % TICKS_PER_SECOND); }

// Negating the most negative tick count overflows; ToString avoids this by working in unsigned
// arithmetic.
TimeSpan TimeSpan::GetDuration() const { return TimeSpan(__ticks < 0 ? -__ticks : __ticks); }

int TimeSpan::CompareTo(const TimeSpan& value) const { return Compare(*this, value); }

int TimeSpan::Compare(const TimeSpan& t1, const TimeSpan& t2) {
    return t1.__ticks < t2.__ticks ? -1 : (t1.__ticks > t2.__ticks ? 1 : 0);
}

bool TimeSpan::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const TimeSpan*>(&obj);
    return pOther != nullptr && pOther->__ticks == __ticks;
}

// Folds the high 32 bits into the low 32 so spans that differ only in high bits still hash
// differently.
int TimeSpan::GetHashCode() const {
    auto bits = static_cast<unsigned long long>(__ticks);
    return static_cast<int>(static_cast<unsigned int>(bits ^ (bits >> 32)));
}

String TimeSpan::ToString() const {
    bool negative = __ticks < 0;
    // Work on the magnitude in unsigned arithmetic so the most negative span is fine.
    unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(__ticks) : static_cast<unsigned long long>(__ticks);
    // For example, TimeSpan(1, 2, 3, 4, 5) prints "1.02:03:04.005", and a span of exactly 0 prints
    // "00:00:00".
    unsigned long long days = magnitude / TICKS_PER_DAY;
    unsigned long long rest = magnitude % TICKS_PER_DAY;
    unsigned hours = static_cast<unsigned>(rest / TICKS_PER_HOUR);
    unsigned minutes = static_cast<unsigned>(rest / TICKS_PER_MINUTE % 60);
    unsigned seconds = static_cast<unsigned>(rest / TICKS_PER_SECOND % 60);
    unsigned millis = static_cast<unsigned>(rest % TICKS_PER_SECOND);
    char text[64];
    int n = 0;
    n += std::snprintf(text + n, sizeof(text) - n, "%s", negative ? "-" : "");
    // The day part and the millisecond part appear only when nonzero.
    if (days > 0) {
        n += std::snprintf(text + n, sizeof(text) - n, "%llu.", days);
    }
    n += std::snprintf(text + n, sizeof(text) - n, "%02u:%02u:%02u", hours, minutes, seconds);
    if (millis > 0) {
        std::snprintf(text + n, sizeof(text) - n, ".%03u", millis);
    }
    return String(text);
}

}}  // namespace Tizen::Base
