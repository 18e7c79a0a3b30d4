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
// later flush wins. A flush whose changes leave the file's contents as they are
// (a value set to the value the file holds, a section added that is there, nothing
// changed at all) writes nothing: the file stays as it is, with its time stamps.
// After a flush the object holds the merged contents. Construct
// loads under a shared lock, so a reader in another process never sees half a
// file. Temporary copies left by a writer that died are removed at the next write
// (and by Remove).
//
// The process keeps what it last read or wrote of a few files (Internal::RegistryCache):
// a Construct on a file nobody has replaced or changed since reads nothing, and objects
// share those contents until a change of their own. A file is read again when another
// process has replaced it (writers rename a new file onto it) or changed it in place.
//
// Text that would corrupt the format is refused with E_INVALID_ARG and nothing
// changes: CR, LF or NUL in a section, key or value, "=" in a key, a key starting
// with "[", "]" in a section name, an empty section or key, text that is not
// valid UTF-8. Reading keeps exactly what writing allows: any other line of the
// file is skipped (and logged with its line number, never its text).
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tizen { namespace Io {

namespace Internal {
class RegistryContents;
}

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
    // One change made through this object, kept until a flush has written it.
    struct Change {
        enum Kind { ADD_SECTION, REMOVE_SECTION, REMOVE_ALL_SECTIONS, PUT_VALUE, REMOVE_VALUE } kind;
        std::string section, key, value;
    };
    result CheckWritable() const;
    // What this object holds: the file's contents as loaded, with its own changes.
    const Internal::RegistryContents& Contents() const;
    // Applies change to this object's contents and keeps it for the next flush.
    void Record(Change change);
    result FindValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                     std::string_view& value) const;
    result PutValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    const std::string& value, bool replace);
    // Whether change would make a difference to contents.
    static bool Changes(const Change& change, const Internal::RegistryContents& contents);
    // Applies change to contents (as a flush replays it on the file's current contents).
    static void Apply(const Change& change, Internal::RegistryContents& contents);

    std::string __path;  // mapped path; empty before Construct
    bool __writable = false;
    // The file's contents as this object loaded (or last flushed) them, shared with the
    // process's cache; never changed.
    std::shared_ptr<const Internal::RegistryContents> __pLoaded;
    // This object's own copy, made at the first change that makes a difference; null before.
    std::shared_ptr<Internal::RegistryContents> __pChanged;
    std::vector<Change> __changes;  // not flushed yet, in order
};

}}  // namespace Tizen::Io
