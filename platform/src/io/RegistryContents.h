#pragma once
// The sections of a registry file in file order, each with its key=value entries in file
// order, as Registry reads, changes and writes them.
//
// Made for files of millions of short entries: an entry is a view of its "key=value" text
// in a buffer the contents hold (the file's text as read, or one buffer per value set
// later), so reading a file allocates nothing per line, and copying contents copies the
// views, not the text. Each section finds a key through an open-addressing table of
// entry positions. A removed entry leaves a hole in its place (skipped everywhere), so a
// removal takes constant time and positions never move.
//
// The rules of the text are Registry's (see Registry.h); the contents hold only text that
// follows them.
#include "HugePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tizen { namespace Io { namespace Internal {

class RegistryContents {
public:
    // A file's text (large ones in huge pages).
    using Text = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

    class Section {
    public:
        const std::string& Name() const { return __name; }
        // Whether the section has key; value receives its value (a view valid as long as
        // the contents live).
        bool Find(std::string_view key, std::string_view& value) const;
        bool Has(std::string_view key) const {
            std::string_view ignored;
            return Find(key, ignored);
        }
        // Calls f(key, value) for every entry in order.
        template <typename F>
        void ForEach(F f) const {
            for (const Entry& e : __entries)
                if (e.line != nullptr) f(e.Key(), e.Value());
        }
        std::size_t Count() const { return __count; }

    private:
        friend class RegistryContents;
        // "key=value" at line: the key is its first keyLength bytes, the value the
        // valueLength bytes after the "=".
        struct Entry {
            const char* line;  // null: removed
            std::uint32_t keyLength;
            std::uint32_t valueLength;
            std::string_view Key() const { return std::string_view(line, keyLength); }
            std::string_view Value() const { return std::string_view(line + keyLength + 1, valueLength); }
        };
        // The position of key's entry, or npos.
        std::size_t Position(std::string_view key, std::uint64_t hash) const;
        // Adds the entry (whose key has hash) at the end; false (and nothing added) when its
        // key is there already.
        bool Insert(const Entry& entry, std::uint64_t hash);
        // Room for count entries in all without growing.
        void Reserve(std::size_t count);
        // Asks the processor for the slot where a key of hash is looked for first.
        void Prefetch(std::uint64_t hash) const;
        void Grow(std::size_t count);

        std::string __name;
        std::vector<Entry, HugePageAllocator<Entry>> __entries;  // in file order, holes included
        // Open addressing, linear probing: 0 is free, else (hash's upper 32 bits << 32) |
        // (position + 1). The slot of a removed entry stays (a hole matches no key).
        std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> __slots;
        std::size_t __usedSlots = 0;
        std::size_t __count = 0;  // entries that are not holes
    };

    RegistryContents() = default;
    RegistryContents(const RegistryContents&) = default;
    RegistryContents& operator=(const RegistryContents&) = default;

    // Whether text is what the writer writes: no CR, LF or NUL, valid UTF-8.
    static bool IsValidText(std::string_view text);

    // The longest key or value the contents hold.
    static constexpr std::size_t kMaxLength = UINT32_MAX;

    // The contents of a file's text. Lines the writer could not have written are skipped
    // and logged (with path and line number, never their text).
    static std::shared_ptr<RegistryContents> Parse(std::shared_ptr<const Text> text, const std::string& path);
    // The text of the file: "[section]" lines, each followed by its "key=value" lines.
    Text Serialize() const;

    const std::vector<Section>& Sections() const { return __sections; }
    const Section* Find(const std::string& name) const;
    // How many buffers of text the views point into (grows with every value set).
    std::size_t BufferCount() const { return __buffers.size(); }

    // The changes, each true when it changed the contents.
    bool AddSection(const std::string& name);
    bool RemoveSection(const std::string& name);
    bool RemoveAllSections();
    // Sets section/key to value, adding the key at the end of the section and the section
    // at the end of the file where missing.
    bool Put(const std::string& section, std::string_view key, std::string_view value);
    bool RemoveValue(const std::string& section, std::string_view key);

private:
    // The section named name, added at the end when missing (added tells).
    Section& Get(const std::string& name, bool& added);

    // Gives the memory of large contents back to the system once they are gone (declared
    // first, so it acts after every other member is destroyed): the C library would keep the
    // freed blocks of many values set one by one, and so this process's resident memory.
    struct MemoryRelease {
        std::size_t bytes = 0;  // about what the buffers took
        ~MemoryRelease();
    };
    MemoryRelease __release;
    std::vector<std::shared_ptr<const Text>> __buffers;  // the text the entries view
    std::vector<Section> __sections;
    std::unordered_map<std::string, std::size_t> __index;  // section name -> position
};

}}}  // namespace Tizen::Io::Internal
