#pragma once
// Replaces a file's content in one step, for every file the stand-in and the tools rewrite
// (registry files, device facts, copies, port lists, snapshots, package tables): the new bytes
// go to a temporary file in the same folder, which is written, flushed to the disk (fsync) and
// renamed over the file; then the folder itself is flushed so the rename outlives a crash.
// A reader sees the old content or the new one, never a part of either. A failed step leaves
// the file as it was, removes the temporary file and is reported: as a result code, and as a
// text that names the step and the system's error. Once the rename is done the write is: a
// failing flush of the folder after it is logged, and the write reported done.
//
// The temporary file is "<path>.tmpXXXXXX", locked (flock) by its writer from before it is
// written until it has been renamed. A writer that ended before that (killed) leaves it behind:
// each write of the file removes the copies of it that no writer holds any more (and leaves a
// copy another writer, in this process or another, is still writing).
//
// Paths are real paths (already mapped into the device where that applies).
#include <Tizen/Base/Result.h>

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace Sim {

class AtomicFile {
public:
    // Writes data as the whole new content of path (created with mode when it is new; an
    // existing file gets mode as well). E_SUCCESS or the failing step's code; pError, when
    // given, receives the text of a failure.
    static result Write(const std::string& path, const std::string& data, mode_t mode = 0600,
                        std::string* pError = nullptr);

    // The same in steps, for content that is produced piece by piece:
    //   AtomicFile file(path); file.Open(); file.Append(...)...; file.Commit();
    // A writer destroyed before a successful Commit removes its temporary file.
    explicit AtomicFile(std::string path, mode_t mode = 0600);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    result Open();
    result Append(const void* pData, std::size_t length);
    // Flushes and puts the file in place. replaceExisting false refuses a file that exists at
    // path by then (E_FILE_ALREADY_EXIST), atomically: a file that appears meanwhile stays.
    result Commit(bool replaceExisting = true);
    // The text of the last failure ("" when none).
    const std::string& Error() const { return __error; }

    // The platform's result for a system error number (errno).
    static result ResultFromErrno(int err);

    // Removes the temporary copies of path that writers which ended before putting them in place
    // left beside it; a copy that its writer still holds stays. withOlderNames: "<path>.XXXXXX"
    // too, as earlier versions of the registry named them, for a caller that holds the lock all
    // writers of path take (no such copy can be one being written then).
    static void RemoveStaleCopies(const std::string& path, bool withOlderNames = false);

private:
    result Fail(const std::string& step, int err);
    // Flushes folder (the rename in it) to the disk; a failure is logged, not returned.
    static void FlushFolder(const std::string& folder);
    void Discard();

    std::string __path;
    std::string __tempPath;
    mode_t __mode;
    int __fd;
    bool __committed;
    std::string __error;
};

}  // namespace Sim
