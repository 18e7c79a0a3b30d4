#pragma once
// A folder on the device; paths are mapped as for File.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/DirEnumerator.h>

namespace Tizen { namespace Io {

class Directory : public Tizen::Base::Object {
public:
    Directory();
    ~Directory() override;

    // E_FILE_NOT_FOUND when missing or not a folder, E_ILLEGAL_ACCESS for a refused path.
    result Construct(const Tizen::Base::String& dirPath);
    // A new enumerator of the folder's entries; null + last result on failure.
    DirEnumerator* ReadN();

    // E_FILE_ALREADY_EXIST when present; E_FILE_NOT_FOUND when a parent is missing
    // and createParentDirectories is false.
    static result Create(const Tizen::Base::String& dirPath, bool createParentDirectories = false);
    // E_FILE_NOT_FOUND when missing; E_INVALID_OPERATION for a non-empty folder unless recursive.
    static result Remove(const Tizen::Base::String& dirPath, bool recursive = false);
    static result Rename(const Tizen::Base::String& orgDirPath, const Tizen::Base::String& newDirPath);
    static bool IsDirectory(const Tizen::Base::String& dirPath);

private:
    std::string __path;  // mapped; empty before Construct
};

}}  // namespace Tizen::Io
