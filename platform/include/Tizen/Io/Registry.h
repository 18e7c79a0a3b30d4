#pragma once
// An INI-style file of named sections holding key/value text.
//
// Format: "[section]" lines and "key=value" lines, split at the first "=";
// values are kept verbatim (never trimmed), names are case-sensitive, text is
// UTF-8. Lines outside a section, lines without "=" and lines that are not
// valid UTF-8 are skipped, so a damaged file reads as (partly) empty.
//
// Changes stay in memory until Flush(), the only write. Several processes write
// one file (the UI program and the service), so Flush merges: under an exclusive
// lock on the side file "<path>.lock" it reloads the file, applies this object's
// own changes (sections added and removed, values added, set and removed, all
// sections removed) in the order they were made, and replaces the file atomically (Sim::AtomicFile: a
// temporary copy "<path>.tmpXXXXXX", fsync, rename; mode 0600). Writers of
// different keys never lose each other's work; of two writers of one key, the
// later flush wins. After a flush the object holds the merged contents. Construct
// loads under a shared lock, so a reader in another process never sees half a
// file. Temporary copies left by a writer that died are removed at the next write
// (and by Remove).
//
// Text that would corrupt the format is refused with E_INVALID_ARG and nothing
// changes: CR, LF or NUL in a section, key or value, "=" in a key, a key starting
// with "[", "]" in a section name, an empty section or key, text that is not
// valid UTF-8. Reading keeps exactly what writing allows: any other line of the
// file is skipped (and logged with its line number, never its text).
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tizen { namespace Io {

class Registry : public Tizen::Base::Object {
public:
    Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry() override;

    // openMode: "r" (must exist; read only), "r+" (must exist), "w"/"w+" (starts empty,
    // creates the file), "a"/"a+" (creates the file when missing).
    // "a"/"a+" create the (empty) file at once, before anything is written, as the platform
    // does: both programs remove the registry through Construct("a+") and Remove, which
    // succeeds only on an existing file (a failed removal ends the service's sign-out
    // early). A process killed before its first flush so leaves an empty file, which reads
    // as a registry without sections in every mode; no reader treats it as a sign-in.
    // E_FILE_NOT_FOUND for a missing file in "r"/"r+", E_ILLEGAL_ACCESS for a refused path,
    // E_INVALID_ARG for an unknown mode, E_INVALID_STATE when already constructed.
    result Construct(const Tizen::Base::String& regPath, const Tizen::Base::String& openMode);
    result Construct(const Tizen::Base::String& regPath, const wchar_t* pOpenMode);
    result Construct(const Tizen::Base::String& regPath, const char* pOpenMode);
    // true: as "a+"; false: as "r+".
    result Construct(const Tizen::Base::String& regPath, bool createIfNotExist);

    // Writes the registry to its file. E_ILLEGAL_ACCESS when opened read only.
    result Flush();

    result AddSection(const Tizen::Base::String& sectionName);     // E_SECTION_ALREADY_EXIST
    result RemoveSection(const Tizen::Base::String& sectionName);  // E_SECTION_NOT_FOUND
    // Removes every section. A flush replays it like every change, so it also drops what
    // other writers flushed since this object loaded the file: the flush after it
    // replaces the file's whole contents with what this object holds.
    result RemoveAllSections();

    // E_SECTION_NOT_FOUND, E_KEY_ALREADY_EXIST (the stored value stays).
    result AddValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    const Tizen::Base::String& value);
    result AddValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName, int value);
    result AddValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName, double value);

    // Replaces an existing value. E_SECTION_NOT_FOUND, E_KEY_NOT_FOUND.
    result SetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    const Tizen::Base::String& value);
    result SetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName, int value);
    result SetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName, double value);

    // E_SECTION_NOT_FOUND, E_KEY_NOT_FOUND; E_PARSING_FAILED when the text is not a number
    // (the output is untouched on every failure).
    result GetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    Tizen::Base::String& retVal) const;
    result GetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName, int& retVal) const;
    result GetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName, double& retVal) const;

    result RemoveValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName);

    // New lists of new Strings (the list deletes them), in file order; null + last result on failure.
    Tizen::Base::Collection::IList* GetAllSectionNamesN() const;
    Tizen::Base::Collection::IList* GetAllEntryNamesN(const Tizen::Base::String& sectionName) const;

    // Deletes the registry file, its temporary copies and its lock file (under the
    // lock). E_FILE_NOT_FOUND when the file is missing (copies are still removed).
    static result Remove(const Tizen::Base::String& regPath);

private:
    // A section's entries in file order, with an index by key: reading, looking up and
    // setting a value take constant time, so a file of n keys loads in time linear in n.
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::unordered_map<std::string, std::size_t> index;  // key -> position in entries

        const std::string* Find(const std::string& key) const;
        // Adds key at the end, or replaces its value.
        void Put(const std::string& key, const std::string& value);
        // False when key is not there. Linear in the entries after it.
        bool Remove(const std::string& key);
    };
    // The sections in file order, with an index by name.
    struct Sections {
        std::vector<Section> list;
        std::unordered_map<std::string, std::size_t> index;  // name -> position in list

        Section* Find(const std::string& name);
        const Section* Find(const std::string& name) const;
        // The section named name, added at the end when missing.
        Section& Get(const std::string& name);
        void Remove(const std::string& name);  // linear in the sections after it
        void Clear();
    };
    // One change made through this object, kept until a flush has written it.
    struct Change {
        enum Kind { ADD_SECTION, REMOVE_SECTION, REMOVE_ALL_SECTIONS, PUT_VALUE, REMOVE_VALUE } kind;
        std::string section, key, value;
    };
    result CheckWritable() const;
    // Applies change to this object's contents and keeps it for the next flush.
    void Record(Change change);
    const Section* FindSection(const std::string& name) const;
    result FindValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                     const std::string*& value) const;
    result PutValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    const std::string& value, bool replace);
    // Applies change to sections (as a flush replays it on the file's current contents).
    static void Apply(const Change& change, Sections& sections);
    // The sections of a file's text; lines the writer could not have written are skipped.
    static Sections Parse(const std::string& text, const std::string& path);
    static std::string Serialize(const Sections& sections);

    std::string __path;  // mapped path; empty before Construct
    bool __writable = false;
    Sections __sections;
    std::vector<Change> __changes;  // not flushed yet, in order
};

}}  // namespace Tizen::Io
