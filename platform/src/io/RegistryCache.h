#pragma once
// What this process last read or wrote of each registry file (the last few files), so that
// opening a file nobody has changed since neither reads nor parses it again: one program
// opens "JXRegistry.ini" many times while it serves one request.
//
// A small file's contents are kept for later opens; a large one's only while something holds
// them (a Registry object), so that their memory goes with the last object that uses them.
// The cache holds no descriptor: a file removed is not kept open.
//
// A file is the one kept when its device, inode, size, modification and change times are
// those it had when it was read. Writers replace the file by renaming a new one onto it
// (another inode; a new file that is given the inode number of a removed one gets a later
// change time), and a change in place sets the times. Only a change in place within the time
// stamps' granularity of the read could keep all of them: a file whose change time was less
// than 100 ms before the read or the write (2 s on a file system of whole-second times) is
// compared with the text read or written on every later use, until a comparison made that
// long after its change time.
#include "RegistryContents.h"

#include <Tizen/Base/Result.h>

#include <cstddef>
#include <memory>
#include <string>

namespace Tizen { namespace Io { namespace Internal {

class RegistryCache {
public:
    // The largest registry file read (a real one holds a few kilobytes).
    static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;

    // The contents of the file at path as it is now: those kept when it is the file kept,
    // else read and parsed (and kept). E_FILE_NOT_FOUND when it is missing, E_INVALID_ARG
    // for a folder, E_IO for anything else that is no regular file (a FIFO, a socket, a
    // device: never waited on, never read) or a file larger than kMaxFileBytes,
    // E_OUT_OF_MEMORY when its contents do not fit, the failure of the read otherwise. A
    // link to a regular file is read through. Callers hold the file's lock.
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
