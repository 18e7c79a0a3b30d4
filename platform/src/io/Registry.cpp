#include <Tizen/Io/Registry.h>

#include <Sim/AtomicFile.h>
#include <Sim/Faults.h>
#include <Sim/LockWithin.h>
#include <Sim/PlainFile.h>
#include <Sim/Utf8.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include "IoPath.h"
#include "RegistryCache.h"
#include "RegistryContents.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>


#include <cerrno>
#include <charconv>
#include <cstring>
#include <algorithm>
#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace Tizen { namespace Io {

namespace {

// Holds a flock on "<path>.lock" for as long as it lives. Without a usable lock file
// (a read-only folder, or a link or anything but a regular file planted at its name, which
// is never followed: Sim::PlainFile) it holds nothing: the rename in Flush still keeps
// readers whole. A lock another process holds is waited for Sim::kLockWaitMs at most, and only
// tried again while it is still found held after that (Sim::LockWithin); then TimedOut() is true
// and nothing is held: a reader goes on without it (the rename keeps what it reads whole), a
// writer fails and changes nothing. Remove unlinks the lock file while holding it, so a lock
// taken on a file that is no longer at the path is let go and taken again on the path's current
// file.
class FileLock {
public:
    FileLock(const std::string& registryPath, bool exclusive) {
        const std::string lockPath = registryPath + ".lock";
        for (int attempt = 0; attempt < 100; ++attempt) {
            __fd = Sim::PlainFile::Open(lockPath, O_RDWR | O_CREAT, 0600);
            if (__fd < 0) __fd = Sim::PlainFile::Open(lockPath, O_RDONLY);
            if (__fd < 0) return;
            const bool locked = Sim::LockWithin(__fd, exclusive ? LOCK_EX : LOCK_SH, Sim::kLockWaitMs);
            if (!locked && errno == EWOULDBLOCK) {
                AppLogException("Registry: the lock '%s' is held by another process; given up", lockPath.c_str());
                __timedOut = true;
            }
            struct stat held {
            }, current{};
            if (locked && ::fstat(__fd, &held) == 0 && ::lstat(lockPath.c_str(), &current) == 0 &&
                held.st_dev == current.st_dev && held.st_ino == current.st_ino)
                return;
            ::close(__fd);
            __fd = -1;
            if (!locked) return;
        }
    }
    ~FileLock() {
        if (__fd >= 0) ::close(__fd);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Another process held the lock past the wait.
    bool TimedOut() const { return __timedOut; }

private:
    int __fd = -1;
    bool __timedOut = false;
};

// The rules of what the writer writes, and so of what the reader keeps.
bool IsValidText(const std::string& s) { return Internal::RegistryContents::IsValidText(s); }

bool IsValidSectionName(const std::string& s) {
    return !s.empty() && s.find(']') == std::string::npos && IsValidText(s);
}

bool IsValidKey(const std::string& s) {
    return !s.empty() && s[0] != '[' && s.find('=') == std::string::npos && IsValidText(s);
}

bool IsValidValue(const std::string& s) { return IsValidText(s); }

// Replaces path with data through the platform's one atomic writer (0600).
result WriteFileAtomically(const std::string& path, const char* pData, std::size_t length) {
    Sim::AtomicFile file(path, 0600);
    result r = file.Open();
    if (r == E_SUCCESS) r = file.Append(pData, length);
    if (r == E_SUCCESS) r = file.Commit();
    if (r != E_SUCCESS) AppLogException("Registry: %s", file.Error().c_str());
    return r;
}

std::string FormatDouble(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// A flush that leaves more buffers than this in the contents it keeps keeps the contents of
// the text it wrote instead (one buffer), so a long-lived writer's contents do not grow.
constexpr std::size_t kMaxBuffers = 64;

std::shared_ptr<const Internal::RegistryContents> EmptyContents() {
    return std::make_shared<const Internal::RegistryContents>();
}

}  // namespace

Registry::Registry() = default;
Registry::~Registry() = default;

result Registry::Construct(const String& regPath, const wchar_t* pOpenMode) {
    if (!pOpenMode) return E_INVALID_ARG;
    return Construct(regPath, String(pOpenMode));
}

result Registry::Construct(const String& regPath, const char* pOpenMode) {
    if (!pOpenMode) return E_INVALID_ARG;
    return Construct(regPath, String(pOpenMode));
}

result Registry::Construct(const String& regPath, bool createIfNotExist) {
    return Construct(regPath, String(createIfNotExist ? L"a+" : L"r+"));
}

result Registry::Construct(const String& regPath, const String& openMode) {
    if (!__path.empty()) return E_INVALID_STATE;
    if (result r = Sim::TakeInjectedFailure("Registry::Construct")) return r;
    std::string mode;
    for (char c : openMode.ToUtf8())
        if (c != 'b') mode += c;
    const bool readOnly = mode == "r";
    const bool mustExist = mode == "r" || mode == "r+";
    const bool truncate = mode == "w" || mode == "w+";
    const bool append = mode == "a" || mode == "a+";
    if (!mustExist && !truncate && !append) return E_INVALID_ARG;

    std::string path;
    if (result r = Internal::MapIoPath(regPath, path)) return r;
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return E_INVALID_ARG;
    if (!exists && mustExist) return E_FILE_NOT_FOUND;

    std::shared_ptr<const Internal::RegistryContents> loaded;
    if (truncate) {
        FileLock lock(path, true);
        if (lock.TimedOut()) return E_IO;
        // Under the exclusive lock, which every writer holds: the copies of earlier versions'
        // names left by writers that died go as well.
        Sim::AtomicFile::RemoveStaleCopies(path, true);
        if (result r = WriteFileAtomically(path, "", 0)) return r;
    } else if (!exists) {
        FileLock lock(path, true);
        if (lock.TimedOut()) return E_IO;
        // Create without touching a file that another process may have written meanwhile, and
        // never at the target of a link planted at the name.
        const int fd = Sim::PlainFile::Open(path, O_WRONLY | O_CREAT, 0600);
        if (fd < 0) return Internal::ResultFromErrno(errno);
        ::close(fd);
        // A file removed since reads as empty; one that cannot be read is a failure.
        const result r = Internal::RegistryCache::Load(path, loaded);
        if (r != E_SUCCESS && r != E_FILE_NOT_FOUND) return r;
    } else {
        FileLock lock(path, false);
        const result r = Internal::RegistryCache::Load(path, loaded);
        // A file removed since the check reads as empty unless it had to exist.
        if (r != E_SUCCESS && (r != E_FILE_NOT_FOUND || mustExist)) return r;
    }
    __pLoaded = loaded ? std::move(loaded) : EmptyContents();
    __pChanged.reset();
    __changes.clear();
    __path = path;
    __writable = !readOnly;
    return E_SUCCESS;
}

bool Registry::Changes(const Change& change, const Internal::RegistryContents& contents) {
    const Internal::RegistryContents::Section* section = contents.Find(change.section);
    switch (change.kind) {
        case Change::ADD_SECTION: return section == nullptr;
        case Change::REMOVE_SECTION: return section != nullptr;
        case Change::REMOVE_ALL_SECTIONS: return !contents.Sections().empty();
        case Change::PUT_VALUE: {
            std::string_view value;
            return section == nullptr || !section->Find(change.key, value) || value != change.value;
        }
        case Change::REMOVE_VALUE: return section != nullptr && section->Has(change.key);
    }
    return false;
}

void Registry::Apply(const Change& change, Internal::RegistryContents& contents) {
    switch (change.kind) {
        case Change::ADD_SECTION: contents.AddSection(change.section); return;
        case Change::REMOVE_SECTION: contents.RemoveSection(change.section); return;
        case Change::REMOVE_ALL_SECTIONS: contents.RemoveAllSections(); return;
        case Change::PUT_VALUE:
            // The key's last writer wins, also over a section another writer removed meanwhile.
            contents.Put(change.section, change.key, change.value);
            return;
        case Change::REMOVE_VALUE: contents.RemoveValue(change.section, change.key); return;
    }
}

result Registry::Flush() {
    if (__path.empty()) return E_INVALID_STATE;
    if (!__writable) return E_ILLEGAL_ACCESS;
    if (result r = Sim::TakeInjectedFailure("Registry::Flush")) return r;
    FileLock lock(__path, true);
    if (lock.TimedOut()) return E_IO;  // this object keeps its changes; the file is as it was
    Sim::AtomicFile::RemoveStaleCopies(__path, true);  // under the exclusive lock, as above
    // What other writers flushed since this object loaded the file stays: this object's
    // own changes are applied to the file as it is now.
    std::shared_ptr<const Internal::RegistryContents> current;
    const result read = Internal::RegistryCache::Load(__path, current);
    if (read != E_SUCCESS && read != E_FILE_NOT_FOUND) return read;
    if (!current) current = EmptyContents();
    std::shared_ptr<Internal::RegistryContents> merged;
    if (current == __pLoaded) {
        // Nobody has changed the file since this object loaded it: its own contents are
        // the changes applied to the file (null when none made a difference).
        merged = __pChanged;
    } else {
        for (const Change& change : __changes) {
            if (!Changes(change, merged ? *merged : *current)) continue;
            if (!merged) merged = std::make_shared<Internal::RegistryContents>(*current);
            Apply(change, *merged);
        }
    }
    if (merged) {
        auto text = std::make_shared<const Internal::RegistryContents::Text>(merged->Serialize());
        if (result r = WriteFileAtomically(__path, text->data(), text->size())) return r;
        current = merged->BufferCount() > kMaxBuffers ? Internal::RegistryContents::Parse(text, __path) : merged;
        Internal::RegistryCache::Store(__path, current, std::move(text));
    }
    __pLoaded = std::move(current);
    __pChanged.reset();
    __changes.clear();
    return E_SUCCESS;
}

result Registry::CheckWritable() const {
    if (__path.empty()) return E_INVALID_STATE;
    return __writable ? E_SUCCESS : E_ILLEGAL_ACCESS;
}

const Internal::RegistryContents& Registry::Contents() const { return __pChanged ? *__pChanged : *__pLoaded; }

void Registry::Record(Change change) {
    // A change that makes no difference here (a value set to the one held) copies nothing;
    // the flush still replays it on the file as it is then.
    if (Changes(change, Contents())) {
        if (!__pChanged) __pChanged = std::make_shared<Internal::RegistryContents>(*__pLoaded);
        Apply(change, *__pChanged);
    }
    __changes.push_back(std::move(change));
}

result Registry::AddSection(const String& sectionName) {
    if (result r = CheckWritable()) return r;
    std::string name = sectionName.ToUtf8();
    if (!IsValidSectionName(name)) return E_INVALID_ARG;
    if (Contents().Find(name)) return E_SECTION_ALREADY_EXIST;
    Record(Change{Change::ADD_SECTION, std::move(name), {}, {}});
    return E_SUCCESS;
}

result Registry::RemoveSection(const String& sectionName) {
    if (result r = CheckWritable()) return r;
    std::string name = sectionName.ToUtf8();
    if (!Contents().Find(name)) return E_SECTION_NOT_FOUND;
    Record(Change{Change::REMOVE_SECTION, std::move(name), {}, {}});
    return E_SUCCESS;
}

result Registry::RemoveAllSections() {
    if (result r = CheckWritable()) return r;
    Record(Change{Change::REMOVE_ALL_SECTIONS, {}, {}, {}});
    return E_SUCCESS;
}

result Registry::PutValue(const String& sectionName, const String& entryName, const std::string& value, bool replace) {
    if (result r = CheckWritable()) return r;
    std::string section = sectionName.ToUtf8();
    std::string key = entryName.ToUtf8();
    if (!IsValidSectionName(section) || !IsValidKey(key) || !IsValidValue(value)) return E_INVALID_ARG;
    if (key.size() > Internal::RegistryContents::kMaxLength || value.size() > Internal::RegistryContents::kMaxLength)
        return E_INVALID_ARG;
    const Internal::RegistryContents::Section* s = Contents().Find(section);
    if (!s) return E_SECTION_NOT_FOUND;
    const bool exists = s->Has(key);
    if (exists && !replace) return E_KEY_ALREADY_EXIST;
    if (!exists && replace) return E_KEY_NOT_FOUND;
    Record(Change{Change::PUT_VALUE, std::move(section), std::move(key), value});
    return E_SUCCESS;
}

result Registry::AddValue(const String& sectionName, const String& entryName, const String& value) {
    return PutValue(sectionName, entryName, value.ToUtf8(), false);
}

result Registry::AddValue(const String& sectionName, const String& entryName, int value) {
    return PutValue(sectionName, entryName, std::to_string(value), false);
}

result Registry::AddValue(const String& sectionName, const String& entryName, double value) {
    return PutValue(sectionName, entryName, FormatDouble(value), false);
}

result Registry::SetValue(const String& sectionName, const String& entryName, const String& value) {
    return PutValue(sectionName, entryName, value.ToUtf8(), true);
}

result Registry::SetValue(const String& sectionName, const String& entryName, int value) {
    return PutValue(sectionName, entryName, std::to_string(value), true);
}

result Registry::SetValue(const String& sectionName, const String& entryName, double value) {
    return PutValue(sectionName, entryName, FormatDouble(value), true);
}

result Registry::FindValue(const String& sectionName, const String& entryName, std::string_view& value) const {
    if (__path.empty()) return E_INVALID_STATE;
    const Internal::RegistryContents::Section* s = Contents().Find(sectionName.ToUtf8());
    if (!s) return E_SECTION_NOT_FOUND;
    if (!s->Find(entryName.ToUtf8(), value)) return E_KEY_NOT_FOUND;
    return E_SUCCESS;
}

result Registry::GetValue(const String& sectionName, const String& entryName, String& retVal) const {
    std::string_view value;
    if (result r = FindValue(sectionName, entryName, value)) return r;
    std::wstring wide;
    if (!Sim::Utf8ToWide(value.data(), value.size(), wide)) return E_INVALID_FORMAT;
    retVal = String(wide.c_str());
    return E_SUCCESS;
}

result Registry::GetValue(const String& sectionName, const String& entryName, int& retVal) const {
    std::string_view value;
    if (result r = FindValue(sectionName, entryName, value)) return r;
    const char* first = value.data();
    const char* last = first + value.size();
    if (first != last && *first == '+') ++first;
    int parsed = 0;
    const auto res = std::from_chars(first, last, parsed);
    if (first == last || res.ec != std::errc() || res.ptr != last) return E_PARSING_FAILED;
    retVal = parsed;
    return E_SUCCESS;
}

result Registry::GetValue(const String& sectionName, const String& entryName, double& retVal) const {
    std::string_view value;
    if (result r = FindValue(sectionName, entryName, value)) return r;
    const char* first = value.data();
    const char* last = first + value.size();
    if (first != last && *first == '+') ++first;
    double parsed = 0;
    const auto res = std::from_chars(first, last, parsed);
    if (first == last || res.ec != std::errc() || res.ptr != last) return E_PARSING_FAILED;
    retVal = parsed;
    return E_SUCCESS;
}

result Registry::RemoveValue(const String& sectionName, const String& entryName) {
    if (result r = CheckWritable()) return r;
    std::string section = sectionName.ToUtf8();
    const Internal::RegistryContents::Section* s = Contents().Find(section);
    if (!s) return E_SECTION_NOT_FOUND;
    std::string key = entryName.ToUtf8();
    if (!s->Has(key)) return E_KEY_NOT_FOUND;
    Record(Change{Change::REMOVE_VALUE, std::move(section), std::move(key), {}});
    return E_SUCCESS;
}

IList* Registry::GetAllSectionNamesN() const {
    if (__path.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    std::unique_ptr<ArrayList> list(new ArrayList(SingleObjectDeleter));
    const auto& sections = Contents().Sections();
    list->Construct(static_cast<int>(sections.size()));
    for (const auto& s : sections) list->Add(new String(s.Name().c_str()));
    SetLastResult(E_SUCCESS);
    return list.release();
}

IList* Registry::GetAllEntryNamesN(const String& sectionName) const {
    if (__path.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    const Internal::RegistryContents::Section* s = Contents().Find(sectionName.ToUtf8());
    if (!s) {
        SetLastResult(E_SECTION_NOT_FOUND);
        return nullptr;
    }
    std::unique_ptr<ArrayList> list(new ArrayList(SingleObjectDeleter));
    list->Construct(static_cast<int>(s->Count()));
    std::string name;
    s->ForEach([&list, &name](std::string_view key, std::string_view) {
        name.assign(key.data(), key.size());
        list->Add(new String(name.c_str()));
    });
    SetLastResult(E_SUCCESS);
    return list.release();
}

result Registry::Remove(const String& regPath) {
    if (result r = Sim::TakeInjectedFailure("Registry::Remove")) return r;
    std::string path;
    if (result r = Internal::MapIoPath(regPath, path)) return r;
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return E_INVALID_ARG;
    const int statError = exists ? 0 : errno;
    if (!exists && statError != ENOENT) return Internal::ResultFromErrno(statError);
    FileLock lock(path, true);
    if (lock.TimedOut()) return E_IO;
    Sim::AtomicFile::RemoveStaleCopies(path, true);  // under the exclusive lock, as above
    result r = E_SUCCESS;
    if (::unlink(path.c_str()) != 0) r = Internal::ResultFromErrno(errno);
    Internal::RegistryCache::Forget(path);
    // The lock file goes last, while still held: a writer waiting on it takes the lock
    // on a new lock file (see FileLock).
    ::unlink((path + ".lock").c_str());
    return r;
}

}}  // namespace Tizen::Io
