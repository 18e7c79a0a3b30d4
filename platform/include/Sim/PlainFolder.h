#pragma once
// A folder of the package's data folder that other apps of the device can write into, worked in
// through one handle on it: every name is looked up inside the folder that was opened, so a
// symbolic link another process planted at the folder's name is never followed (its target is
// neither listed, written nor emptied), and one planted later does not move the work elsewhere.
// The files in it are opened as Sim::PlainFile opens them (no link, only a regular file with one
// name; a FIFO is never waited on). Names are single names: one holding '/' (or "." / "..") is
// refused with EINVAL. Paths are real paths (already mapped into the device where that applies).
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace Sim {

class PlainFolder {
public:
    struct Entry {
        std::string name;
        struct timespec modified;  // of the name itself (a link's own time, never its target's)
    };

    PlainFolder() = default;
    ~PlainFolder();  // closes the handle
    PlainFolder(const PlainFolder&) = delete;
    PlainFolder& operator=(const PlainFolder&) = delete;

    // Opens the folder at path (a trailing '/' is left out). Refused: a symbolic link at the name (ELOOP) and anything but a
    // folder (ENOTDIR; a FIFO is not waited on). A missing folder gives ENOENT, or with create is
    // made first with mode (its parent must exist). False with errno set.
    bool Open(const std::string& path, bool create = false, mode_t mode = 0700);
    bool IsOpen() const { return __fd >= 0; }
    // Opens the folder name inside the open folder parent, looked up through parent's handle and
    // refused as Open refuses a path (a link at the name: ELOOP; no folder: ENOTDIR). With
    // createNew it is made first with mode, and a name that exists already is refused (EEXIST).
    bool OpenIn(const PlainFolder& parent, const std::string& name, bool createNew = false, mode_t mode = 0700);
    // Takes (LOCK_SH, LOCK_EX) or lets go of (LOCK_UN) the flock(2) lock of the folder without
    // waiting for another process that holds it (false then, errno EWOULDBLOCK).
    bool TryLock(int operation) const;
    // Whether the folder has been removed since it was opened (no name leads to it any more).
    bool IsRemoved() const;

    // Sets the folder's own mode.
    bool SetMode(mode_t mode) const;
    // The names the folder holds, "." and ".." left out.
    bool List(std::vector<Entry>& entries) const;
    // Opens the file name of the folder as PlainFile::Open opens a path: the descriptor, or -1.
    int OpenFile(const std::string& name, int flags, mode_t mode = 0600) const;
    // Makes the file name, which must not exist yet (EEXIST), holding bytes. On failure nothing
    // is left at the name.
    bool WriteNewFile(const std::string& name, const std::string& bytes, mode_t mode = 0600) const;
    // Reads the file name whole into bytes (refused as OpenFile refuses; EFBIG when it holds more
    // than limit bytes).
    bool ReadFile(const std::string& name, std::size_t limit, std::string& bytes) const;
    // Removes the name from the folder: a link goes as itself, a folder only when empty.
    bool Remove(const std::string& name) const;

private:
    int __fd = -1;
};

}  // namespace Sim
