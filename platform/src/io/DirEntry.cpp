/*
 * Read-only record of one directory listing entry: name, byte size and directory flag; names
 * starting with '.' count as hidden.
 */
#include <Tizen/Io/DirEntry.h>

namespace Tizen { namespace Io {

DirEntry::DirEntry(const Tizen::Base::String& name, long long size, bool isDirectory)
    : __name(name), __size(size), __isDirectory(isDirectory) {}

DirEntry::~DirEntry() = default;

bool DirEntry::IsHidden() const { return __name.GetLength() > 0 && __name[0] == L'.'; }

}}  // namespace Tizen::Io
