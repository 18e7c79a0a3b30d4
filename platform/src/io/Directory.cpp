/*
 * Maps platform directory paths to host paths through Internal::MapIoPath and acts on them with
 * stat, readdir and std::filesystem. A Directory object is bound to one existing folder by
 * Construct and lists it with ReadN. The static Create, Remove, Rename and IsDirectory work on
 * paths directly. Create and Remove first return any result injected through
 * Sim::TakeInjectedFailure.
 */
#include <Tizen/Io/Directory.h>

#include <Sim/Faults.h>

#include "IoPath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace Tizen::Base;

namespace Tizen { namespace Io {

Directory::Directory() = default;
Directory::~Directory() = default;

result Directory::Construct(const String& dirPath) {
    // A non-empty __path marks the object as constructed; it is set only after the folder is
    // verified.
    if (!__path.empty()) return E_INVALID_STATE;
    std::string path;
    if (result r = Internal::MapIoPath(dirPath, path)) return r;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return Internal::ResultFromErrno(errno);
    // An existing path that is not a folder is reported as not found.
    if (!S_ISDIR(st.st_mode)) return E_FILE_NOT_FOUND;
    __path = path;
    return E_SUCCESS;
}

DirEnumerator* Directory::ReadN() {
    if (__path.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    DIR* dir = ::opendir(__path.c_str());
    if (!dir) {
        SetLastResult(Internal::ResultFromErrno(errno));
        return nullptr;
    }
    std::vector<std::pair<std::string, DirEntry>> found;
    // readdir's "." and ".." entries are not filtered and appear in the listing.
    while (struct dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        struct stat st;
        // stat follows links, so a link to a folder lists as a folder; an entry that cannot be
        // stat'ed gets size 0 and is not a folder.
        const bool ok = ::stat((__path + "/" + name).c_str(), &st) == 0;
        found.emplace_back(name, DirEntry(String(name.c_str()), ok ? static_cast<long long>(st.st_size) : 0,
                                          ok && S_ISDIR(st.st_mode)));
    }
    ::closedir(dir);
    // Sorting by raw byte name gives a stable order whatever order readdir returned.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DirEntry> entries;
    entries.reserve(found.size());
    for (auto& f : found) entries.push_back(f.second);
    SetLastResult(E_SUCCESS);
    // The caller owns the returned enumerator and must delete it.
    return new DirEnumerator(std::move(entries));
}

result Directory::Create(const String& dirPath, bool createParentDirectories) {
    if (result r = Sim::TakeInjectedFailure("Directory::Create")) return r;
    std::string path;
    if (result r = Internal::MapIoPath(dirPath, path)) return r;
    struct stat st;
    // Any existing entry, a file or a folder, blocks creation, including with
    // createParentDirectories.
    if (::stat(path.c_str(), &st) == 0) return E_FILE_ALREADY_EXIST;
    if (createParentDirectories) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) return Internal::ResultFromErrno(ec.value());
        return E_SUCCESS;
    }
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (::mkdir(p.c_str(), 0755) != 0) return Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

result Directory::Remove(const String& dirPath, bool recursive) {
    if (result r = Sim::TakeInjectedFailure("Directory::Remove")) return r;
    std::string path;
    if (result r = Internal::MapIoPath(dirPath, path)) return r;
    struct stat st;
    // lstat does not follow links, so a link to a folder is refused as E_INVALID_ARG and
    // remove_all never works through a link.
    if (::lstat(path.c_str(), &st) != 0) return Internal::ResultFromErrno(errno);
    if (!S_ISDIR(st.st_mode)) return E_INVALID_ARG;
    if (recursive) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        return ec ? Internal::ResultFromErrno(ec.value()) : E_SUCCESS;
    }
    if (::rmdir(path.c_str()) != 0)
        return errno == ENOTEMPTY || errno == EEXIST ? E_INVALID_OPERATION : Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

result Directory::Rename(const String& orgDirPath, const String& newDirPath) {
    std::string from, to;
    if (result r = Internal::MapIoPath(orgDirPath, from)) return r;
    if (result r = Internal::MapIoPath(newDirPath, to)) return r;
    struct stat st;
    if (::stat(from.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return E_FILE_NOT_FOUND;
    // Checked first because rename would replace an existing empty folder.
    if (::stat(to.c_str(), &st) == 0) return E_FILE_ALREADY_EXIST;
    if (::rename(from.c_str(), to.c_str()) != 0) return Internal::ResultFromErrno(errno);
    return E_SUCCESS;
}

bool Directory::IsDirectory(const String& dirPath) {
    std::string path;
    // Mapping failures read as false, with no result recorded.
    if (Internal::MapIoPath(dirPath, path) != E_SUCCESS) return false;
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}}  // namespace Tizen::Io
