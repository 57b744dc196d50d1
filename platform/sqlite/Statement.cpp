// Sqlite::Statement: preparing and finalizing one statement (see the header).
#include "platform/sqlite/Statement.h"

#include <utility>

namespace Sqlite {

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_db(std::exchange(other.m_db, nullptr)),
      m_consumed(std::exchange(other.m_consumed, 0)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        Finalize();
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_db = std::exchange(other.m_db, nullptr);
        m_consumed = std::exchange(other.m_consumed, 0);
    }
    return *this;
}

int Statement::Prepare(const Database& db, std::string_view sql, bool persistent) {
    Finalize();
    m_db = db.Raw();
    if (!m_db)
        return SQLITE_MISUSE;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql.data(), int(sql.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                                      &m_stmt, &tail);
    m_consumed = tail ? size_t(tail - sql.data()) : 0;
    if (rc != SQLITE_OK)
        Finalize();
    return rc;
}

void Statement::Finalize() {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_consumed = 0;
}

const char* Statement::Message() const {
    return m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(SQLITE_MISUSE);
}

} // namespace Sqlite
