// Sqlite::Transaction: a transaction that is rolled back unless it is committed. It ends with Commit or
// Rollback, or when the object is destroyed or given another transaction (then rolled back). Moving hands it on.
// Kinds: Deferred takes the write lock at the first write, Immediate at once (so that a writer waits for another
// at the start, not halfway), Savepoint nests inside a transaction already open (its rollback undoes only what
// was done since it began).
// A transaction is open while it was begun, neither committed nor rolled back through it, and the engine is still
// inside it: a failure that makes the engine roll back on its own (a full disk, an I/O error) ends it too, and a
// commit that fails while the engine stays inside (busy) leaves it open for another attempt.
// The database must outlive the transaction, and no other transaction is begun on it while this one stands.
#pragma once

#include "platform/sqlite/Database.h"

namespace Sqlite {

class Transaction {
public:
    enum class Kind { Deferred, Immediate, Savepoint };

    Transaction() = default;
    // Begins at once; Result() tells whether it began.
    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begins a transaction of the kind; one still open in this object is rolled back first.
    int Begin(Database& db, Kind kind);
    // Takes over the transaction the engine has open, begun by SQL text run on the database (a BEGIN among the
    // statements of a command), so that it ends through this object. False when the engine has none open.
    bool Adopt(Database& db, Kind kind = Kind::Deferred);
    // SQLITE_OK when it began (the code of Begin or of the constructor).
    int Result() const { return m_result; }
    bool IsOpen() const;
    // Commits (a savepoint is released into the transaction around it). SQLITE_ABORT when the engine rolled the
    // transaction back on its own, SQLITE_MISUSE when none was begun (or it ended already).
    int Commit();
    // Rolls back what was done since the transaction began. SQLITE_OK when nothing is open.
    int Rollback();

private:
    Database* m_db = nullptr; // set while begun
    Kind m_kind = Kind::Deferred;
    int m_result = SQLITE_OK;
};

} // namespace Sqlite
