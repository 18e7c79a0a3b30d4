/*
 * Parses registry text into sections whose entries are views into shared text buffers, edits them,
 * and writes them back as text. Parse makes two passes. The first counts the lines under each
 * header, so each section's table is sized once. The second checks each line, hashes each key, and
 * inserts entries through a small queue that prefetches their first probe slot. Each section keeps
 * its entries in a vector in file order and finds them through an open-addressing table of tagged
 * positions; a removal leaves a hole in both. Put adds one buffer per value set, and MemoryRelease
 * trims the heap when large contents go.
 */
#include "RegistryContents.h"

#include <Sim/Utf8.h>
#include <Tizen/Base/Log.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Tizen { namespace Io { namespace Internal {

namespace {

// Position returns this when a key is absent; no entry can sit at this position.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Reads eight bytes at any alignment; memcpy avoids an unaligned or type-punned load.
std::uint64_t Load64(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// A 64-bit hash of a key, eight bytes at a time (keys are short: most fit one or two words).
std::uint64_t HashKey(std::string_view key) {
    // The length is folded into the seed, so keys that differ only by trailing NUL bytes in the
    // last partial word still hash apart.
    const char* p = key.data();
    std::size_t n = key.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(n) * 0xC2B2AE3D27D4EB4Full);
    while (n >= 8) {
        h = (h ^ Load64(p)) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    // The 1 to 7 bytes left go into a zeroed word, as if padded with NULs.
    if (n > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0x94D049BB133111EBull;
    }
    // The final xor-shift-multiply steps mix the upper half, from which Position and Insert take
    // the 32-bit tag and the first slot.
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// Whether every byte is ASCII other than NUL and CR: such text needs no check line by line.
bool IsPlainAscii(const char* p, std::size_t n) {
    // A word has a zero byte exactly when (w - 0x01..01) & ~w & 0x80..80 is nonzero. XOR with CR
    // in every byte turns each CR into a zero byte, so one test finds both NUL and CR.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const auto hasZeroByte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    std::uint64_t bad = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = Load64(p + i);
        bad |= (w & kHighs) | hasZeroByte(w) | hasZeroByte(w ^ (kOnes * '\r'));
        if (bad != 0) return false;
    }
    // The bytes after the last whole word are checked one by one.
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80 || c == 0 || c == '\r') return false;
    }
    return true;
}

// What the writer writes on one line (a line holds no LF): no CR or NUL, valid UTF-8.
bool IsValidLine(const char* p, std::size_t n) {
    // Only non-ASCII text pays for the separate scans for CR, LF and NUL before the UTF-8 check;
    // an empty line is valid.
    if (n == 0 || IsPlainAscii(p, n)) return true;
    return std::memchr(p, '\r', n) == nullptr && std::memchr(p, '\n', n) == nullptr &&
           std::memchr(p, '\0', n) == nullptr && Sim::IsValidUtf8(p, n);
}

}  // namespace

bool RegistryContents::IsValidText(std::string_view text) {
    // IsValidLine alone accepts an LF in ASCII text, because its fast path excludes only NUL and
    // CR, so an LF is looked for first.
    return text.find('\n') == std::string_view::npos && IsValidLine(text.data(), text.size());
}

bool RegistryContents::Section::Find(std::string_view key, std::string_view& value) const {
    // Position and Insert take the hash as an argument, so a caller that already has one, as Parse
    // does for Insert, hashes only once.
    const std::size_t at = Position(key, HashKey(key));
    if (at == kNotFound) return false;
    value = __entries[at].Value();
    return true;
}

std::size_t RegistryContents::Section::Position(std::string_view key, std::uint64_t hash) const {
    // A section that never received an entry has no table yet.
    if (__slots.empty()) return kNotFound;
    const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = __slots.size() - 1;
    // Probing stops at the first free slot. Insert, Reserve and Grow keep the table at most 70 %
    // used, holes included, so a free slot always exists and the loop ends.
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = __slots[i];
        if (slot == 0) return kNotFound;
        // Comparing the stored 32-bit tag first avoids touching the entry and its text for most
        // slots that belong to other keys.
        if (static_cast<std::uint32_t>(slot >> 32) != tag) continue;
        // The slot holds position + 1 so that position 0 still gives a nonzero slot: tag
        // 0x1234ABCD with position 4 is stored as 0x1234ABCD00000005.
        const std::size_t at = static_cast<std::size_t>(slot & 0xFFFFFFFFu) - 1;
        const Entry& e = __entries[at];
        // A hole keeps its slot but matches no key, so a key that is removed and set again gets a
        // new slot and a new entry.
        if (e.line != nullptr && e.Key() == key) return at;
    }
}

