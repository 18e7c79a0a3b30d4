#include <Tizen/Io/Registry.h>

#include <Sim/Faults.h>
#include <Sim/Utf8.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include "IoPath.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace Tizen { namespace Io {

namespace {

// Holds a flock on "<path>.lock" for as long as it lives. Without a usable lock file
// (a read-only folder) it holds nothing: the rename in Flush still keeps readers whole.
class FileLock {
public:
    FileLock(const std::string& registryPath, bool exclusive) {
        const std::string lockPath = registryPath + ".lock";
        __fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (__fd < 0) __fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (__fd < 0) return;
        while (::flock(__fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
            if (errno != EINTR) {
                ::close(__fd);
                __fd = -1;
                return;
            }
        }
    }
    ~FileLock() {
        if (__fd >= 0) ::close(__fd);   // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int __fd = -1;
};

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool IsValidSectionName(const std::string& s) { return !s.empty() && !HasLineBreak(s); }

bool IsValidKey(const std::string& s) {
    return !s.empty() && s[0] != '[' && s.find('=') == std::string::npos && !HasLineBreak(s);
}

bool IsValidUtf8(const char* p, std::size_t n) {
    std::wstring ignored;
    return Sim::Utf8ToWide(p, n, ignored);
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

// Replaces path with data: temporary file in the same folder (0600), fsync, rename.
result WriteFileAtomically(const std::string& path, const std::string& data) {
    std::string tmpl = path + ".XXXXXX";
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back('\0');
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return Internal::ResultFromErrno(errno);
    result r = E_SUCCESS;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) {
            r = Internal::ResultFromErrno(errno);
            break;
        }
        done += static_cast<std::size_t>(w);
    }
    if (r == E_SUCCESS && ::fsync(fd) != 0) r = Internal::ResultFromErrno(errno);
    if (::close(fd) != 0 && r == E_SUCCESS) r = E_IO;
    if (r == E_SUCCESS && ::rename(tmp.data(), path.c_str()) != 0) r = Internal::ResultFromErrno(errno);
    if (r != E_SUCCESS) ::unlink(tmp.data());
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
    __sections.clear();
    Parse(text);
    __path = path;
    __writable = !readOnly;
    return E_SUCCESS;
}

void Registry::Parse(const std::string& text) {
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::size_t len = end - pos;
        if (len > 0 && text[pos + len - 1] == '\r') --len;
        const char* line = text.data() + pos;
        pos = end + 1;
        if (len == 0 || !IsValidUtf8(line, len)) continue;
        if (line[0] == '[') {
            if (len >= 3 && line[len - 1] == ']') {
                std::string name(line + 1, len - 2);
                current = FindSection(name);
                if (!current) {
                    __sections.push_back(Section{std::move(name), {}});
                    current = &__sections.back();
                }
            } else {
                current = nullptr;   // a damaged header: its entries are not trusted
            }
            continue;
        }
        if (!current) continue;
        const char* eq = static_cast<const char*>(std::memchr(line, '=', len));
        if (!eq || eq == line) continue;
        std::string key(line, static_cast<std::size_t>(eq - line));
        bool duplicate = false;
        for (const auto& e : current->entries)
            if (e.first == key) duplicate = true;   // the first occurrence wins
        if (!duplicate) current->entries.emplace_back(std::move(key), std::string(eq + 1, line + len));
    }
}

std::string Registry::Serialize() const {
    std::string out;
    for (const auto& s : __sections) {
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

result Registry::Flush() {
    if (__path.empty()) return E_INVALID_STATE;
    if (!__writable) return E_ILLEGAL_ACCESS;
    if (result r = Sim::TakeInjectedFailure("Registry::Flush")) return r;
    const std::string data = Serialize();
    FileLock lock(__path, true);
    return WriteFileAtomically(__path, data);
}

result Registry::CheckWritable() const {
    if (__path.empty()) return E_INVALID_STATE;
    return __writable ? E_SUCCESS : E_ILLEGAL_ACCESS;
}

Registry::Section* Registry::FindSection(const std::string& name) {
    for (auto& s : __sections)
        if (s.name == name) return &s;
    return nullptr;
}

const Registry::Section* Registry::FindSection(const std::string& name) const {
    for (const auto& s : __sections)
        if (s.name == name) return &s;
    return nullptr;
}

result Registry::AddSection(const String& sectionName) {
    if (result r = CheckWritable()) return r;
    std::string name = sectionName.ToUtf8();
    if (!IsValidSectionName(name)) return E_INVALID_ARG;
    if (FindSection(name)) return E_SECTION_ALREADY_EXIST;
    __sections.push_back(Section{std::move(name), {}});
    return E_SUCCESS;
}

result Registry::RemoveSection(const String& sectionName) {
    if (result r = CheckWritable()) return r;
    const std::string name = sectionName.ToUtf8();
    for (auto it = __sections.begin(); it != __sections.end(); ++it) {
        if (it->name == name) {
            __sections.erase(it);
            return E_SUCCESS;
        }
    }
    return E_SECTION_NOT_FOUND;
}

result Registry::PutValue(const String& sectionName, const String& entryName, const std::string& value,
                          bool replace) {
    if (result r = CheckWritable()) return r;
    const std::string section = sectionName.ToUtf8();
    std::string key = entryName.ToUtf8();
    if (!IsValidSectionName(section) || !IsValidKey(key) || HasLineBreak(value)) return E_INVALID_ARG;
    Section* s = FindSection(section);
    if (!s) return E_SECTION_NOT_FOUND;
    for (auto& e : s->entries) {
        if (e.first == key) {
            if (!replace) return E_KEY_ALREADY_EXIST;
            e.second = value;
            return E_SUCCESS;
        }
    }
    if (replace) return E_KEY_NOT_FOUND;
    s->entries.emplace_back(std::move(key), value);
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
    const std::string key = entryName.ToUtf8();
    for (const auto& e : s->entries) {
        if (e.first == key) {
            value = &e.second;
            return E_SUCCESS;
        }
    }
    return E_KEY_NOT_FOUND;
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
    Section* s = FindSection(sectionName.ToUtf8());
    if (!s) return E_SECTION_NOT_FOUND;
    const std::string key = entryName.ToUtf8();
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (it->first == key) {
            s->entries.erase(it);
            return E_SUCCESS;
        }
    }
    return E_KEY_NOT_FOUND;
}

IList* Registry::GetAllSectionNamesN() const {
    if (__path.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    std::unique_ptr<ArrayList> list(new ArrayList(SingleObjectDeleter));
    list->Construct(static_cast<int>(__sections.size()));
    for (const auto& s : __sections) list->Add(new String(s.name.c_str()));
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
    if (::stat(path.c_str(), &st) != 0) return Internal::ResultFromErrno(errno);
    if (S_ISDIR(st.st_mode)) return E_INVALID_ARG;
    FileLock lock(path, true);
    if (::unlink(path.c_str()) != 0) return Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

}}  // namespace Tizen::Io
