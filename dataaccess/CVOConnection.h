// CVOConnection: the connection to the database file, over SQLite.
// The library-wide database path (a device path such as "\Valdrex\Valdrex.cdb") names the file every recordset
// opens. The SQLite handle is opened on first use and closed again when no recordset is bound to the connection
// any more, so that a program that has disconnected all its datasets leaves the file free for copying, replacing
// or deleting. "CREATE DATABASE '<path>'" creates the file.
// The file is opened in write-ahead-log mode with synchronous=FULL: a commit is one sync of the log, and a
// committed write survives a crash and a power loss. The busy time-out is set before the first statement, so a
// lock held briefly by another process is waited for. A file that cannot be used (damaged, locked, not readable or
// not writable) is never created anew or written over; the connection says why it failed (LastFileState).
// Writes: a write with the flush flag is committed and synced before it returns. Writes without it are grouped in one
// open transaction for speed; the group is committed by the next flushed write or statement, by CommitPending, by
// closing a recordset, when the last recordset unbinds, when the path changes and when the connection ends (the shared
// connection is a static object, so also at program end). Prepared statements are kept by their text, so a statement
// that repeats is parsed once. Left out on purpose: provider names and component registration (there is one engine),
// several database files open at once, use from several threads at a time.
#pragma once

#include "platform/core/CString.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/Statement.h"
#include "platform/sqlite/Transaction.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

class CVORecordset;

class CVOConnection {
public:
    // The provider name is accepted for the system's code; the engine is always SQLite.
    explicit CVOConnection(LPCWSTR lpszProvider = nullptr);
    virtual ~CVOConnection();
    CVOConnection(const CVOConnection&) = delete;
    CVOConnection& operator=(const CVOConnection&) = delete;

    // Nothing to prepare for SQLite; kept for the system's code. TRUE.
    static BOOL Initialize();

    // The library-wide database path (device path) that every recordset opens; empty until set.
    static void SetDatabasePath(LPCWSTR lpszPath);
    static const CString& GetDatabasePath();

    // The connection every dataset's recordset is bound to.
    static CVOConnection& Shared();

    // What is wrong with the database file, when anything is.
    enum FileState {
        FILE_OK,         // opens, and its structure can be read
        FILE_MISSING,    // no file at the path
        FILE_DAMAGED,    // not a database, or cut short
        FILE_LOCKED,     // another program holds it longer than the busy time-out
        FILE_UNREADABLE, // may not be read (or is no plain file)
        FILE_READONLY,   // may be read but not written
    };
    // Opens the file when it is not open and reads its structure. Never creates or changes the file.
    FileState Probe();
    // Why the last opening of the file failed (FILE_OK after a successful one).
    FileState LastFileState() const { return m_lastState; }

    // Leaves nothing pending beside the database file at the device path (the library-wide one by default):
    // unflushed writes are committed, the write-ahead log is copied into the file and removed, a rollback journal
    // left by a crash is rolled back, and the file is closed. Call it before anything copies, replaces or moves the
    // file. TRUE when the file stands alone (also when there is no file); FALSE when a journal is still beside it.
    BOOL SettleFile(const CString& devicePath);
    BOOL SettleFile() { return SettleFile(GetDatabasePath()); }
    // Settles the file and renames it to the new device path, which must not exist; the rename is synced, so it
    // survives a power loss. A journal that cannot be settled moves along with the file. FALSE when nothing moved.
    BOOL MoveFileAside(const CString& fromDevicePath, const CString& toDevicePath);

    // Commits the group of unflushed writes. Call it before anything copies, replaces or deletes the database
    // file and before recording that a job finished. TRUE when nothing was pending or the commit succeeded.
    BOOL CommitPending();
    // Rolls the group of unflushed writes back, so that none of them reaches the file: a bulk replacement that
    // could not be completed leaves the rows as they were. TRUE when nothing was pending or the rollback succeeded.
    BOOL RollbackPending();
    // Runs a command (DELETE ...) as an unflushed write: it joins the group and commits or rolls back with it.
    BOOL ExecUnflushed(const CString& sql);
    // Commits pending writes and closes the file handle; the next statement opens the file again.
    BOOL ReleaseFile();
    BOOL IsFileOpen() const { return m_db.IsOpen(); }
    BOOL HasPendingWrites() const { return m_group.IsOpen(); }

    // Called with every statement text a recordset of this connection is asked to open (for tests and traces).
    using StatementHook = std::function<void(const CString& sql)>;
    void SetStatementHook(StatementHook hook) { m_hook = std::move(hook); }

    // ---- used by CVORecordset and its cursors ----

    // The database file, opened on demand; null when there is no file or it is not a database. Reopens when the
    // path changed.
    Sqlite::Database* Handle();
    // Gives the handle up when the file was deleted or replaced behind it (checked when a statement opens).
    void CheckFile();
    // A prepared statement for the text, from the cache; reset and with its bindings cleared. Null when the
    // engine rejects it or when the text holds more than one statement.
    Sqlite::Statement* Statement(const std::string& sql);
    // Goes up whenever cached statements are finalized: a caller may keep a statement from Statement() while it
    // stands (and must reset it before use).
    uint64_t StatementGeneration() const { return m_nStatementGeneration; }
    // Runs a prepared statement that returns no rows; a flushed write is committed before this returns.
    BOOL Write(Sqlite::Statement* stmt, BOOL bFlush);
    // Runs a prepared command (DDL, DELETE ...): pending writes are committed first, the command itself is
    // committed at once.
    BOOL Command(Sqlite::Statement* stmt);
    // "CREATE DATABASE" for the device path: creates the file (FALSE when it exists or cannot be created). The
    // file is made under a name of its own and renamed into place once its header is on disk, so a crash never
    // leaves a half-made file at the path.
    BOOL CreateDatabase(const CString& devicePath);
    // Whether the file named by the database path exists.
    BOOL DatabaseFileExists() const;
    // Goes up by one with every write made through this connection; cursors keep row values while it stands.
    uint64_t ChangeCount() const { return m_nChanges; }
    void NoteStatement(const CString& sql);
    void Attach(CVORecordset* pRecordset);
    void Detach(CVORecordset* pRecordset);

private:
    BOOL OpenHandle();
    FileState Configure();
    void CloseHandle();
    void FinalizeStatements();
    BOOL BeginGroup();
    void SyncGroupState();

    Sqlite::Database m_db;
    CString m_strOpenedPath;               // device path the handle belongs to
    std::string m_hostPath;                // host path of the open file
    uint64_t m_fileDev = 0, m_fileIno = 0; // identity of the open file
    Sqlite::Transaction m_group;           // the transaction of unflushed writes, while one is open
    FileState m_lastState = FILE_OK;
    uint64_t m_nChanges = 0;
    uint64_t m_nStatementGeneration = 0;
    std::unordered_map<std::string, Sqlite::Statement> m_statements;
    std::unordered_set<CVORecordset*> m_recordsets;
    StatementHook m_hook;
};
