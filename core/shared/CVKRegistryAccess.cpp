/*
 * Static helpers over Tizen::Io::Registry. Every read and write asks CVKRegistryBatch::OpenToRead
 * or OpenToWrite for the registry to use: an open batch's contents, or the local own constructed
 * on the file. SetValue, SetValues and SetPlainValues all end in Write. SetPlainValues encrypts
 * through CVKValueCipher first, and GetValue decrypts through PlainValue. Write and RemoveValue
 * flush only outside a batch. Remove passes the deletion to an open batch, or else deletes the
 * file itself.
 */
#include "CVKRegistryAccess.h"

#include "CVKRegistryBatch.h"
#include "CVKValueCipher.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/Registry.h>

using Tizen::Base::String;
using Tizen::Io::Registry;

// Only \n and \r count as line breaks; other control characters pass the check.
bool CVKRegistryAccess::HasLineBreak(const String& text) { return text.Contains(L"\n") || text.Contains(L"\r"); }

result CVKRegistryAccess::GetStoredValue(const String& path, const String& section, const String& key, String& value) {
    // own must stay alive while pReg is used, because OpenToRead may point pReg at it; it lives
    // until the function returns.
    Registry own;
    const Registry* pReg = nullptr;
    result r = CVKRegistryBatch::OpenToRead(path, own, pReg);
    if (IsFailed(r)) {
        return r;
    }
    return pReg->GetValue(section, key, value);
}

result CVKRegistryAccess::GetStoredValues(const String& path, const String& section,
                                          const std::vector<const wchar_t*>& keys, std::vector<String>& values) {
    // values is sized before the file is opened, so even on an open failure each key has an empty
    // slot. For example, three keys give three empty strings.
    values.assign(keys.size(), String());
    Registry own;
    const Registry* pReg = nullptr;
    const result r = CVKRegistryBatch::OpenToRead(path, own, pReg);
    if (IsFailed(r)) {
        return r;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        // A missing key blanks only its own slot, and the call still succeeds.
        if (IsFailed(pReg->GetValue(section, String(keys[i]), values[i]))) {
            values[i] = String();
        }
    }
    return E_SUCCESS;
}

String CVKRegistryAccess::PlainValue(const String& section, const String& key, const String& stored,
                                     const char* pHead) {
    // A pair that is not stored encrypted is returned unchanged, including when it is empty.
    if (!CVKValueCipher::IsEncryptedRegistryKey(section, key)) {
        return stored;
    }
    String plain;
    // An empty stored value skips Decrypt, so a blank encrypted value reads as empty, the same as
    // one that fails to decrypt.
    if (stored.IsEmpty() || IsFailed(CVKValueCipher::Decrypt(stored, plain, pHead))) {
        return String();
    }
    return plain;
}

String CVKRegistryAccess::GetValue(const String& path, const String& section, const String& key, const char* pHead) {
    Registry own;
    const Registry* pReg = nullptr;
    if (IsFailed(CVKRegistryBatch::OpenToRead(path, own, pReg))) {
        // The suffixes 1 and 2 tell an open failure from a missing section or key. Both return
        // empty text, which callers cannot tell from a stored empty value.
        AppLog("%sRegistryGetValue()1", pHead);
        return String();
    }
    String value;
    if (IsFailed(pReg->GetValue(section, key, value))) {
        AppLog("%sRegistryGetValue()2", pHead);
        return String();
    }
    return PlainValue(section, key, value, pHead);
}

result CVKRegistryAccess::SetValue(const String& path, const String& section, const String& key, const String& value,
                                   const char* pHead) {
    Entries entries;
    // A single entry goes through SetValues, so it gets the same line-break check, batch handling
    // and flush as a group.
    entries.push_back(std::make_pair(key, value));
    return SetValues(path, section, entries, pHead);
}

namespace {

// The lines of SetValues.
const CVKRegistryAccess::WriteLines SET_VALUES_LINES = {
    "RegistryAddItem() line break refused",  // line break
    "RegistryAddItem() Construct Failed!",   // open failed
    "RegistryAddItem() AddSection Failed!",  // add section failed
    nullptr,                                 // replacing
    "RegistryAddItem() SetValue Failed!",    // replace failed
    nullptr,                                 // adding
    "RegistryAddItem() AddValue Failed!",    // add failed
    "RegistryAddItem() Flush Failed!",       // flush failed
    "RegistryAddItem() Succeed!!",           // succeeded
};

// LogInfo and LogFailure differ only in log level. A null line is skipped, so a WriteLines table
// can leave a step silent.
void LogInfo(const char* pHead, const char* pLine) {
    if (pLine != nullptr) {
        AppLog("%s%s", pHead, pLine);
    }
}

void LogFailure(const char* pHead, const char* pLine) {
    if (pLine != nullptr) {
        AppLogException("%s%s", pHead, pLine);
    }
}

}  // namespace

