// Sqlite::Database: one open SQLite file, owned. Moving hands the file on; Close or destroying the object closes it.
// Its statements are finalized first: Close answers SQLITE_BUSY while one stands, and a database destroyed with
// one standing is closed when the last of them is finalized.
// Calls report the engine's result code (SQLITE_OK, SQLITE_BUSY, ...) or a plain answer; nothing throws. The
// engine's message of the last failure is kept: while the file is open it is SQLite's own, after an opening that
// failed it is the message of that failure (the handle itself is given up at once).
// Left out on purpose: user functions, backups, blob streams, several threads on one handle.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace Sqlite {

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file with sqlite3_open_v2 flags (SQLITE_OPEN_READWRITE, ...); what was open before is closed.
    // On failure nothing stays open and Message() says why.
    int Open(const std::string& file, int flags);
    // Closes the file; SQLITE_BUSY (and still open) while a statement of it is not finalized.
    int Close();
    bool IsOpen() const { return m_db != nullptr; }
    explicit operator bool() const { return m_db != nullptr; }

    // Runs SQL text, which may hold several statements; returns the code of the first that fails.
    int Exec(const char* sql);
    int Exec(const std::string& sql) { return Exec(sql.c_str()); }

    // Waits up to this long for a lock another connection holds before answering SQLITE_BUSY.
    int SetBusyTimeout(int milliseconds);
    // Whether failures report extended codes (SQLITE_CONSTRAINT_FOREIGNKEY rather than SQLITE_CONSTRAINT).
    int SetExtendedResultCodes(bool on);

    // Inside a transaction (the engine is not in autocommit mode).
    bool InTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }
    // Whether the schema ("main") could only be opened for reading.
    bool IsReadOnly(const char* schema = "main") const { return m_db && sqlite3_db_readonly(m_db, schema) == 1; }
    int64_t LastInsertRowid() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

    // The engine's message of the last failure ("not an error" when the last call succeeded).
    std::string Message() const;

    // The engine's handle, for what this layer does not cover (tracing in tests); null while closed.
    sqlite3* Raw() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    std::string m_openFailure; // the message of an opening that failed
};

} // namespace Sqlite
