// CVOConnection: the SQLite handle, the statement cache and the grouping of unflushed writes (see the header).
#include "dataaccess/CVOConnection.h"

#include "dataaccess/CVORecordset.h"
#include "platform/core/DevicePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

CString& DatabasePath() {
    static CString s_path;
    return s_path;
}

// The host file behind a device path, or "" when the path is not a valid device path.
std::string HostPathOf(const CString& devicePath, bool forCreate) {
    std::string host;
    if (!DevicePathToHost(devicePath, host, forCreate))
        return std::string();
    return host;
}

using FileState = CVOConnection::FileState;

// A lock another program holds for a few seconds is waited for.
constexpr int kBusyTimeoutMs = 5000;

// What an engine error says about the file.
struct ErrorState {
    int primary;
    FileState state;
};
constexpr ErrorState kErrorStates[] = {
    {SQLITE_OK, CVOConnection::FILE_OK},
    {SQLITE_BUSY, CVOConnection::FILE_LOCKED},
    {SQLITE_LOCKED, CVOConnection::FILE_LOCKED},
    {SQLITE_NOTADB, CVOConnection::FILE_DAMAGED},
    {SQLITE_CORRUPT, CVOConnection::FILE_DAMAGED},
    {SQLITE_FORMAT, CVOConnection::FILE_DAMAGED},
    {SQLITE_READONLY, CVOConnection::FILE_READONLY},
};

FileState StateOf(int rc) {
    for (const ErrorState& e : kErrorStates)
        if (e.primary == (rc & 0xFF))
            return e.state;
    return CVOConnection::FILE_UNREADABLE; // cannot open, I/O error, permission, ...
}

off_t FileSize(const std::string& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 ? st.st_size : 0;
}

// A journal with content beside the file: the file alone does not hold everything yet.
bool JournalBeside(const std::string& host) {
    return FileSize(host + "-wal") > 0 || FileSize(host + "-journal") > 0;
}

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A database file shorter than its header says was cut short (SQLite would read the missing pages as empty ones
// and fail later, somewhere in the data). The page count of the header counts only while it is valid (its copy of
// the change counter matches) and no journal lies beside the file, which may still hold pages for it. A file
// without the database signature is left to SQLite, which calls it no database.
bool CutShort(const std::string& host, off_t size) {
    if (JournalBeside(host))
        return false;
    unsigned char header[100] = {};
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got < ssize_t(sizeof header))
        return true; // an empty file, or not even a whole header: this program never leaves one at the path
    if (std::memcmp(header, "SQLite format 3", 16) != 0)
        return false;
    const uint32_t sizeField = uint32_t(header[16]) << 8 | header[17];
    const uint32_t pageSize = sizeField == 1 ? 65536u : sizeField; // 1 stands for 65536
    const uint32_t pages = BigEndian32(header + 28);
    if (pages == 0 || BigEndian32(header + 24) != BigEndian32(header + 92))
        return false;
    return uint64_t(pages) * pageSize > uint64_t(size);
}

// Makes a rename or a new entry in the folder of the host path durable.
void SyncFolderOf(const std::string& host) {
    const size_t slash = host.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : host.substr(0, slash ? slash : 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without ever replacing what is at the target.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the target is checked first.
    struct stat st {};
    return ::lstat(to.c_str(), &st) != 0 && errno == ENOENT && std::rename(from.c_str(), to.c_str()) == 0;
}

// A journal beside a file that is gone belongs to no database any more; a new file at that place would take its
// pages for its own. It is kept under a name of its own, "<file>-wal.orphan-1" and so on; the shared-memory index
// is only derived data and goes.
void KeepOrphanJournals(const std::string& host) {
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = host + suffix;
        struct stat st {};
        if (::lstat(journal.c_str(), &st) != 0)
            continue;
        for (int n = 1; n < 1000; ++n)
            if (RenameNoReplace(journal, journal + ".orphan-" + std::to_string(n)))
                break;
    }
    ::unlink((host + "-shm").c_str());
}

