// Sqlite::Statement: one prepared statement, owned; finalized when it is destroyed or prepared anew. Moving hands
// it on. Steps, bindings and columns are SQLite's own calls on it; failures report the engine's result code and
// the engine keeps the message (Message()). Text bound with Copy::No must stay unchanged until the statement has
// been stepped and reset, as SQLite reads it in place.
// A statement must be finalized before its database is closed (destroy it first).
// Left out on purpose: named parameters, floating-point values (the schemas hold none), column metadata beyond the
// declared type.
#pragma once

#include "platform/sqlite/Database.h"

#include <cstdint>
#include <string_view>

namespace Sqlite {

class Statement {
public:
    // Whether a bound text or blob is copied by the engine.
    enum class Copy { No, Yes };

    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepares the first statement of the text (persistent: kept long, SQLITE_PREPARE_PERSISTENT). What was
    // prepared before is finalized. Consumed() tells how much of the text the statement took.
    int Prepare(const Database& db, std::string_view sql, bool persistent = false);
    // Finalizes the statement; the object is empty afterwards.
    void Finalize();
    bool IsPrepared() const { return m_stmt != nullptr; }
    explicit operator bool() const { return m_stmt != nullptr; }
    // The bytes of the text given to Prepare that the statement took; what follows is the rest of the text.
    size_t Consumed() const { return m_consumed; }

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, else the failure.
    int Step() { return sqlite3_step(m_stmt); }
    int Reset() { return sqlite3_reset(m_stmt); }
    int ClearBindings() { return sqlite3_clear_bindings(m_stmt); }
    // Stepped and not yet reset.
    bool IsBusy() const { return sqlite3_stmt_busy(m_stmt) != 0; }

    // Parameters are numbered from 1.
    int BindInt(int param, int value) { return sqlite3_bind_int(m_stmt, param, value); }
    int BindInt64(int param, int64_t value) { return sqlite3_bind_int64(m_stmt, param, sqlite3_int64(value)); }
    int BindText(int param, std::string_view text, Copy copy = Copy::No) {
        return sqlite3_bind_text(m_stmt, param, text.data(), int(text.size()), Destructor(copy));
    }
    int BindBlob(int param, const void* data, int size, Copy copy = Copy::No) {
        return sqlite3_bind_blob(m_stmt, param, data, size, Destructor(copy));
    }
    int BindZeroBlob(int param, int size) { return sqlite3_bind_zeroblob(m_stmt, param, size); }
    int BindNull(int param) { return sqlite3_bind_null(m_stmt, param); }

    // Columns are numbered from 0; the values are those of the current row.
    int ColumnCount() const { return sqlite3_column_count(m_stmt); }
    const char* ColumnName(int column) const { return sqlite3_column_name(m_stmt, column); }
    // The declared type of the column ("INTEGER", "VARCHAR(8)"); null for an expression.
    const char* ColumnDeclType(int column) const { return sqlite3_column_decltype(m_stmt, column); }
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const { return sqlite3_column_type(m_stmt, column); }
    int ColumnInt(int column) const { return sqlite3_column_int(m_stmt, column); }
    int64_t ColumnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }
    // UTF-8 text, null for a NULL; valid until the next step, reset or conversion of the column.
    const char* ColumnText(int column) const {
        return reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    }
    const void* ColumnBlob(int column) const { return sqlite3_column_blob(m_stmt, column); }
    // Bytes of the text or blob just read from the column.
    int ColumnBytes(int column) const { return sqlite3_column_bytes(m_stmt, column); }

    // The engine's message of the last failure on the statement's database.
    const char* Message() const;

private:
    static sqlite3_destructor_type Destructor(Copy copy) {
        return copy == Copy::Yes ? SQLITE_TRANSIENT : SQLITE_STATIC;
    }

    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr; // the database it was prepared on (also after a failed Prepare, for the message)
    size_t m_consumed = 0;
};

} // namespace Sqlite
