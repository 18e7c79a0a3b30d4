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

class CVKRegistryAccess {
public:
    typedef std::vector<std::pair<Tizen::Base::String, Tizen::Base::String>> Entries;

    // The value, decrypted when the pair is stored encrypted; empty text when
    // the file, section or key is missing or the value does not decrypt.
    static Tizen::Base::String GetValue(const Tizen::Base::String& path, const Tizen::Base::String& section,
                                        const Tizen::Base::String& key, const char* pHead);
    // The value exactly as stored; E_SUCCESS or the platform's failure.
    static result GetStoredValue(const Tizen::Base::String& path, const Tizen::Base::String& section,
                                 const Tizen::Base::String& key, Tizen::Base::String& value);
    // Sets key = value (replacing an existing key, adding a missing one),
    // creating file and section as needed, then flushes. The value is written
    // as given: callers encrypt first where the rules say so.
    static result SetValue(const Tizen::Base::String& path, const Tizen::Base::String& section,
                           const Tizen::Base::String& key, const Tizen::Base::String& value, const char* pHead);
    // Several keys of one section in one write: all of them or none reach the file.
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