// Copies the write-ahead log into the file and empties it, on a handle of the file.
void Checkpoint(Sqlite::Database& db) {
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool FileIdentity(const std::string& host, uint64_t& dev, uint64_t& ino) {
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    dev = uint64_t(st.st_dev);
    ino = uint64_t(st.st_ino);
    return true;
}

// A statement text is one statement: what follows it may only be blanks, comments and semicolons.
bool IsBlankTail(const char* tail) {
    while (tail && *tail) {
        const char c = *tail;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
            ++tail;
        } else if (c == '-' && tail[1] == '-') {
            while (*tail && *tail != '\n')
                ++tail;
        } else if (c == '/' && tail[1] == '*') {
            const char* end = std::strstr(tail + 2, "*/");
            if (!end)
                return false;
            tail = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// More statements than this in the cache and the idle ones are dropped; the system uses a few dozen texts.
constexpr size_t kStatementCacheLimit = 256;

} // namespace

CVOConnection::CVOConnection(LPCWSTR /*lpszProvider*/) {}

CVOConnection::~CVOConnection() {
    ReleaseFile();
    for (CVORecordset* pRecordset : m_recordsets)
        pRecordset->OnConnectionGone();
    m_recordsets.clear();
}

BOOL CVOConnection::Initialize() {
    return TRUE;
}

void CVOConnection::SetDatabasePath(LPCWSTR lpszPath) {
    DatabasePath() = lpszPath ? lpszPath : L"";
}

const CString& CVOConnection::GetDatabasePath() {
    return DatabasePath();
}

CVOConnection& CVOConnection::Shared() {
    static CVOConnection s_connection;
    return s_connection;
}

BOOL CVOConnection::CommitPending() {
    if (!m_group.IsOpen() || !m_db)
        return TRUE;
    // A commit that fails stays open for the next attempt (busy) or was rolled back by the engine (I/O error).
    const BOOL ok = m_group.Commit() == SQLITE_OK;
    SyncGroupState();
    return ok;
}

BOOL CVOConnection::RollbackPending() {
    ++m_nChanges; // rows that cursors hold may be gone again
    if (!m_db || !m_group.Adopt(m_db))
        return TRUE; // nothing open, or the engine rolled back already (a full disk)
    const BOOL ok = m_group.Rollback() == SQLITE_OK;
    SyncGroupState();
    return ok;
}

BOOL CVOConnection::ExecUnflushed(const CString& sql) {
    return Write(Statement(sql.ToUtf8()), FALSE);
}

BOOL CVOConnection::ReleaseFile() {
    const BOOL ok = CommitPending();
    CloseHandle();
    return ok;
}

Sqlite::Database* CVOConnection::Handle() {
    if (m_db && m_strOpenedPath == DatabasePath())
        return &m_db;
    ReleaseFile();
    return OpenHandle() ? &m_db : nullptr;
}

void CVOConnection::CheckFile() {
    if (!m_db)
        return;
    uint64_t dev = 0, ino = 0;
    if (m_strOpenedPath != DatabasePath() || !FileIdentity(m_hostPath, dev, ino) || dev != m_fileDev ||
        ino != m_fileIno)
        ReleaseFile(); // another path, or the file was deleted or replaced behind the handle
}

BOOL CVOConnection::OpenHandle() {
    m_lastState = FILE_MISSING;
    const CString& path = DatabasePath();
    if (path.IsEmpty())
        return FALSE;
    const std::string host = HostPathOf(path, false);
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0) {
        if (!host.empty() && errno != ENOENT)
            m_lastState = FILE_UNREADABLE;
        return FALSE;
    }
    if (!S_ISREG(st.st_mode)) {
        m_lastState = FILE_UNREADABLE; // a folder or a device where the file should be
        return FALSE;
    }
    if (CutShort(host, st.st_size)) {
        m_lastState = FILE_DAMAGED;
        return FALSE;
    }
    Sqlite::Database db;
    // One thread uses a connection at a time, so SQLite's own locking of the handle is not needed.
    const int rc = db.Open(host, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) {
        m_lastState = StateOf(rc) == FILE_OK ? FILE_UNREADABLE : StateOf(rc);
        return FALSE;
    }
    m_db = std::move(db);
    m_lastState = Configure();
    if (m_lastState != FILE_OK) {
        CloseHandle();
        return FALSE;
    }
    m_strOpenedPath = path;
    m_hostPath = host;
    m_fileDev = uint64_t(st.st_dev);
    m_fileIno = uint64_t(st.st_ino);
    return TRUE;
}

CVOConnection::FileState CVOConnection::Configure() {
    // Before the first statement, so that a lock held briefly by another program is waited for.
    m_db.SetBusyTimeout(kBusyTimeoutMs);
    // SQLite falls back to reading a file it may not write; the program could then store nothing.
    if (m_db.IsReadOnly())
        return FILE_READONLY;
    // The first statement reads the header and the structure: a file that is no database fails here and is left
    // untouched. Only then the journal mode is set, which writes to the file.
    for (const char* sql :
         {"SELECT count(*) FROM sqlite_master", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        const FileState state = StateOf(m_db.Exec(sql));
        if (state != FILE_OK)
            return state;
    }
    return FILE_OK;
}

CVOConnection::FileState CVOConnection::Probe() {
    CheckFile();
    if (Handle())
        return FILE_OK;
    if (m_lastState == FILE_OK)
        m_lastState = FILE_UNREADABLE;
    return m_lastState;
}

BOOL CVOConnection::SettleFile(const CString& devicePath) {
    std::string host;
    if (!DevicePathToHost(devicePath, host, false))
        return TRUE; // no file, nothing pending
    if (m_db && m_hostPath == host) {
        CommitPending();
        Checkpoint(m_db);
        CloseHandle();
    }
    if (JournalBeside(host)) {
        // A journal left by a crash or by another handle: reading the file takes it in (a rollback journal is
        // rolled back, a log recovered), the checkpoint copies the log into the file, closing removes it.
        Sqlite::Database db;
        if (db.Open(host, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX) == SQLITE_OK) {
            db.SetBusyTimeout(kBusyTimeoutMs);
            if (db.Exec("SELECT count(*) FROM sqlite_master") == SQLITE_OK)
                Checkpoint(db);
        }
        db.Close();
    }
    return !JournalBeside(host);
}

BOOL CVOConnection::MoveFileAside(const CString& fromDevicePath, const CString& toDevicePath) {
    SettleFile(fromDevicePath);
    std::string from, to;
    if (!DevicePathToHost(fromDevicePath, from, false) || !DevicePathToHost(toDevicePath, to, true))
        return FALSE;
    if (m_db && m_hostPath == from)
        ReleaseFile();
    if (!RenameNoReplace(from, to))
        return FALSE;
    // What could not be settled belongs to the file and moves with it; an empty journal holds nothing, and the
    // shared-memory index is rebuilt from the log.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (FileSize(from + suffix) > 0)
            std::rename((from + suffix).c_str(), (to + suffix).c_str());
        else
            ::unlink((from + suffix).c_str());
    }
    ::unlink((from + "-shm").c_str());
    SyncFolderOf(from);
    SyncFolderOf(to);
    return TRUE;
}

void CVOConnection::CloseHandle() {
    FinalizeStatements();
    m_group = Sqlite::Transaction(); // what a failed commit left open is rolled back, as closing would
    m_db.Close();
    m_strOpenedPath.Empty();
    m_hostPath.clear();
    m_fileDev = m_fileIno = 0;
}

void CVOConnection::FinalizeStatements() {
    m_statements.clear();
    ++m_nStatementGeneration;
}

BOOL CVOConnection::CreateDatabase(const CString& devicePath) {
    const std::string host = HostPathOf(devicePath, true);
    if (host.empty())
        return FALSE;
    struct stat st {};
    if (::lstat(host.c_str(), &st) == 0 || errno != ENOENT)
        return FALSE; // exists already, or cannot be looked at: never made anew
    // A handle still open on a file of that name (deleted behind it) is given up first.
    ReleaseFile();
    // Made under a name of its own (what a creation cut short left there goes first) and renamed into place when
    // its header is on disk: the path never shows a half-made file.
    const std::string made = host + ".new";
    for (const char* suffix : {"", "-wal", "-journal", "-shm"})
        ::unlink((made + suffix).c_str());
    Sqlite::Database db;
    const int rc = db.Open(made, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The first write puts the header on disk; closing copies the log into the file and syncs it.
    bool ok = rc == SQLITE_OK &&
              db.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA user_version=0") == SQLITE_OK;
    db.Close();
    if (ok)
        KeepOrphanJournals(host);
    ok = ok && !JournalBeside(made) && RenameNoReplace(made, host);
    if (!ok) {
        for (const char* suffix : {"", "-wal", "-journal", "-shm"})
            ::unlink((made + suffix).c_str());
        return FALSE;
    }
    ::unlink((made + "-shm").c_str());
    SyncFolderOf(host);
    return TRUE;
}

BOOL CVOConnection::DatabaseFileExists() const {
    const CString& path = DatabasePath();
    uint64_t dev = 0, ino = 0;
    return !path.IsEmpty() && FileIdentity(HostPathOf(path, false), dev, ino);
}

Sqlite::Statement* CVOConnection::Statement(const std::string& sql) {
    if (!Handle())
        return nullptr;
    if (auto it = m_statements.find(sql); it != m_statements.end()) {
        it->second.Reset();
        it->second.ClearBindings();
        return &it->second;
    }
    if (m_statements.size() >= kStatementCacheLimit) {
        ++m_nStatementGeneration;
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (it->second.IsBusy()) {
                ++it;
            } else {
                it = m_statements.erase(it);
            }
        }
    }
    Sqlite::Statement stmt;
    if (stmt.Prepare(m_db, sql, true) != SQLITE_OK || !stmt || !IsBlankTail(sql.c_str() + stmt.Consumed()))
        return nullptr;
    return &m_statements.emplace(sql, std::move(stmt)).first->second;
}

BOOL CVOConnection::BeginGroup() {
    if (m_group.IsOpen())
        return TRUE;
    return m_group.Begin(m_db, Sqlite::Transaction::Kind::Deferred) == SQLITE_OK;
}

void CVOConnection::SyncGroupState() {
    // A transaction the engine holds open is the group's, also one that a command began.
    if (m_db.InTransaction())
        m_group.Adopt(m_db);
}

BOOL CVOConnection::Write(Sqlite::Statement* stmt, BOOL bFlush) {
    if (!stmt || !m_db)
        return FALSE;
    if (!bFlush)
        BeginGroup();
    const int rc = stmt->Step();
    stmt->Reset();
    ++m_nChanges;
    BOOL ok = rc == SQLITE_DONE;
    SyncGroupState();
    // The flushed write and every unflushed one before it become durable in one commit.
    if (bFlush && m_group.IsOpen() && !CommitPending())
        ok = FALSE;
    return ok;
}

BOOL CVOConnection::Command(Sqlite::Statement* stmt) {
    if (!stmt || !m_db)
        return FALSE;
    CommitPending();
    int rc;
    do
        rc = stmt->Step();
    while (rc == SQLITE_ROW);
    stmt->Reset();
    ++m_nChanges;
    SyncGroupState();
    return rc == SQLITE_DONE;
}

void CVOConnection::NoteStatement(const CString& sql) {
    if (m_hook)
        m_hook(sql);
}

void CVOConnection::Attach(CVORecordset* pRecordset) {
    m_recordsets.insert(pRecordset);
}

void CVOConnection::Detach(CVORecordset* pRecordset) {
    m_recordsets.erase(pRecordset);
    if (m_recordsets.empty())
        ReleaseFile(); // nothing is bound any more: the file is free
}
