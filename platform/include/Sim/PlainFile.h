#pragma once
// Opening a file that a program creates or writes in a folder other apps of the device can
// write into (the package's data folder, run/): a name there may hold what another process
// planted, and writing through it would reach a file the program never meant to touch.
// Open refuses, before it changes anything:
// - a symbolic link at the name (errno ELOOP): nothing is created at, or written to, its target;
// - a file with a second name, a hard link (EMLINK): truncating or writing it would change the
//   other name's file as well;
// - anything but a regular file (EPERM): a FIFO (never waited on), a socket, a device; a folder
//   is refused as open(2) refuses it for writing (EISDIR).
// O_TRUNC empties the file only after these checks. The descriptor is close-on-exec.
// A file the programs only read is opened by OpenToRead, with the same refusals but one: a file
// with a second name is read (reading it changes nothing). ReadFile reads one whole within a
// bound: every file either program reads goes through these two.
// Paths are real paths (already mapped into the device where that applies).
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace Sim {

class PlainFile {
public:
    // Opens path with flags (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT, O_TRUNC, O_APPEND as
    // wanted; a new file gets mode). The descriptor, or -1 with errno set.
    static int Open(const std::string& path, int flags, mode_t mode = 0600);
    // The same for a path relative to the open folder descriptor folder (as openat(2)).
    static int OpenAt(int folder, const std::string& path, int flags, mode_t mode = 0600);
    // Opens path only to read it, without waiting and without following what may be planted
    // at its name: a symbolic link is refused (ELOOP), and so is anything but a regular file
    // (EPERM: a FIFO, never waited on, a socket, a device; EISDIR: a folder). The descriptor,
    // or -1 with errno set.
    static int OpenToRead(const std::string& path);
    // Reads the descriptor fd to its end into bytes: a small file that another process may
    // have written, so at most limit bytes. False when a read fails (errno as read(2) set it)
    // or the content is larger than limit (EFBIG; bytes is then empty).
    static bool Read(int fd, std::size_t limit, std::string& bytes);
    // Reads the file at path whole into bytes, opened as OpenToRead opens it: at most limit
    // bytes (a larger file is EFBIG, told by its size before a byte is read). False with errno
    // set (ENOENT: there is no file), bytes then empty.
    static bool ReadFile(const std::string& path, std::size_t limit, std::string& bytes);
    // Takes (LOCK_SH, LOCK_EX) or lets go of (LOCK_UN) the flock(2) lock of fd without waiting
    // for another process that holds it: false then (errno EWOULDBLOCK), or on another failure.
    static bool TryLock(int fd, int operation);

    PlainFile() = delete;
};

}  // namespace Sim
