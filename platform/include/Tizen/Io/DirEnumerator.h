#pragma once
// The entries of a directory as read by Directory::ReadN, "." and ".." included,
// sorted by name. Stands before the first entry: call MoveNext() first.
#include <Tizen/Base/Object.h>
#include <Tizen/Io/DirEntry.h>

#include <vector>

namespace Tizen { namespace Io {

class DirEnumerator : public Tizen::Base::Object {
public:
    explicit DirEnumerator(std::vector<DirEntry> entries);
    ~DirEnumerator() override;

    result MoveNext();  // E_END_OF_FILE past the last entry
    result Reset();
    // The current entry; an empty entry with E_INVALID_STATE (last result) when not on one.
    DirEntry GetCurrentDirEntry() const;

private:
    std::vector<DirEntry> __entries;
    int __index = -1;
};

}}  // namespace Tizen::Io
