#pragma once
// One entry of a directory listing (Directory::ReadN).
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Io {

class DirEntry : public Tizen::Base::Object {
public:
    DirEntry() = default;
    DirEntry(const Tizen::Base::String& name, long long size, bool isDirectory);
    ~DirEntry() override;

    Tizen::Base::String GetName() const { return __name; }  // the bare name
    long long GetFileSize() const { return __size; }
    bool IsDirectory() const { return __isDirectory; }
    bool IsHidden() const;  // name starts with '.'

private:
    Tizen::Base::String __name;
    long long __size = 0;
    bool __isDirectory = false;
};

}}  // namespace Tizen::Io
