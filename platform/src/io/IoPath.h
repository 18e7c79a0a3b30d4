#pragma once
// Internal helpers shared by the Io classes.
#include <Sim/Device.h>
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

#include <cerrno>
#include <string>

namespace Tizen { namespace Io { namespace Internal {

// The real path for a path a program gives. E_INVALID_ARG for an empty path,
// E_ILLEGAL_ACCESS when the mapping refuses it.
inline result MapIoPath(const Tizen::Base::String& path, std::string& out) {
    if (path.IsEmpty()) return E_INVALID_ARG;
    std::string mapped;
    if (!Sim::Device::MapPath(path.ToUtf8(), mapped)) return E_ILLEGAL_ACCESS;
    out = mapped;
    return E_SUCCESS;
}

inline result ResultFromErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return E_FILE_NOT_FOUND;
    case EEXIST: return E_FILE_ALREADY_EXIST;
    case EACCES:
    case EPERM:
    case EROFS: return E_ILLEGAL_ACCESS;
    case EISDIR:
    case EINVAL:
    case ENAMETOOLONG: return E_INVALID_ARG;
    case ENOSPC:
    case EDQUOT: return E_STORAGE_FULL;
    case ENOMEM: return E_OUT_OF_MEMORY;
    default: return E_IO;
    }
}

}}}  // namespace Tizen::Io::Internal