bool RegistryContents::Section::Insert(const Entry& entry, std::uint64_t hash) {
    // Holes count against the 70 % limit because their slots are still occupied. Grow sizes for
    // the live entries plus this one and drops the holes' slots. With 16 slots and 11 used, 12 ×
    // 10 = 120 > 16 × 7 = 112, so the table grows to 32 first.
    if ((__usedSlots + 1) * 10 > __slots.size() * 7) Grow(__count + 1);
    const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = __slots.size() - 1;
    std::size_t i = tag & mask;
    // The same probe that looks for a free slot also rejects a duplicate key, so each key is
    // present at most once among live entries.
    for (;; i = (i + 1) & mask) {
        const std::uint64_t slot = __slots[i];
        if (slot == 0) break;
        if (static_cast<std::uint32_t>(slot >> 32) != tag) continue;
        const Entry& e = __entries[static_cast<std::size_t>(slot & 0xFFFFFFFFu) - 1];
        if (e.line != nullptr && e.Key() == entry.Key()) return false;
    }
    __entries.push_back(entry);
    // The size after push_back is the new entry's position + 1.
    __slots[i] = (static_cast<std::uint64_t>(tag) << 32) | static_cast<std::uint64_t>(__entries.size());
    ++__usedSlots;
    ++__count;
    return true;
}

void RegistryContents::Section::Reserve(std::size_t count) {
    __entries.reserve(count);
    // count plus the holes' slots is what the table will hold once count live entries are in.
    // Growing here keeps Insert from growing the table again and again while a large section is
    // read.
    if ((count + __usedSlots - __count) * 10 > __slots.size() * 7) Grow(count);
}

void RegistryContents::Section::Prefetch(std::uint64_t hash) const {
    // This is the same first probe slot, tag & mask, that Position and Insert start from.
    if (!__slots.empty()) __builtin_prefetch(&__slots[static_cast<std::uint32_t>(hash >> 32) & (__slots.size() - 1)]);
}

// A table for count entries at most 70 % full, with the slots of the entries there are;
// those of removed entries are left out.
void RegistryContents::Section::Grow(std::size_t count) {
    // Capacity is a power of two, at least 16, so that tag & mask selects a slot. A count of 12
    // gives 32, since 12 × 10 > 16 × 7 but not > 32 × 7.
    std::size_t capacity = 16;
    while (count * 10 > capacity * 7) capacity *= 2;
    std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> slots(capacity, 0);
    const std::size_t mask = capacity - 1;
    std::size_t used = 0;
    for (const std::uint64_t slot : __slots) {
        // Free slots and the slots of holes are dropped. The entries vector keeps its holes, so
        // the positions stored in the slots stay valid.
        if (slot == 0 || __entries[static_cast<std::size_t>(slot & 0xFFFFFFFFu) - 1].line == nullptr) continue;
        // Each slot is placed again from its stored tag, without hashing the key again.
        std::size_t i = static_cast<std::uint32_t>(slot >> 32) & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = slot;
        ++used;
    }
    __slots.swap(slots);
    __usedSlots = used;
}

// What a buffer of a value set takes besides its text (its control block and string).
constexpr std::size_t kBufferOverhead = 64;
// Contents that took this much are trimmed off the C library's heap when they go.
constexpr std::size_t kReleasedBytes = std::size_t(4) << 20;

RegistryContents::MemoryRelease::~MemoryRelease() {
    // bytes counts the parsed text plus each value set with its kBufferOverhead. At 4 MiB or more,
    // malloc_trim(0) asks the C library to give free heap memory back to the system.
    if (bytes >= kReleasedBytes) ::malloc_trim(0);
}

