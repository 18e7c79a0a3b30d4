#pragma once
// One bounded wait for a lock that another process may hold, for a caller that makes the tries
// itself: Sim::LockWithin (a file's flock) and the busy handler of the device's table files
// (SQLite's locks of the account store). After each try that found the lock held the caller asks
// Again: a short pause and another try, until waitMs have passed (Sim/WaitDeadline.h: on the
// device's test clock when it has one, otherwise on the machine's monotonic clock).
//
// A road of the program (a request served, a screen opened, a sign-out) may take several locks,
// and each many times over. It waits one bound in all, not once each time: the locks this process
// has given up on lately are noted (the file's device and inode name the lock), each for as long
// as it is found held no more than waitMs after the last time it was; while any is noted, a lock
// found held (that one or another) is tried once, without waiting, and noted in turn. Once a lock
// is taken it is no longer noted; once no lock is, a lock found held is waited for again.
//
// A road may pause between its steps (a timer it waits for): the notes do not lapse while it
// pauses (Pause). A road may also be served by two programs, the one a launch starts going on
// with what the launching program began: a launch that gave up on a lock hands that over, and the
// program it starts begins with a lock noted as given up on (NoteGivenUpBefore).
#include <Sim/WaitDeadline.h>

#include <sys/stat.h>

namespace Sim {

class LockWait {
public:
    // The wait that begins now that a try found the lock of file held; a null file (one that
    // cannot be named) is waited for all the same but never noted.
    LockWait(const struct stat* pFile, int waitMs);

    // After a try that found the lock still held: true, after a short pause, while another try
    // is worth making; false once the wait is over (the lock is then noted as given up on).
    bool Again();

    // The lock of file has been taken: no longer noted.
    static void Taken(const struct stat& file);

    // A lock of this process's road was given up on before this process had the road (by the
    // launch that started it): noted as a lock given up on now, one that no file names (so no
    // lock taken ends the note; it lapses as the others do).
    static void NoteGivenUpBefore();

    // A pause of the road between two of its steps, for as long as the object lives: once it
    // goes, each lock noted when it began (and not since ended) is noted for as long as it was
    // then, however long the pause took. One pause at a time.
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        WaitDeadline __began;
    };

private:
    bool __known;
    dev_t __device;
    ino_t __inode;
    int __waitMs;
    bool __over;  // given up, or a single try
    WaitDeadline __deadline;
    int __pauseUs = 200;
};

}  // namespace Sim
