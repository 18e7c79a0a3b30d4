#pragma once
// The file layer (SQLite's VFS) of the device's table files: the system's default one, with one
// change to how the locks of a WAL file's shared memory are waited for.
//
// SQLite takes those locks (the "-shm" file's: the writer's, the checkpointer's, the readers'
// marks) past its busy handler: a reader that finds every read-mark slot held by another process
// tries again on its own, sleeping a little longer each time, for about ten seconds before the
// read fails, however long the connection's busy handler would have waited. Here, once SQLite
// pauses between such tries (it has found a lock held several times in a row), the next lock it
// finds held is reported as a busy database (SQLITE_BUSY_TIMEOUT, which SQLite passes on without
// trying again): the read stops, and SQLite asks the connection's busy handler whether to begin it
// again, as for any lock of the file. These locks so count in the same bound as the file's own
// (Sim/LockWait.h, SqliteConnection). A lock found free, or held only now and then (another
// process reading beside this one), is taken as before, with no pause and no busy handler.
namespace Sim {

class SqliteBoundedVfs {
public:
    // The name to open a database with (sqlite3_open_v2's last argument), the layer registered
    // with SQLite on the first call; null when it cannot be (SQLite's default one is used then).
    static const char* Name();

    SqliteBoundedVfs() = delete;
};

}  // namespace Sim
