#pragma once
// An INI-style file of named sections holding key/value text.
//
// Format: "[section]" lines and "key=value" lines, split at the first "=";
// values are kept verbatim (never trimmed), names are case-sensitive, text is
// UTF-8. Lines outside a section, lines without "=" and lines that are not
// valid UTF-8 are skipped, so a damaged file reads as (partly) empty.
//
// Changes stay in memory until Flush(), the only write. Flush replaces the file
// atomically (temporary file, fsync, rename; mode 0600) under an exclusive lock
// on the side file "<path>.lock"; Construct loads under a shared lock on it, so
// a reader in another process never sees half a file.
//
// Text that would corrupt the format is refused with E_INVALID_ARG and nothing
// changes: CR or LF in a section, key or value, "=" in a key, a key starting
// with "[", "]" in a section name, an empty section or key.
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

#include <string>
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
    // E_FILE_NOT_FOUND for a missing file in "r"/"r+", E_ILLEGAL_ACCESS for a refused path,
    // E_INVALID_ARG for an unknown mode, E_INVALID_STATE when already constructed.
    result Construct(const Tizen::Base::String& regPath, const Tizen::Base::String& openMode);
    result Construct(const Tizen::Base::String& regPath, const wchar_t* pOpenMode);
    result Construct(const Tizen::Base::String& regPath, const char* pOpenMode);
    // true: as "a+"; false: as "r+".
    result Construct(const Tizen::Base::String& regPath, bool createIfNotExist);

    // Writes the registry to its file. E_ILLEGAL_ACCESS when opened read only.
    result Flush();

    result AddSection(const Tizen::Base::String& sectionName);      // E_SECTION_ALREADY_EXIST
    result RemoveSection(const Tizen::Base::String& sectionName);   // E_SECTION_NOT_FOUND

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
    result GetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    int& retVal) const;
    result GetValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    double& retVal) const;

    result RemoveValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName);

    // New lists of new Strings (the list deletes them), in file order; null + last result on failure.
    Tizen::Base::Collection::IList* GetAllSectionNamesN() const;
    Tizen::Base::Collection::IList* GetAllEntryNamesN(const Tizen::Base::String& sectionName) const;

    // Deletes the registry file (under the lock). E_FILE_NOT_FOUND when missing.
    static result Remove(const Tizen::Base::String& regPath);

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    result CheckWritable() const;
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;
    result FindValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                     const std::string*& value) const;
    result PutValue(const Tizen::Base::String& sectionName, const Tizen::Base::String& entryName,
                    const std::string& value, bool replace);
    void Parse(const std::string& text);
    std::string Serialize() const;

    std::string __path;   // mapped path; empty before Construct
    bool __writable = false;
    std::vector<Section> __sections;
};

}}  // namespace Tizen::Io
