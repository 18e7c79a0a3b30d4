#pragma once
// A program's log file (run/APPID.log, or in a test build the file a test names with VARNEK_LOG_FILE), opened
// safely and kept small:
// - It is opened only in a folder that is no link and that no other user may change (owned by
//   this user or root, not writable by group or others unless sticky, as /tmp is), never through
//   a link at its own name, and only when it is a plain file of this user with no second name:
//   a link planted there would otherwise get the log appended to its target.
// - Before a record would take it past kSizeLimit, the file is renamed to "<name>.1" (replacing
//   the older one) and a new file is started under its name, so the log never passes its limit
//   by more than a record. No lock is taken for this, so no other process can hold the roll up.
//   Two processes of one program may append to one log (an instance ending as the next one
//   starts, or a started app's stderr log beside its own records): only the file that the name
//   still holds is rolled, the new file takes the name in one step (renameat2 with
//   RENAME_EXCHANGE: the name is never missing), and a process that finds another one's new file
//   at the name gives it its name back; so the log is rolled once and a process whose file
//   another one has rolled moves to the new file. On a file system without that exchange the
//   full file is renamed and the name opened anew.
// Paths are real paths.
#include <cstddef>
#include <string>

namespace Sim {

class LogFile {
public:
    static constexpr long long kSizeLimit = 1024 * 1024;  // bytes of one file

    // Opens path for appending (created 0600, close-on-exec); -1 when it is refused (errno
    // ELOOP for a link, EPERM for a folder others may change or a file not this user's only one)
    // or cannot be opened.
    static int Open(const std::string& path);

    // fd is a log opened from path. When incoming more bytes would take its file past the limit,
    // rolls the log (or finds it rolled) and puts the new file on fd: the same descriptor number,
    // its close-on-exec flag kept. false when the full file cannot be rolled or the new file
    // cannot be opened; fd is then as it was.
    static bool MakeRoom(int fd, const std::string& path, std::size_t incoming);

    LogFile() = delete;
};

}  // namespace Sim
