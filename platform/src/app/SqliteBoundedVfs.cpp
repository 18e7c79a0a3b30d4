#include "SqliteBoundedVfs.h"

#include <sqlite3.h>

#include <mutex>

namespace Sim {

namespace {

// A file of this layer: its methods forward to the default layer's file, which follows it in
// the memory SQLite gives (szOsFile covers both).
struct alignas(8) BoundedFile {
    sqlite3_file base;    // methods: kMethods, of the wrapped file's version
    sqlite3_file* pReal;  // the default layer's file
    bool heldAfterPause;  // SQLite has paused between tries of a held lock of this file
};

sqlite3_file* Real(sqlite3_file* pFile) { return reinterpret_cast<BoundedFile*>(pFile)->pReal; }

sqlite3_vfs* gpDefault = nullptr;
sqlite3_vfs gVfs;

// The file whose shared-memory lock (or mapping) was last found held on this thread: the one whose
// retry SQLite pauses for when it sleeps next. Only SQLite's own retries of those locks sleep
// through the layer, as the connections' busy handler is the device's (SqliteConnection).
thread_local BoundedFile* tHeld = nullptr;

void Forget(BoundedFile* p) {
    if (tHeld == p) tHeld = nullptr;
    p->heldAfterPause = false;
}

// What a shared-memory call that found a lock held answers: at the first one after a pause of
// SQLite's retries, a busy database, which ends the retries and goes to the busy handler.
int Held(BoundedFile* p) {
    if (p->heldAfterPause) {
        p->heldAfterPause = false;
        if (tHeld == p) tHeld = nullptr;
        return SQLITE_BUSY_TIMEOUT;
    }
    tHeld = p;
    return SQLITE_BUSY;
}

int Close(sqlite3_file* pFile) {
    BoundedFile* p = reinterpret_cast<BoundedFile*>(pFile);
    Forget(p);
    return p->pReal->pMethods->xClose(p->pReal);
}
int Read(sqlite3_file* pFile, void* pBuf, int amount, sqlite3_int64 offset) {
    return Real(pFile)->pMethods->xRead(Real(pFile), pBuf, amount, offset);
}
int Write(sqlite3_file* pFile, const void* pBuf, int amount, sqlite3_int64 offset) {
    return Real(pFile)->pMethods->xWrite(Real(pFile), pBuf, amount, offset);
}
int Truncate(sqlite3_file* pFile, sqlite3_int64 size) { return Real(pFile)->pMethods->xTruncate(Real(pFile), size); }
int Sync(sqlite3_file* pFile, int flags) { return Real(pFile)->pMethods->xSync(Real(pFile), flags); }
int FileSize(sqlite3_file* pFile, sqlite3_int64* pSize) { return Real(pFile)->pMethods->xFileSize(Real(pFile), pSize); }
int Lock(sqlite3_file* pFile, int level) { return Real(pFile)->pMethods->xLock(Real(pFile), level); }
int Unlock(sqlite3_file* pFile, int level) { return Real(pFile)->pMethods->xUnlock(Real(pFile), level); }
int CheckReservedLock(sqlite3_file* pFile, int* pResult) {
    return Real(pFile)->pMethods->xCheckReservedLock(Real(pFile), pResult);
}
int FileControl(sqlite3_file* pFile, int op, void* pArg) {
    return Real(pFile)->pMethods->xFileControl(Real(pFile), op, pArg);
}
int SectorSize(sqlite3_file* pFile) { return Real(pFile)->pMethods->xSectorSize(Real(pFile)); }
int DeviceCharacteristics(sqlite3_file* pFile) { return Real(pFile)->pMethods->xDeviceCharacteristics(Real(pFile)); }
int ShmMap(sqlite3_file* pFile, int page, int pageSize, int extend, void volatile** pp) {
    BoundedFile* p = reinterpret_cast<BoundedFile*>(pFile);
    const int rc = p->pReal->pMethods->xShmMap(p->pReal, page, pageSize, extend, pp);
    return rc == SQLITE_BUSY ? Held(p) : rc;
}
int ShmLock(sqlite3_file* pFile, int offset, int n, int flags) {
    BoundedFile* p = reinterpret_cast<BoundedFile*>(pFile);
    const int rc = p->pReal->pMethods->xShmLock(p->pReal, offset, n, flags);
    if (rc == SQLITE_BUSY) return Held(p);
    if (rc == SQLITE_OK && (flags & SQLITE_SHM_LOCK) != 0) Forget(p);  // a lock taken: no retry runs
    return rc;
}
void ShmBarrier(sqlite3_file* pFile) { Real(pFile)->pMethods->xShmBarrier(Real(pFile)); }
int ShmUnmap(sqlite3_file* pFile, int deleteFlag) {
    BoundedFile* p = reinterpret_cast<BoundedFile*>(pFile);
    Forget(p);
    return p->pReal->pMethods->xShmUnmap(p->pReal, deleteFlag);
}
int Fetch(sqlite3_file* pFile, sqlite3_int64 offset, int amount, void** pp) {
    return Real(pFile)->pMethods->xFetch(Real(pFile), offset, amount, pp);
}
int Unfetch(sqlite3_file* pFile, sqlite3_int64 offset, void* p) {
    return Real(pFile)->pMethods->xUnfetch(Real(pFile), offset, p);
}

// One table per version a wrapped file may have (1 to 3): SQLite calls only the methods of the
// version a file gives, and the wrapped file has those.
constexpr sqlite3_io_methods MethodsOfVersion(int version) {
    return sqlite3_io_methods{version,
                              Close,
                              Read,
                              Write,
                              Truncate,
                              Sync,
                              FileSize,
                              Lock,
                              Unlock,
                              CheckReservedLock,
                              FileControl,
                              SectorSize,
                              DeviceCharacteristics,
                              ShmMap,
                              ShmLock,
                              ShmBarrier,
                              ShmUnmap,
                              Fetch,
                              Unfetch};
}
const sqlite3_io_methods kMethods[] = {MethodsOfVersion(1), MethodsOfVersion(2), MethodsOfVersion(3)};

int Open(sqlite3_vfs*, const char* zName, sqlite3_file* pFile, int flags, int* pOutFlags) {
    BoundedFile* p = reinterpret_cast<BoundedFile*>(pFile);
    p->pReal = reinterpret_cast<sqlite3_file*>(p + 1);
    p->heldAfterPause = false;
    const int rc = gpDefault->xOpen(gpDefault, zName, p->pReal, flags, pOutFlags);
    const sqlite3_io_methods* pReal = p->pReal->pMethods;
    if (pReal == nullptr) {
        p->base.pMethods = nullptr;  // nothing to close
    } else {
        const int version = pReal->iVersion < 1 ? 1 : (pReal->iVersion > 3 ? 3 : pReal->iVersion);
        p->base.pMethods = &kMethods[version - 1];
    }
    return rc;
}

// The pause of SQLite's retries of a held shared-memory lock: none here. The next lock found held
// ends the retries, and the connection's busy handler decides whether, and after what pause, the
// read begins again.
int Sleep(sqlite3_vfs*, int microseconds) {
    if (tHeld != nullptr) {
        tHeld->heldAfterPause = true;
        tHeld = nullptr;
        return 0;
    }
    return gpDefault->xSleep(gpDefault, microseconds);
}

int Delete(sqlite3_vfs*, const char* zName, int syncDir) { return gpDefault->xDelete(gpDefault, zName, syncDir); }
int Access(sqlite3_vfs*, const char* zName, int flags, int* pResult) {
    return gpDefault->xAccess(gpDefault, zName, flags, pResult);
}
int FullPathname(sqlite3_vfs*, const char* zName, int size, char* zOut) {
    return gpDefault->xFullPathname(gpDefault, zName, size, zOut);
}
void* DlOpen(sqlite3_vfs*, const char* zFilename) { return gpDefault->xDlOpen(gpDefault, zFilename); }
void DlError(sqlite3_vfs*, int size, char* zOut) { gpDefault->xDlError(gpDefault, size, zOut); }
void (*DlSym(sqlite3_vfs*, void* pHandle, const char* zSymbol))(void) {
    return gpDefault->xDlSym(gpDefault, pHandle, zSymbol);
}
void DlClose(sqlite3_vfs*, void* pHandle) { gpDefault->xDlClose(gpDefault, pHandle); }
int Randomness(sqlite3_vfs*, int size, char* zOut) { return gpDefault->xRandomness(gpDefault, size, zOut); }
int CurrentTime(sqlite3_vfs*, double* pTime) { return gpDefault->xCurrentTime(gpDefault, pTime); }
int GetLastError(sqlite3_vfs*, int size, char* zOut) { return gpDefault->xGetLastError(gpDefault, size, zOut); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* pTime) { return gpDefault->xCurrentTimeInt64(gpDefault, pTime); }

constexpr const char* kName = "varnek-bounded";

bool Register() {
    if (sqlite3_initialize() != SQLITE_OK) return false;
    gpDefault = sqlite3_vfs_find(nullptr);
    // Version 2 at least (the shared-memory methods, the 64-bit clock): SQLite's unix layer.
    if (gpDefault == nullptr || gpDefault->iVersion < 2 || gpDefault->xCurrentTimeInt64 == nullptr) return false;
    gVfs = sqlite3_vfs{};
    gVfs.iVersion = 2;
    gVfs.szOsFile = static_cast<int>(sizeof(BoundedFile)) + gpDefault->szOsFile;
    gVfs.mxPathname = gpDefault->mxPathname;
    gVfs.zName = kName;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    return sqlite3_vfs_register(&gVfs, 0) == SQLITE_OK;
}

}  // namespace

const char* SqliteBoundedVfs::Name() {
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [] { registered = Register(); });
    return registered ? kName : nullptr;
}

}  // namespace Sim