std::shared_ptr<RegistryContents> RegistryContents::Parse(std::shared_ptr<const Text> text,
                                                          const std::string& path) {
    // Null or empty text gives contents with no sections and no buffer.
    auto contents = std::make_shared<RegistryContents>();
    if (!text || text->empty()) return contents;
    // The contents share the text, so every entry's view stays valid as long as the contents live.
    contents->__buffers.push_back(text);
    contents->__release.bytes += text->size();
    const char* const begin = text->data();
    const char* const end = begin + text->size();
    const auto nextLine = [end](const char* p) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        return lineEnd == nullptr ? end : lineEnd;
    };

    // The number of lines after each line that starts with "[" (up to the next one): room
    // for a section's entries is made once, at its header.
    std::vector<std::size_t> linesAfterHeader;
    // This pass counts raw lines, empty and invalid ones included, so each count is an upper bound
    // on what its section receives. Lines before the first header are not counted.
    for (const char* p = begin; p < end;) {
        const char* const lineEnd = nextLine(p);
        if (*p == '[')
            linesAfterHeader.push_back(0);
        else if (!linesAfterHeader.empty())
            ++linesAfterHeader.back();
        // A last line without LF ends at end.
        p = lineEnd == end ? end : lineEnd + 1;
    }

    // When the whole text is ASCII without NUL or CR, no line can fail the per-line check, so that
    // check is skipped.
    const bool plain = IsPlainAscii(begin, text->size());
    std::size_t lineNumber = 0;
    std::size_t header = 0;  // of linesAfterHeader
    Section* current = nullptr;
    // Entries of current wait here a few lines before they go in, while the processor
    // fetches the slot each is looked for first (the table is far larger than its caches).
    struct Pending {
        Section::Entry entry;
        std::uint64_t hash;
        std::size_t lineNumber;
    };
    constexpr std::size_t kAhead = 16;
    Pending pending[kAhead];
    std::size_t pendingFirst = 0, pendingCount = 0;
    // The queue is a ring of kAhead entries; the oldest goes in first, so entries keep file order.
    const auto insertFirstPending = [&] {
        const Pending& next = pending[pendingFirst];
        if (!current->Insert(next.entry, next.hash))  // the first occurrence wins
            AppLogException("Registry: %s line %zu skipped: %s", path.c_str(), next.lineNumber, "repeated key");
        pendingFirst = (pendingFirst + 1) % kAhead;
        --pendingCount;
    };
    const auto insertPending = [&] {
        while (pendingCount > 0) insertFirstPending();
    };
    // Every line is logged in order: what waits goes in first.
    const auto skip = [&](const char* why) {
        insertPending();
        AppLogException("Registry: %s line %zu skipped: %s", path.c_str(), lineNumber, why);
    };
    for (const char* p = begin; p < end;) {
        const char* const line = p;
        const char* lineEnd = nextLine(p);
        p = lineEnd == end ? end : lineEnd + 1;
        // Only a CR right before the LF, or at the end of the text, is dropped; any other CR makes
        // the line invalid.
        if (lineEnd > line && lineEnd[-1] == '\r') --lineEnd;  // a CRLF line end
        const std::size_t length = static_cast<std::size_t>(lineEnd - line);
        ++lineNumber;
        // A line holding only a CR also ends up empty here.
        if (length == 0) {
            skip("empty");
            continue;
        }
        // The header count is consumed before the validity check, because the first pass counted
        // every line starting with '[', valid or not. Skipping it for an invalid line would pair
        // later headers with the wrong counts.
        const std::size_t linesAfter = line[0] == '[' ? linesAfterHeader[header++] : 0;
        if (!plain && !IsValidLine(line, length)) {
            skip("CR, NUL or invalid UTF-8");
            continue;
        }
        if (line[0] == '[') {
            // The queued entries belong to the section being left, so they go in before current
            // changes.
            insertPending();
            // "[ab]" gives nameLength 2. "[]" and "[" are rejected, and so is "[a]b]", because of
            // the ']' inside its name.
            const bool closed = length >= 2 && line[length - 1] == ']';
            const std::size_t nameLength = closed ? length - 2 : 0;
            if (nameLength == 0 || std::memchr(line + 1, ']', nameLength) != nullptr) {
                current = nullptr;  // a damaged header: its entries are not trusted
                skip("not a section header");
                continue;
            }
            // Sections are only added here, so current stays valid until the next header.
            bool added = false;
            current = &contents->Get(std::string(line + 1, nameLength), added);
            if (!added) skip("repeated section (its entries join the first)");
            // For a repeated section, the room is added to what the section holds already.
            current->Reserve(current->__entries.size() + linesAfter);
            continue;
        }
        if (current == nullptr) {
            skip("outside a section");
            continue;
        }
        const char* const eq = static_cast<const char*>(std::memchr(line, '=', length));
        // The first '=' splits the line, so a value may contain '='. An empty key is refused; an
        // empty value is allowed.
        if (eq == nullptr || eq == line) {
            skip("not a key=value line");
            continue;
        }
        const std::size_t keyLength = static_cast<std::size_t>(eq - line);
        const std::size_t valueLength = length - keyLength - 1;
        // Entry stores its lengths in 32 bits, so longer keys or values cannot be represented.
        if (keyLength > kMaxLength || valueLength > kMaxLength) {
            skip("longer than a key or value may be");
            continue;
        }
        // A full queue makes room by inserting its oldest entry, so at most kAhead entries wait at
        // once.
        if (pendingCount == kAhead) insertFirstPending();
        Pending& next = pending[(pendingFirst + pendingCount++) % kAhead];
        // The entry views the line inside the text buffer; nothing is copied.
        next.entry = Section::Entry{line, static_cast<std::uint32_t>(keyLength), static_cast<std::uint32_t>(valueLength)};
        next.hash = HashKey(next.entry.Key());
        next.lineNumber = lineNumber;
        // The fetch overlaps with the work on the next lines, so by the time this entry is
        // inserted its first slot is likely in cache.
        current->Prefetch(next.hash);
    }
    // Entries still queued at the end of the text go into the last section.
    insertPending();
    return contents;
}

