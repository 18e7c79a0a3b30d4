/*
 * Plain holder of file metadata that File::GetAttributes fills in one Set call: size, folder,
 * hidden and read-only flags, and modification and access times.
 */
#include <Tizen/Io/FileAttributes.h>

namespace Tizen { namespace Io {

FileAttributes::~FileAttributes() = default;

void FileAttributes::Set(long long size, bool isDirectory, bool isHidden, bool isReadOnly, std::time_t modified,
                         std::time_t accessed) {
    __size = size;
    __isDirectory = isDirectory;
    __isHidden = isHidden;
    __isReadOnly = isReadOnly;
    __modified = modified;
    __accessed = accessed;
}

}}  // namespace Tizen::Io
