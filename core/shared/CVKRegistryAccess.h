#pragma once
// Access to the registry file of the signed-in state ("JXRegistry.ini") with
// the rules both programs follow, so that each reads what the other wrote:
// - values of the pairs CVKValueCipher::IsEncryptedRegistryKey names are
//   stored as Base64 AES text and decrypted on read;
// - a value, section or key holding a line break is refused (no entry can be
//   injected through a value);
// - a write changes the file only through its final Flush, so a failed step
//   writes nothing;
// - while a CVKRegistryBatch is open for the path on the calling thread, reads,
//   writes and Remove work on the batch instead, and the file changes once when
//   it closes.
// Paths are full device paths (the platform maps "/opt/..." to the device).
// pHead is written directly before each log line: the caller's tag, followed by a
// blank where its program writes one ("[VKApp][VKU] ", "[VKService][VKSU]"); the
// lines read "<head>RegistryGetValue()1", "<head>RegistryAddItem() Succeed!!" and so on.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>

#include <utility>
#include <vector>

// The file's name, written once here: FILE_NAME and DEVICE_PATH are made of it.
#define VK_REGISTRY_FILE_NAME L"JXRegistry.ini"

class CVKRegistryAccess {
public:
    typedef std::vector<std::pair<Tizen::Base::String, Tizen::Base::String>> Entries;

    // The registry file's name in the package's data folder, and its full device path
    // (CVKPackageSetting::PACKAGE_DATA_PATH followed by the name).
    static constexpr const wchar_t* FILE_NAME = VK_REGISTRY_FILE_NAME;
    static constexpr const wchar_t* DEVICE_PATH = L"/opt/apps/q7rm21vx9k/data/" VK_REGISTRY_FILE_NAME;

    // Whether a write adds missing keys and replaces present ones, or only adds (a present
    // key fails with E_KEY_ALREADY_EXIST).
    enum WriteMode { WRITE_ADD_OR_REPLACE, WRITE_ADD_ONLY };
    // The lines a write logs, each directly after pHead; a null line is not logged. The
    // steps are the same for every writer, the words are each program's own.
    struct WriteLines {
        // A section, key or value with a line break: refused.
        const char* pLineBreak;
        // The file (or the open batch) cannot be opened.
        const char* pOpenFailed;
        // Null: the failure is left to the AddValue that follows, which fails the same way.
        const char* pAddSectionFailed;
        // Before a present key is replaced, and its failure.
        const char* pReplacing;
        const char* pReplaceFailed;
        // Before a missing key is added (WRITE_ADD_OR_REPLACE only), and its failure.
        const char* pAdding;
        const char* pAddFailed;
        const char* pFlushFailed;
        const char* pSucceeded;
    };

    // The value, decrypted when the pair is stored encrypted; empty text when
    // the file, section or key is missing or the value does not decrypt.
    static Tizen::Base::String GetValue(const Tizen::Base::String& path, const Tizen::Base::String& section,
                                        const Tizen::Base::String& key, const char* pHead);
    // The value exactly as stored; E_SUCCESS or the platform's failure.
    static result GetStoredValue(const Tizen::Base::String& path, const Tizen::Base::String& section,
                                 const Tizen::Base::String& key, Tizen::Base::String& value);
    // Several values of one section exactly as stored, read at one opening: values[i] for
    // keys[i], empty text where a key is missing. E_SUCCESS, or the failure of opening the
    // file (E_FILE_NOT_FOUND when there is none, also after a batch's removal), with every
    // value empty.
    static result GetStoredValues(const Tizen::Base::String& path, const Tizen::Base::String& section,
                                  const std::vector<const wchar_t*>& keys, std::vector<Tizen::Base::String>& values);
    // A value as stored, as the programs mean it: decrypted when the pair is stored
    // encrypted (empty text when it is empty or does not decrypt), else unchanged.
    static Tizen::Base::String PlainValue(const Tizen::Base::String& section, const Tizen::Base::String& key,
                                          const Tizen::Base::String& stored, const char* pHead);
    // Sets key = value (replacing an existing key, adding a missing one),
    // creating file and section as needed, then flushes. The value is written
    // as given: callers encrypt first where the rules say so.
    static result SetValue(const Tizen::Base::String& path, const Tizen::Base::String& section,
                           const Tizen::Base::String& key, const Tizen::Base::String& value, const char* pHead);
    // The write of both programs: entries into section. A line break anywhere is refused
    // (E_INVALID_ARG); inside an open batch of path the batch changes (and the file when it
    // closes), else the file is flushed here once, so all of the entries or none reach it.
    static result Write(const Tizen::Base::String& path, const Tizen::Base::String& section, const Entries& entries,
                        WriteMode mode, const char* pHead, const WriteLines& lines);
    // Several keys of one section in one write (WRITE_ADD_OR_REPLACE): all of them or none
    // reach the file. Its lines are the service's ("<head>RegistryAddItem() Succeed!!").
    static result SetValues(const Tizen::Base::String& path, const Tizen::Base::String& section, const Entries& entries,
                            const char* pHead);
    // The same with plain values, each stored the way the programs store it: encrypted where
    // CVKValueCipher::IsEncryptedRegistryKey says so. A value that cannot be encrypted writes
    // nothing.
    static result SetPlainValues(const Tizen::Base::String& path, const Tizen::Base::String& section,
                                 const Entries& plainEntries, const char* pHead);
    // Removes one key and flushes; E_SUCCESS also when it was not there.
    static result RemoveValue(const Tizen::Base::String& path, const Tizen::Base::String& section,
                              const Tizen::Base::String& key, const char* pHead);
    // Deletes the whole file. Its lines are "<tag> reg.Construct==error" and
    // "<tag> reg.Remove==error" (a blank after the tag in both programs).
    static result Remove(const Tizen::Base::String& path, const char* pTag);

    static bool HasLineBreak(const Tizen::Base::String& text);

    CVKRegistryAccess() = delete;
};

#undef VK_REGISTRY_FILE_NAME
