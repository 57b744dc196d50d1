// StaticCursor: a result held in memory (see the header).
#include "dataaccess/StaticCursor.h"

#include "dataaccess/SqlValue.h"
#include "platform/sqlite/Statement.h"

bool StaticCursor::Load(Sqlite::Statement& stmt) {
    m_rows.clear();
    const int columns = stmt.ColumnCount();
    std::vector<SqlValue::ColumnKind> kinds;
    for (int c = 0; c < columns; ++c)
        kinds.push_back(SqlValue::KindOf(stmt, c));
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        auto& row = m_rows.emplace_back(size_t(columns));
        for (int c = 0; c < columns; ++c)
            SqlValue::Read(stmt, c, kinds[size_t(c)], row[size_t(c)]);
    }
    stmt.Reset();
    return rc == SQLITE_DONE;
}

const std::vector<COleVariant>* StaticCursor::CurrentRow() {
    return m_pos >= 0 && m_pos < Size() ? &m_rows[size_t(m_pos)] : nullptr;
}
