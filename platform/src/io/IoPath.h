#pragma once
// Internal helpers shared by the Io classes.
#include <Sim/AtomicFile.h>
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

inline result ResultFromErrno(int err) { return Sim::AtomicFile::ResultFromErrno(err); }

}}}  // namespace Tizen::Io::Internal
