#include <Tizen/Io/Registry.h>

#include <Sim/AtomicFile.h>
#include <Sim/Faults.h>
#include <Sim/Utf8.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include "IoPath.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cctype>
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
// (a read-only folder) it holds nothing: the rename in Flush still keeps readers whole.
// Remove unlinks the lock file while holding it, so a lock taken on a file that is no
// longer at the path is let go and taken again on the path's current file.
class FileLock {
public:
    FileLock(const std::string& registryPath, bool exclusive) {
        const std::string lockPath = registryPath + ".lock";
        for (int attempt = 0; attempt < 100; ++attempt) {
            __fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (__fd < 0) __fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
            if (__fd < 0) return;
            int r;
            while ((r = ::flock(__fd, exclusive ? LOCK_EX : LOCK_SH)) != 0 && errno == EINTR) {}
            struct stat held {
            }, current{};
            if (r == 0 && ::fstat(__fd, &held) == 0 && ::stat(lockPath.c_str(), &current) == 0 &&
                held.st_dev == current.st_dev && held.st_ino == current.st_ino)
                return;
            ::close(__fd);
            __fd = -1;
            if (r != 0) return;
        }
    }
    ~FileLock() {
        if (__fd >= 0) ::close(__fd);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int __fd = -1;
};

bool IsValidUtf8(const char* p, std::size_t n) {
    std::wstring ignored;
    return Sim::Utf8ToWide(p, n, ignored);
}

// The rules of what the writer writes, and so of what the reader keeps.
bool IsValidText(const std::string& s) {
    return s.find_first_of(std::string("\r\n\0", 3)) == std::string::npos && IsValidUtf8(s.data(), s.size());
}

bool IsValidSectionName(const std::string& s) {
    return !s.empty() && s.find(']') == std::string::npos && IsValidText(s);
}

bool IsValidKey(const std::string& s) {
    return !s.empty() && s[0] != '[' && s.find('=') == std::string::npos && IsValidText(s);
}

bool IsValidValue(const std::string& s) { return IsValidText(s); }

// Whether name is a temporary copy of the registry file base: "<base>.tmpXXXXXX" as the
// atomic writer makes it, or "<base>.XXXXXX" as earlier versions made it.
bool IsTemporaryCopyName(const std::string& name, const std::string& base) {
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return false;
    std::size_t start = base.size() + 1;
    if (name.compare(start, 3, "tmp") == 0 && name.size() == start + 9) start += 3;
    if (name.size() != start + 6) return false;
    for (std::size_t i = start; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes the temporary copies of path that writers which died left behind. Only called
// under the exclusive lock: every live writer makes and renames its copy while holding
// it, so any copy found then is stale.
void RemoveStaleCopies(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* pDir = ::opendir(dir.c_str());
    if (pDir == nullptr) return;
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::string name = pEntry->d_name;
        if (IsTemporaryCopyName(name, base)) ::unlinkat(::dirfd(pDir), name.c_str(), 0);
    }
    ::closedir(pDir);
}

// Reads the whole file. E_FILE_NOT_FOUND when it is missing.
result ReadFileText(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Internal::ResultFromErrno(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return E_INVALID_ARG;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return Internal::ResultFromErrno(err);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return E_SUCCESS;
}

// Replaces path with data through the platform's one atomic writer (0600).
result WriteFileAtomically(const std::string& path, const std::string& data) {
    std::string error;
    const result r = Sim::AtomicFile::Write(path, data, 0600, &error);
    if (r != E_SUCCESS) AppLogException("Registry: %s", error.c_str());
    return r;
}

std::string FormatDouble(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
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

    std::string text;
    if (truncate) {
        FileLock lock(path, true);
        RemoveStaleCopies(path);
        if (result r = WriteFileAtomically(path, std::string())) return r;
    } else if (!exists) {
        FileLock lock(path, true);
        // Create without touching a file that another process may have written meanwhile.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return Internal::ResultFromErrno(errno);
        ::close(fd);
        ReadFileText(path, text);
    } else {
        FileLock lock(path, false);
        const result r = ReadFileText(path, text);
        // A file removed since the check reads as empty unless it had to exist.
        if (r != E_SUCCESS && (r != E_FILE_NOT_FOUND || mustExist)) return r;
    }
    __sections = Parse(text, path);
    __changes.clear();
    __path = path;
    __writable = !readOnly;
    return E_SUCCESS;
}

const std::string* Registry::Section::Find(const std::string& key) const {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].second;
}

void Registry::Section::Put(const std::string& key, const std::string& value) {
    const auto inserted = index.emplace(key, entries.size());
    if (inserted.second)
        entries.emplace_back(key, value);
    else
        entries[inserted.first->second].second = value;
}

bool Registry::Section::Remove(const std::string& key) {
    const auto it = index.find(key);
    if (it == index.end()) return false;
    const std::size_t at = it->second;
    index.erase(it);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < entries.size(); ++i) index[entries[i].first] = i;
    return true;
}

Registry::Section* Registry::Sections::Find(const std::string& name) {
    const auto it = index.find(name);
    return it == index.end() ? nullptr : &list[it->second];
}

const Registry::Section* Registry::Sections::Find(const std::string& name) const {
    const auto it = index.find(name);
    return it == index.end() ? nullptr : &list[it->second];
}

Registry::Section& Registry::Sections::Get(const std::string& name) {
    const auto inserted = index.emplace(name, list.size());
    if (inserted.second) list.push_back(Section{name, {}, {}});
    return list[inserted.first->second];
}

void Registry::Sections::Remove(const std::string& name) {
    const auto it = index.find(name);
    if (it == index.end()) return;
    const std::size_t at = it->second;
    index.erase(it);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < list.size(); ++i) index[list[i].name] = i;
}