// The exact size is counted first so the output is allocated once: a section "a" with the entry
// "k=vv" takes 4 + 6 = 10 bytes.
RegistryContents::Text RegistryContents::Serialize() const {
    std::size_t size = 0;
    for (const Section& s : __sections) {
        size += s.__name.size() + 3;
        for (const Section::Entry& e : s.__entries)
            if (e.line != nullptr) size += std::size_t(e.keyLength) + e.valueLength + 2;
    }
    Text out;
    out.reserve(size);
    // Sections and entries come out in stored order with LF line ends and no holes. A section with
    // no live entries still gets its header line.
    for (const Section& s : __sections) {
        out += '[';
        out += s.__name;
        out += "]\n";
        for (const Section::Entry& e : s.__entries) {
            if (e.line == nullptr) continue;
            // Key, '=' and value are contiguous in the entry's buffer, so one append copies the
            // whole line.
            out.append(e.line, std::size_t(e.keyLength) + 1 + e.valueLength);
            out += '\n';
        }
    }
    return out;
}

const RegistryContents::Section* RegistryContents::Find(const std::string& name) const {
    const auto it = __index.find(name);
    // The pointer points into __sections, so it lasts only until a section is added or removed.
    return it == __index.end() ? nullptr : &__sections[it->second];
}

RegistryContents::Section& RegistryContents::Get(const std::string& name, bool& added) {
    // emplace changes nothing when the name is present and returns the existing position.
    // Otherwise the new position is the current section count, and the section is appended there.
    const auto inserted = __index.emplace(name, __sections.size());
    added = inserted.second;
    if (added) {
        __sections.emplace_back();
        __sections.back().__name = name;
    }
    return __sections[inserted.first->second];
}

bool RegistryContents::AddSection(const std::string& name) {
    bool added = false;
    Get(name, added);
    return added;
}

bool RegistryContents::RemoveSection(const std::string& name) {
    const auto it = __index.find(name);
    if (it == __index.end()) return false;
    const std::size_t at = it->second;
    __index.erase(it);
    // Erasing shifts every later section down by one, so their index entries are rewritten. The
    // removed section's buffers stay in __buffers.
    __sections.erase(__sections.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < __sections.size(); ++i) __index[__sections[i].__name] = i;
    return true;
}

bool RegistryContents::RemoveAllSections() {
    if (__sections.empty()) return false;
    __sections.clear();
    __index.clear();
    __buffers.clear();  // nothing views them any more
    return true;
}

bool RegistryContents::Put(const std::string& section, std::string_view key, std::string_view value) {
    bool added = false;
    Section& s = Get(section, added);
    const std::size_t at = s.Position(key, HashKey(key));
    // Setting a key to the value it already has changes nothing. The result is then true only when
    // the section itself was just added.
    if (at != kNotFound && s.__entries[at].Value() == value) return added;
    Text line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key.data(), key.size());
    line += '=';
    line.append(value.data(), value.size());
    // Each set value gets its own buffer, so no view of another entry moves. A replaced value's
    // buffer stays until all sections are removed or the contents go.
    __release.bytes += line.size() + kBufferOverhead;
    __buffers.push_back(std::make_shared<const Text>(std::move(line)));
    const Section::Entry entry{__buffers.back()->data(), static_cast<std::uint32_t>(key.size()),
                               static_cast<std::uint32_t>(value.size())};
    // An existing key is replaced in place and keeps its position in file order; a missing key is
    // inserted at the end of the section.
    if (at != kNotFound)
        s.__entries[at] = entry;
    else
        s.Insert(entry, HashKey(key));
    return true;
}

bool RegistryContents::RemoveValue(const std::string& section, std::string_view key) {
    const auto it = __index.find(section);
    if (it == __index.end()) return false;
    Section& s = __sections[it->second];
    const std::size_t at = s.Position(key, HashKey(key));
    if (at == kNotFound) return false;
    // Only the entry becomes a hole. Its slot stays, and Position skips it by its null line.
    s.__entries[at].line = nullptr;
    --s.__count;
    return true;
}

}}}  // namespace Tizen::Io::Internal
