// Sqlite::Database: opening, closing and running SQL text on one file (see the header).
#include "platform/sqlite/Database.h"

#include <utility>

namespace Sqlite {

Database::~Database() {
    // A statement still standing keeps the handle alive until it is finalized, rather than leaking it.
    if (m_db && sqlite3_close(m_db) != SQLITE_OK)
        sqlite3_close_v2(m_db);
}

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_openFailure(std::move(other.m_openFailure)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        m_db = std::exchange(other.m_db, nullptr);
        m_openFailure = std::move(other.m_openFailure);
    }
    return *this;
}

int Database::Open(const std::string& file, int flags) {
    Close();
    m_openFailure.clear();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_openFailure = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return rc;
    }
    m_db = db;
    return SQLITE_OK;
}

int Database::Close() {
    if (!m_db)
        return SQLITE_OK;
    const int rc = sqlite3_close(m_db);
    if (rc == SQLITE_OK)
        m_db = nullptr;
    return rc;
}

int Database::Exec(const char* sql) {
    return m_db ? sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

int Database::SetBusyTimeout(int milliseconds) {
    return m_db ? sqlite3_busy_timeout(m_db, milliseconds) : SQLITE_MISUSE;
}

int Database::SetExtendedResultCodes(bool on) {
    return m_db ? sqlite3_extended_result_codes(m_db, on ? 1 : 0) : SQLITE_MISUSE;
}

std::string Database::Message() const {
    if (m_db)
        return sqlite3_errmsg(m_db);
    return m_openFailure.empty() ? std::string(sqlite3_errstr(SQLITE_MISUSE)) : m_openFailure;
}

} // namespace Sqlite