void Registry::Sections::Clear() {
    list.clear();
    index.clear();
}

Registry::Sections Registry::Parse(const std::string& text, const std::string& path) {
    Sections sections;
    Section* current = nullptr;
    auto skip = [&path](int lineNumber, const char* why) {
        AppLogException("Registry: %s line %d skipped: %s", path.c_str(), lineNumber, why);
    };
    std::size_t pos = 0;
    int lineNumber = 0;
    std::string line;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::size_t len = end - pos;
        if (len > 0 && text[pos + len - 1] == '\r') --len;  // a CRLF line end
        line.assign(text, pos, len);
        pos = end + 1;
        ++lineNumber;
        if (line.empty()) {
            skip(lineNumber, "empty");
            continue;
        }
        if (!IsValidText(line)) {
            skip(lineNumber, "CR, NUL or invalid UTF-8");
            continue;
        }
        if (line[0] == '[') {
            const std::string name =
                line.size() >= 2 && line.back() == ']' ? line.substr(1, line.size() - 2) : std::string();
            if (!IsValidSectionName(name)) {
                current = nullptr;  // a damaged header: its entries are not trusted
                skip(lineNumber, "not a section header");
                continue;
            }
            // Sections are only added while parsing, so a pointer stays valid until the
            // next header (the list may grow there).
            if (sections.Find(name) != nullptr) skip(lineNumber, "repeated section (its entries join the first)");
            current = &sections.Get(name);
            continue;
        }
        if (!current) {
            skip(lineNumber, "outside a section");
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || !IsValidKey(line.substr(0, eq))) {
            skip(lineNumber, "not a key=value line");
            continue;
        }
        std::string key = line.substr(0, eq);
        if (current->Find(key) != nullptr) {
            skip(lineNumber, "repeated key");  // the first occurrence wins
            continue;
        }
        current->Put(key, line.substr(eq + 1));
    }
    return sections;
}

std::string Registry::Serialize(const Sections& sections) {
    std::size_t size = 0;
    for (const auto& s : sections.list) {
        size += s.name.size() + 3;
        for (const auto& e : s.entries) size += e.first.size() + e.second.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& s : sections.list) {
        out += '[';
        out += s.name;
        out += "]\n";
        for (const auto& e : s.entries) {
            out += e.first;
            out += '=';
            out += e.second;
            out += '\n';
        }
    }
    return out;
}

void Registry::Apply(const Change& change, Sections& sections) {
    switch (change.kind) {
        case Change::ADD_SECTION: sections.Get(change.section); return;
        case Change::REMOVE_SECTION: sections.Remove(change.section); return;
        case Change::REMOVE_ALL_SECTIONS: sections.Clear(); return;
        case Change::PUT_VALUE:
            // The key's last writer wins, also over a section another writer removed meanwhile.
            sections.Get(change.section).Put(change.key, change.value);
            return;
        case Change::REMOVE_VALUE:
            if (Section* section = sections.Find(change.section)) section->Remove(change.key);
            return;
    }
}

result Registry::Flush() {
    if (__path.empty()) return E_INVALID_STATE;
    if (!__writable) return E_ILLEGAL_ACCESS;
    if (result r = Sim::TakeInjectedFailure("Registry::Flush")) return r;
    FileLock lock(__path, true);
    RemoveStaleCopies(__path);
    // What other writers flushed since this object loaded the file stays: this object's
    // own changes are applied to the file as it is now.
    std::string text;
    const result read = ReadFileText(__path, text);
    if (read != E_SUCCESS && read != E_FILE_NOT_FOUND) return read;
    Sections merged = Parse(text, __path);
    for (const Change& change : __changes) Apply(change, merged);
    if (result r = WriteFileAtomically(__path, Serialize(merged))) return r;
    __sections = std::move(merged);
    __changes.clear();
    return E_SUCCESS;
}

