// CVOConnection: the SQLite handle, the statement cache and the grouping of unflushed writes (see the header).
#include "dataaccess/CVOConnection.h"

#include "dataaccess/CVORecordset.h"
#include "platform/core/DevicePath.h"

#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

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
    if (!m_bGroupOpen || !m_db)
        return TRUE;
    // A commit that fails stays open for the next attempt (busy) or was rolled back by the engine (I/O error).
    const BOOL ok = Exec("COMMIT");
    SyncGroupState();
    return ok;
}

BOOL CVOConnection::RollbackPending() {
    ++m_nChanges; // rows that cursors hold may be gone again
    if (!m_db || sqlite3_get_autocommit(m_db)) {
        m_bGroupOpen = FALSE; // nothing open, or the engine rolled back already (a full disk)
        return TRUE;
    }
    const BOOL ok = Exec("ROLLBACK");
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

sqlite3* CVOConnection::Handle() {
    if (m_db && m_strOpenedPath == DatabasePath())
        return m_db;
    ReleaseFile();
    return OpenHandle() ? m_db : nullptr;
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
    const CString& path = DatabasePath();
    if (path.IsEmpty())
        return FALSE;
    const std::string host = HostPathOf(path, false);
    uint64_t dev = 0, ino = 0;
    if (!FileIdentity(host, dev, ino))
        return FALSE;
    sqlite3* db = nullptr;
    // One thread uses a connection at a time, so SQLite's own locking of the handle is not needed.
    if (sqlite3_open_v2(host.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return FALSE;
    }
    m_db = db;
    // The first statement reads the file header: a file that is not a database fails here and is left untouched.
    if (!Exec("PRAGMA journal_mode=DELETE") || !Exec("PRAGMA synchronous=FULL")) {
        CloseHandle();
        return FALSE;
    }
    sqlite3_busy_timeout(m_db, 2000);
    m_strOpenedPath = path;
    m_hostPath = host;
    m_fileDev = dev;
    m_fileIno = ino;
    return TRUE;
}

void CVOConnection::CloseHandle() {
    FinalizeStatements();
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_bGroupOpen = FALSE;
    m_strOpenedPath.Empty();
    m_hostPath.clear();
    m_fileDev = m_fileIno = 0;
}

void CVOConnection::FinalizeStatements() {
    for (auto& [text, stmt] : m_statements)
        sqlite3_finalize(stmt);
    m_statements.clear();
    ++m_nStatementGeneration;
}

BOOL CVOConnection::Exec(const char* sql) {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

BOOL CVOConnection::CreateDatabase(const CString& devicePath) {
    const std::string host = HostPathOf(devicePath, true);
    if (host.empty())
        return FALSE;
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0)
        return FALSE; // exists already
    // A handle still open on a file of that name (deleted behind it) is given up first.
    ReleaseFile();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(host.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Writing the journal mode puts the header on disk, so the file is a database from now on.
    const bool ok = rc == SQLITE_OK && sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version=0", nullptr,
                                                    nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok && ::stat(host.c_str(), &st) == 0;
}

BOOL CVOConnection::DatabaseFileExists() const {
    const CString& path = DatabasePath();
    uint64_t dev = 0, ino = 0;
    return !path.IsEmpty() && FileIdentity(HostPathOf(path, false), dev, ino);
}

sqlite3_stmt* CVOConnection::Statement(const std::string& sql) {
    if (!Handle())
        return nullptr;
    if (auto it = m_statements.find(sql); it != m_statements.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    if (m_statements.size() >= kStatementCacheLimit) {
        ++m_nStatementGeneration;
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (sqlite3_stmt_busy(it->second)) {
                ++it;
            } else {
                sqlite3_finalize(it->second);
                it = m_statements.erase(it);
            }
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail) != SQLITE_OK ||
        !stmt || !IsBlankTail(tail)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    m_statements.emplace(sql, stmt);
    return stmt;
}

BOOL CVOConnection::BeginGroup() {
    if (m_bGroupOpen)
        return TRUE;
    m_bGroupOpen = Exec("BEGIN");
    return m_bGroupOpen;
}

void CVOConnection::SyncGroupState() {
    m_bGroupOpen = m_db && !sqlite3_get_autocommit(m_db);
}

BOOL CVOConnection::Write(sqlite3_stmt* stmt, BOOL bFlush) {
    if (!stmt || !m_db)
        return FALSE;
    if (!bFlush)
        BeginGroup();
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    ++m_nChanges;
    BOOL ok = rc == SQLITE_DONE;
    SyncGroupState();
    // The flushed write and every unflushed one before it become durable in one commit.
    if (bFlush && m_bGroupOpen && !CommitPending())
        ok = FALSE;
    return ok;
}

BOOL CVOConnection::Command(sqlite3_stmt* stmt) {
    if (!stmt || !m_db)
        return FALSE;
    CommitPending();
    int rc;
    do
        rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
    sqlite3_reset(stmt);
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
