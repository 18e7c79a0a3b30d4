#pragma once
// What this process last read or wrote of each registry file (the last few files), so that
// opening a file nobody has changed since neither reads nor parses it again: one program
// opens "JXRegistry.ini" many times while it serves one request.
//
// A file is the one kept when its device, inode, size, modification and change times are
// those it had when it was read. The cache holds the file open, so while it is kept its
// inode number cannot be given to another file; writers replace the file by renaming a
// new one onto it (another inode), and a change in place sets the times. Only a change in
// place within the time stamps' granularity of the read could keep all of them: a file
// whose change time was less than 100 ms before the read or the write (2 s on a file system
// of whole-second times) is compared with the text read or written on every later use,
// until a comparison made that long after its change time.
#include "RegistryContents.h"

#include <Tizen/Base/Result.h>

#include <memory>
#include <string>

namespace Tizen { namespace Io { namespace Internal {

class RegistryCache {
public:
    // The contents of the file at path as it is now: those kept when it is the file kept,
    // else read and parsed (and kept). E_FILE_NOT_FOUND when it is missing, E_INVALID_ARG
    // for a folder, the failure of the read otherwise. Callers hold the file's lock.
    static result Load(const std::string& path, std::shared_ptr<const RegistryContents>& contents);
    // Keeps contents as those of the file just written at path with text. Called under the
    // file's exclusive lock, right after the write.
    static void Store(const std::string& path, std::shared_ptr<const RegistryContents> contents,
                      std::shared_ptr<const RegistryContents::Text> text);
    // Lets the kept file of path go (it was removed).
    static void Forget(const std::string& path);

    RegistryCache() = delete;
};

}}}  // namespace Tizen::Io::Internal
