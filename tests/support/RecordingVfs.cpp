// RecordingVfs: the file layer in front of SQLite's default one (see the header).
#include "support/RecordingVfs.h"

#include <cstring>
#include <mutex>
#include <sqlite3.h>

namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> syncs;
    std::string refused;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
};

State& S() {
    static State s_state;
    return s_state;
}

// Our file: the name it was opened with, then the default layer's file.
struct File {
    sqlite3_file base;
    std::string* name;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* F(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}
sqlite3_file* R(sqlite3_file* f) {
    return F(f)->real();
}

int Close(sqlite3_file* f) {
    const int rc = R(f)->pMethods->xClose(R(f));
    delete F(f)->name;
    F(f)->name = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xRead(R(f), p, n, o);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xWrite(R(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) {
    return R(f)->pMethods->xTruncate(R(f), n);
}
int Sync(sqlite3_file* f, int flags) {
    {
        std::lock_guard lock(S().mutex);
        S().syncs.push_back(*F(f)->name);
    }
    return R(f)->pMethods->xSync(R(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* p) {
    return R(f)->pMethods->xFileSize(R(f), p);
}
int Lock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xLock(R(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xUnlock(R(f), l);
}
int CheckReserved(sqlite3_file* f, int* p) {
    return R(f)->pMethods->xCheckReservedLock(R(f), p);
}
int FileControl(sqlite3_file* f, int op, void* p) {
    return R(f)->pMethods->xFileControl(R(f), op, p);
}
int SectorSize(sqlite3_file* f) {
    return R(f)->pMethods->xSectorSize(R(f));
}
int Characteristics(sqlite3_file* f) {
    return R(f)->pMethods->xDeviceCharacteristics(R(f));
}
int ShmMap(sqlite3_file* f, int i, int sz, int extend, void volatile** pp) {
    return R(f)->pMethods->xShmMap(R(f), i, sz, extend, pp);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    R(f)->pMethods->xShmBarrier(R(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return R(f)->pMethods->xShmUnmap(R(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** pp) {
    return R(f)->pMethods->xFetch(R(f), o, n, pp);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return R(f)->pMethods->xUnfetch(R(f), o, p);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = F(f);
    file->base.pMethods = nullptr;
    file->name = nullptr;
    const std::string path = name ? name : "";
    {
        std::lock_guard lock(S().mutex);
        if (!S().refused.empty() && path == S().refused && (flags & SQLITE_OPEN_MAIN_DB))
            return SQLITE_CANTOPEN;
    }
    const int rc = S().real->xOpen(S().real, name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK || !file->real()->pMethods)
        return rc;
    sqlite3_io_methods& methods = S().methods;
    methods.iVersion = file->real()->pMethods->iVersion;
    file->name = new std::string(path);
    file->base.pMethods = &methods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return S().real->xDelete(S().real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return S().real->xAccess(S().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return S().real->xFullPathname(S().real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return S().real->xDlOpen(S().real, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
    S().real->xDlError(S().real, n, out);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return S().real->xDlSym(S().real, h, sym);
}
void DlClose(sqlite3_vfs*, void* h) {
    S().real->xDlClose(S().real, h);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return S().real->xRandomness(S().real, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return S().real->xSleep(S().real, us);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return S().real->xCurrentTime(S().real, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return S().real->xGetLastError(S().real, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return S().real->xCurrentTimeInt64(S().real, out);
}

void Prepare() {
    State& s = S();
    if (s.real)
        return;
    s.real = sqlite3_vfs_find(nullptr);
    s.methods = sqlite3_io_methods{
        3,        Close,         Read,        Write,      Truncate,        Sync,   FileSize, Lock,
        Unlock,   CheckReserved, FileControl, SectorSize, Characteristics, ShmMap, ShmLock,  ShmBarrier,
        ShmUnmap, Fetch,         Unfetch};
    sqlite3_vfs& v = s.vfs;
    v.iVersion = 2;
    v.szOsFile = int(sizeof(File)) + s.real->szOsFile;
    v.mxPathname = s.real->mxPathname;
    v.zName = "valdrex-recording";
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xDlOpen = DlOpen;
    v.xDlError = DlError;
    v.xDlSym = DlSym;
    v.xDlClose = DlClose;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = GetLastError;
    v.xCurrentTimeInt64 = CurrentTimeInt64;
}

} // namespace

RecordingVfs::RecordingVfs() {
    Prepare();
    Clear();
    RefuseOpen("");
    sqlite3_vfs_register(&S().vfs, 1);
}

RecordingVfs::~RecordingVfs() {
    RefuseOpen("");
    // Connections still open on the layer keep working: it forwards to the default layer, which is the default
    // again from now on.
    sqlite3_vfs_register(S().real, 1);
}

std::vector<std::string> RecordingVfs::Syncs() const {
    std::lock_guard lock(S().mutex);
    return S().syncs;
}

int RecordingVfs::SyncsOf(const std::string& hostPath) const {
    int n = 0;
    for (const std::string& name : Syncs())
        if (name == hostPath || name == hostPath + "-wal" || name == hostPath + "-journal")
            ++n;
    return n;
}

void RecordingVfs::Clear() {
    std::lock_guard lock(S().mutex);
    S().syncs.clear();
}

void RecordingVfs::RefuseOpen(const std::string& hostPath) {
    std::lock_guard lock(S().mutex);
    S().refused = hostPath;
}
