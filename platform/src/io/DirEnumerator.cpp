/*
 * Walks a snapshot of directory entries by index. After Reset the index is -1, so MoveNext must
 * succeed before GetCurrentDirEntry yields an entry. Past the end the index stays at the entry
 * count, so further MoveNext calls keep returning E_END_OF_FILE until Reset.
 */
#include <Tizen/Io/DirEnumerator.h>

#include <utility>

namespace Tizen { namespace Io {

DirEnumerator::DirEnumerator(std::vector<DirEntry> entries) : __entries(std::move(entries)) {}

DirEnumerator::~DirEnumerator() = default;

result DirEnumerator::MoveNext() {
    if (__index + 1 >= static_cast<int>(__entries.size())) {
        __index = static_cast<int>(__entries.size());
        return E_END_OF_FILE;
    }
    ++__index;
    return E_SUCCESS;
}

result DirEnumerator::Reset() {
    __index = -1;
    return E_SUCCESS;
}

DirEntry DirEnumerator::GetCurrentDirEntry() const {
    if (__index < 0 || __index >= static_cast<int>(__entries.size())) {
        // Outside the range a default DirEntry comes back and the error is reported only through
        // SetLastResult.
        SetLastResult(E_INVALID_STATE);
        return DirEntry();
    }
    SetLastResult(E_SUCCESS);
    return __entries[static_cast<std::size_t>(__index)];
}

}}  // namespace Tizen::Io