result Registry::CheckWritable() const {
    if (__path.empty()) return E_INVALID_STATE;
    return __writable ? E_SUCCESS : E_ILLEGAL_ACCESS;
}

const Registry::Section* Registry::FindSection(const std::string& name) const { return __sections.Find(name); }

void Registry::Record(Change change) {
    Apply(change, __sections);
    __changes.push_back(std::move(change));
}

result Registry::AddSection(const String& sectionName) {
    if (result r = CheckWritable()) return r;
    std::string name = sectionName.ToUtf8();
    if (!IsValidSectionName(name)) return E_INVALID_ARG;
    if (FindSection(name)) return E_SECTION_ALREADY_EXIST;
    Record(Change{Change::ADD_SECTION, std::move(name), {}, {}});
    return E_SUCCESS;
}

result Registry::RemoveSection(const String& sectionName) {
    if (result r = CheckWritable()) return r;
    std::string name = sectionName.ToUtf8();
    if (!FindSection(name)) return E_SECTION_NOT_FOUND;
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
    const Section* s = FindSection(section);
    if (!s) return E_SECTION_NOT_FOUND;
    const bool exists = s->Find(key) != nullptr;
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

result Registry::FindValue(const String& sectionName, const String& entryName, const std::string*& value) const {
    if (__path.empty()) return E_INVALID_STATE;
    const Section* s = FindSection(sectionName.ToUtf8());
    if (!s) return E_SECTION_NOT_FOUND;
    const std::string* found = s->Find(entryName.ToUtf8());
    if (!found) return E_KEY_NOT_FOUND;
    value = found;
    return E_SUCCESS;
}

result Registry::GetValue(const String& sectionName, const String& entryName, String& retVal) const {
    const std::string* value = nullptr;
    if (result r = FindValue(sectionName, entryName, value)) return r;
    std::wstring wide;
    if (!Sim::Utf8ToWide(value->data(), value->size(), wide)) return E_INVALID_FORMAT;
    retVal = String(wide.c_str());
    return E_SUCCESS;
}

result Registry::GetValue(const String& sectionName, const String& entryName, int& retVal) const {
    const std::string* value = nullptr;
    if (result r = FindValue(sectionName, entryName, value)) return r;
    const char* first = value->data();
    const char* last = first + value->size();
    if (first != last && *first == '+') ++first;
    int parsed = 0;
    const auto res = std::from_chars(first, last, parsed);
    if (first == last || res.ec != std::errc() || res.ptr != last) return E_PARSING_FAILED;
    retVal = parsed;
    return E_SUCCESS;
}

result Registry::GetValue(const String& sectionName, const String& entryName, double& retVal) const {
    const std::string* value = nullptr;
    if (result r = FindValue(sectionName, entryName, value)) return r;
    const char* first = value->data();
    const char* last = first + value->size();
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
    const Section* s = FindSection(section);
    if (!s) return E_SECTION_NOT_FOUND;
    std::string key = entryName.ToUtf8();
    if (!s->Find(key)) return E_KEY_NOT_FOUND;
    Record(Change{Change::REMOVE_VALUE, std::move(section), std::move(key), {}});
    return E_SUCCESS;
}

IList* Registry::GetAllSectionNamesN() const {
    if (__path.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    std::unique_ptr<ArrayList> list(new ArrayList(SingleObjectDeleter));
    list->Construct(static_cast<int>(__sections.list.size()));
    for (const auto& s : __sections.list) list->Add(new String(s.name.c_str()));
    SetLastResult(E_SUCCESS);
    return list.release();
}

IList* Registry::GetAllEntryNamesN(const String& sectionName) const {
    if (__path.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    const Section* s = FindSection(sectionName.ToUtf8());
    if (!s) {
        SetLastResult(E_SECTION_NOT_FOUND);
        return nullptr;
    }
    std::unique_ptr<ArrayList> list(new ArrayList(SingleObjectDeleter));
    list->Construct(static_cast<int>(s->entries.size()));
    for (const auto& e : s->entries) list->Add(new String(e.first.c_str()));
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
    RemoveStaleCopies(path);
    result r = E_SUCCESS;
    if (::unlink(path.c_str()) != 0) r = Internal::ResultFromErrno(errno);
    // The lock file goes last, while still held: a writer waiting on it takes the lock
    // on a new lock file (see FileLock).
    ::unlink((path + ".lock").c_str());
    return r;
}

}}  // namespace Tizen::Io