result CVKRegistryAccess::Write(const String& path, const String& section, const Entries& entries, WriteMode mode,
                                const char* pHead, const WriteLines& lines) {
    // A line break would let a value add entries of its own: refused.
    bool lineBreak = HasLineBreak(section);
    // Every entry is checked before anything is opened. For example, ("a","x") with ("b","y\nc=z")
    // returns E_INVALID_ARG, and "a" is not written either.
    for (const auto& entry : entries) {
        lineBreak = lineBreak || HasLineBreak(entry.first) || HasLineBreak(entry.second);
    }
    if (lineBreak) {
        LogFailure(pHead, lines.pLineBreak);
        return E_INVALID_ARG;
    }
    Registry own;
    Registry* pReg = nullptr;
    bool inBatch = false;
    result r = CVKRegistryBatch::OpenToWrite(path, own, pReg, inBatch);
    if (IsFailed(r)) {
        LogFailure(pHead, lines.pOpenFailed);
        return r;
    }
    r = pReg->AddSection(section);
    // E_SECTION_ALREADY_EXIST is the usual result on a second write, so it does not stop the
    // write. Other failures stop here only when the table has a line for them.
    if (IsFailed(r) && r != E_SECTION_ALREADY_EXIST && lines.pAddSectionFailed != nullptr) {
        LogFailure(pHead, lines.pAddSectionFailed);
        return r;
    }
    for (const auto& entry : entries) {
        String existing;
        // In WRITE_ADD_OR_REPLACE, presence is checked with GetValue: a present key is updated
        // with SetValue and a missing one added with AddValue. WRITE_ADD_ONLY skips the check, so
        // the platform's AddValue decides what happens with a present key.
        if (mode == WRITE_ADD_OR_REPLACE && !IsFailed(pReg->GetValue(section, entry.first, existing))) {
            LogInfo(pHead, lines.pReplacing);
            r = pReg->SetValue(section, entry.first, entry.second);
            if (IsFailed(r)) {
                LogFailure(pHead, lines.pReplaceFailed);
                // Outside a batch, an early return discards own unflushed, so earlier entries of
                // this call never reach the file.
                return r;
            }
        } else {
            if (mode == WRITE_ADD_OR_REPLACE) {
                LogInfo(pHead, lines.pAdding);
            }
            r = pReg->AddValue(section, entry.first, entry.second);
            if (IsFailed(r)) {
                LogFailure(pHead, lines.pAddFailed);
                return r;
            }
        }
    }
    // Inside a batch nothing is flushed here; the batch's Close writes the file.
    r = inBatch ? E_SUCCESS : pReg->Flush();
    if (IsFailed(r)) {
        LogFailure(pHead, lines.pFlushFailed);
        return r;
    }
    LogInfo(pHead, lines.pSucceeded);
    return E_SUCCESS;
}

result CVKRegistryAccess::SetValues(const String& path, const String& section, const Entries& entries,
                                    const char* pHead) {
    return Write(path, section, entries, WRITE_ADD_OR_REPLACE, pHead, SET_VALUES_LINES);
}

result CVKRegistryAccess::SetPlainValues(const String& path, const String& section, const Entries& plainEntries,
                                         const char* pHead) {
    // The stored values are built in a new list, so plainEntries is not modified. The first
    // encryption failure returns before anything is opened.
    Entries stored;
    for (const auto& entry : plainEntries) {
        String value = entry.second;
        if (CVKValueCipher::IsEncryptedRegistryKey(section, entry.first)) {
            const result r = CVKValueCipher::Encrypt(entry.second, value, pHead);
            if (IsFailed(r)) {
                return r;
            }
        }
        stored.push_back(std::make_pair(entry.first, value));
    }
    return SetValues(path, section, stored, pHead);
}

result CVKRegistryAccess::RemoveValue(const String& path, const String& section, const String& key, const char* pHead) {
    Registry own;
    Registry* pReg = nullptr;
    bool inBatch = false;
    result r = CVKRegistryBatch::OpenToWrite(path, own, pReg, inBatch);
    if (IsFailed(r)) {
        AppLogException("%sRegistryRemoveValue() Construct Failed!", pHead);
        return r;
    }
    String existing;
    // The key is looked up first, so a missing key returns E_SUCCESS without a RemoveValue or a
    // flush.
    if (IsFailed(pReg->GetValue(section, key, existing))) {
        return E_SUCCESS;
    }
    r = pReg->RemoveValue(section, key);
    if (IsFailed(r)) {
        AppLogException("%sRegistryRemoveValue() RemoveValue Failed!", pHead);
        return r;
    }
    // Inside a batch, the removal stays in the batch's contents until Close flushes them.
    if (inBatch) {
        return E_SUCCESS;
    }
    r = pReg->Flush();
    if (IsFailed(r)) {
        AppLogException("%sRegistryRemoveValue() Flush Failed!", pHead);
    }
    // The result of Flush is returned whether it failed or not.
    return r;
}

result CVKRegistryAccess::Remove(const String& path, const char* pTag) {
    // Inside a batch, RemoveFile only marks the file for removal. The file itself is removed or
    // replaced when the batch closes.
    if (CVKRegistryBatch* pBatch = CVKRegistryBatch::Find(path)) {
        pBatch->RemoveFile();
        return E_SUCCESS;
    }
    {
        // This Registry is constructed and destroyed in its own scope, before Registry::Remove
        // runs. A failure to construct it is only logged, and the removal is still attempted.
        Registry reg;
        if (IsFailed(reg.Construct(path, "a+"))) {
            AppLogException("%s reg.Construct==error", pTag);
        }
    }
    // Whatever result Registry::Remove gives is returned, and a failure is logged with the tag.
    result r = Registry::Remove(path);
    if (IsFailed(r)) {
        AppLogException("%s reg.Remove==error", pTag);
    }
    return r;
}
