#pragma once
// What File::GetAttributes and directory entries tell about a file.
#include <Tizen/Base/Object.h>

#include <ctime>

namespace Tizen { namespace Io {

class FileAttributes : public Tizen::Base::Object {
public:
    FileAttributes() = default;
    ~FileAttributes() override;

    long long GetFileSize() const { return __size; }
    bool IsDirectory() const { return __isDirectory; }
    bool IsHidden() const { return __isHidden; }      // name starts with '.'
    bool IsReadOnly() const { return __isReadOnly; }  // the process may not write it
    // Seconds since the epoch (UTC).
    std::time_t GetLastModifiedTime() const { return __modified; }
    std::time_t GetLastAccessedTime() const { return __accessed; }

    // Stand-in detail: filled by File::GetAttributes.
    void Set(long long size, bool isDirectory, bool isHidden, bool isReadOnly, std::time_t modified,
             std::time_t accessed);

private:
    long long __size = 0;
    bool __isDirectory = false;
    bool __isHidden = false;
    bool __isReadOnly = false;
    std::time_t __modified = 0;
    std::time_t __accessed = 0;
};

}}  // namespace Tizen::Io
