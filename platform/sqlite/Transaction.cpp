// Sqlite::Transaction: begin, commit and roll back (see the header).
#include "platform/sqlite/Transaction.h"

#include <utility>

namespace Sqlite {

namespace {

struct KindSql {
    const char* begin;
    const char* commit;
    const char* rollback;
    const char* afterRollback; // null when the rollback ends it
};

// By Transaction::Kind. A savepoint that was rolled back to still stands, so it is released after (also when the
// rollback failed: it must not stay open).
constexpr KindSql kKindSql[] = {
    {"BEGIN", "COMMIT", "ROLLBACK", nullptr},
    {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK", nullptr},
    {"SAVEPOINT nested", "RELEASE nested", "ROLLBACK TO nested", "RELEASE nested"},
};

const KindSql& SqlOf(Transaction::Kind kind) {
    return kKindSql[int(kind)];
}

} // namespace

Transaction::Transaction(Database& db, Kind kind) {
    Begin(db, kind);
}

Transaction::~Transaction() {
    Rollback();
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_kind(other.m_kind), m_result(other.m_result) {}

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        Rollback();
        m_db = std::exchange(other.m_db, nullptr);
        m_kind = other.m_kind;
        m_result = other.m_result;
    }
    return *this;
}

int Transaction::Begin(Database& db, Kind kind) {
    Rollback();
    m_kind = kind;
    m_result = db.Exec(SqlOf(kind).begin);
    m_db = m_result == SQLITE_OK ? &db : nullptr;
    return m_result;
}

bool Transaction::Adopt(Database& db, Kind kind) {
    if (m_db == &db && IsOpen())
        return true;
    Rollback();
    if (!db.InTransaction())
        return false;
    m_db = &db;
    m_kind = kind;
    m_result = SQLITE_OK;
    return true;
}

bool Transaction::IsOpen() const {
    return m_db && m_db->InTransaction();
}

int Transaction::Commit() {
    if (!m_db)
        return SQLITE_MISUSE;
    if (!m_db->InTransaction()) {
        m_db = nullptr;
        return SQLITE_ABORT; // the engine rolled it back on its own: what it held is lost
    }
    const int rc = m_db->Exec(SqlOf(m_kind).commit);
    if (rc == SQLITE_OK)
        m_db = nullptr;
    return rc;
}

int Transaction::Rollback() {
    if (!IsOpen()) {
        m_db = nullptr;
        return SQLITE_OK;
    }
    const KindSql& sql = SqlOf(m_kind);
    const int rc = m_db->Exec(sql.rollback);
    if (sql.afterRollback)
        m_db->Exec(sql.afterRollback);
    m_db = nullptr;
    return rc;
}

} // namespace Sqlite
