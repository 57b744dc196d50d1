// KeysetCursor: rowid keyset, block reads and writes back by rowid (see the header).
#include "dataaccess/KeysetCursor.h"

#include "dataaccess/CVOConnection.h"

#include <algorithm>

namespace {

std::string QuoteName(const char* name) {
    std::string q = "\"";
    for (const char* p = name; p && *p; ++p) {
        if (*p == '"')
            q += '"';
        q += *p;
    }
    return q + '"';
}

} // namespace

KeysetCursor::KeysetCursor(CVOConnection& connection, const SelectStatement& select, bool bReadOnly)
    : m_connection(connection), m_select(select), m_bReadOnly(bReadOnly), m_rangeSql(select.RangeSql()),
      m_listSql(select.ListSql(kBlock)) {}

bool KeysetCursor::Load() {
    Sqlite::Statement* shape = m_connection.Statement(m_rangeSql);
    if (!shape)
        return false;
    const int columns = shape->ColumnCount() - 1;
    for (int c = 1; c <= columns; ++c) {
        const char* name = shape->ColumnName(c);
        m_columnNames.push_back(SqlValue::FromUtf8(name));
        m_quotedNames.push_back(QuoteName(name));
        m_kinds.push_back(SqlValue::KindOf(*shape, c));
    }
    Sqlite::Statement* keyset = m_connection.Statement(m_select.KeysetSql());
    if (!keyset)
        return false;
    int rc;
    while ((rc = keyset->Step()) == SQLITE_ROW)
        m_keys.push_back(keyset->ColumnInt64(0));
    keyset->Reset();
    if (rc != SQLITE_DONE)
        return false;
    m_gone.assign(m_keys.size(), false);
    m_nLive = int(m_keys.size());
    m_blockRows.assign(kBlock, std::vector<COleVariant>(size_t(columns)));
    return true;
}

bool KeysetCursor::BlockHolds(int p) const {
    return m_blockVersion == m_connection.ChangeCount() && BlockHoldsAt(p);
}

void KeysetCursor::MarkGone(int p) {
    if (!m_gone[size_t(p)]) {
        m_gone[size_t(p)] = true;
        --m_nLive;
    }
}

bool KeysetCursor::FetchBlock(int p, int dir) {
    const int size = Size();
    const int lo = dir >= 0 ? p : std::max(0, p - kBlock + 1);
    const int hi = dir >= 0 ? std::min(size, p + kBlock) : p + 1;
    m_blockStart = lo;
    m_blockLen = hi - lo;
    m_blockHas.assign(size_t(m_blockLen), false);
    m_blockVersion = UINT64_MAX;

    m_wanted.clear();
    for (int q = lo; q < hi; ++q)
        if (!m_gone[size_t(q)])
            m_wanted.emplace_back(m_keys[size_t(q)], q - lo);
    std::sort(m_wanted.begin(), m_wanted.end());
    if (!m_wanted.empty()) {
        const int64_t first = m_wanted.front().first;
        const int64_t last = m_wanted.back().first;
        // Close rowids (the usual case: rows in the order they were added) are read by one range scan.
        const bool dense = uint64_t(last) - uint64_t(first) < uint64_t(4 * m_wanted.size());
        Sqlite::Statement* stmt = m_connection.Statement(dense ? m_rangeSql : m_listSql);
        if (!stmt)
            return false;
        if (dense) {
            stmt->BindInt64(1, first);
            stmt->BindInt64(2, last);
        } else {
            for (size_t i = 0; i < m_wanted.size(); ++i)
                stmt->BindInt64(int(i) + 1, m_wanted[i].first);
        }
        std::vector<bool> found(m_wanted.size(), false);
        const int columns = ColumnCount();
        int rc;
        while ((rc = stmt->Step()) == SQLITE_ROW) {
            const int64_t rowid = stmt->ColumnInt64(0);
            const auto it = std::lower_bound(m_wanted.begin(), m_wanted.end(), std::make_pair(rowid, INT32_MIN));
            if (it == m_wanted.end() || it->first != rowid)
                continue;
            const int slot = it->second;
            auto& row = m_blockRows[size_t(slot)];
            for (int c = 0; c < columns; ++c)
                SqlValue::Read(*stmt, c + 1, m_kinds[size_t(c)], row[size_t(c)]);
            m_blockHas[size_t(slot)] = true;
            found[size_t(it - m_wanted.begin())] = true;
        }
        stmt->Reset();
        if (rc != SQLITE_DONE)
            return false;
        // What the engine did not return was deleted since the result was opened.
        for (size_t i = 0; i < m_wanted.size(); ++i)
            if (!found[i])
                MarkGone(lo + m_wanted[i].second);
    }
    m_blockVersion = m_connection.ChangeCount();
    return true;
}

bool KeysetCursor::Visit(int p, int dir) {
    m_lastDir = dir;
    if (m_gone[size_t(p)])
        return false;
    if (!BlockHolds(p) && !FetchBlock(p, dir))
        return false;
    return m_blockHas[size_t(p - m_blockStart)];
}

const std::vector<COleVariant>* KeysetCursor::CurrentRow() {
    if (m_bAdding || m_pos < 0 || m_pos >= Size() || m_gone[size_t(m_pos)])
        return nullptr;
    if (!BlockHolds(m_pos) && !FetchBlock(m_pos, m_lastDir))
        return nullptr;
    if (!m_blockHas[size_t(m_pos - m_blockStart)])
        return nullptr;
    return &m_blockRows[size_t(m_pos - m_blockStart)];
}

Sqlite::Statement* KeysetCursor::WriteStatement(const std::vector<LONG>& columns, bool insert) {
    // Row after row the same statement: keep it prepared (Write resets it after each step).
    if (m_pWriteStmt && m_writeGeneration == m_connection.StatementGeneration() && insert == m_writeInsert &&
        columns == m_writeColumns)
        return m_pWriteStmt;
    std::string sql;
    if (insert) {
        std::string names, params;
        for (size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", " : "") + m_quotedNames[size_t(columns[i])];
            params += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        sql = "INSERT INTO " + m_select.Table() + " (" + names + ") VALUES (" + params + ")";
    } else {
        sql = "UPDATE " + m_select.Table() + " SET ";
        for (size_t i = 0; i < columns.size(); ++i)
            sql += (i ? ", " : "") + m_quotedNames[size_t(columns[i])] + " = ?" + std::to_string(i + 1);
        sql += " WHERE rowid = ?" + std::to_string(columns.size() + 1);
    }
    m_writeColumns = columns;
    m_writeInsert = insert;
    m_writeSql = std::move(sql);
    m_pWriteStmt = m_connection.Statement(m_writeSql);
    m_writeGeneration = m_connection.StatementGeneration();
    return m_pWriteStmt;
}

BOOL KeysetCursor::Update(const std::vector<LONG>& columns, const std::vector<COleVariant>& values, BOOL bFlush) {
    if (m_bReadOnly || columns.empty() || columns.size() != values.size())
        return FALSE;
    for (const LONG c : columns)
        if (c < 0 || c >= ColumnCount())
            return FALSE;
    const bool insert = m_bAdding;
    if (!insert && (m_pos < 0 || m_pos >= Size() || m_gone[size_t(m_pos)]))
        return FALSE;
    Sqlite::Statement* stmt = WriteStatement(columns, insert);
    if (!stmt)
        return FALSE;
    if (m_bindBuffers.size() < values.size())
        m_bindBuffers.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        SqlValue::Bind(*stmt, int(i) + 1, values[i], m_bindBuffers[i]);
    if (!insert)
        stmt->BindInt64(int(values.size()) + 1, m_keys[size_t(m_pos)]);
    const bool blockWasCurrent = m_blockVersion == m_connection.ChangeCount();
    const BOOL ok = m_connection.Write(stmt, bFlush);
    Sqlite::Database* db = m_connection.Handle();
    if (insert) {
        m_bAdding = false;
        if (!ok)
            return FALSE;
        // The new row joins the result at its end and becomes the current row; the rows read before stay valid.
        m_keys.push_back(db->LastInsertRowid());
        m_gone.push_back(false);
        ++m_nLive;
        m_pos = Size() - 1;
        if (blockWasCurrent)
            m_blockVersion = m_connection.ChangeCount();
        return TRUE;
    }
    if (ok && db->Changes() == 0) {
        MarkGone(m_pos);
        return FALSE;
    }
    // Only this row changed: read it again rather than its whole block, so that walking a result and saving
    // row after row reads each row once.
    if (ok && blockWasCurrent && BlockHoldsAt(m_pos))
        RereadRow(m_pos);
    return ok;
}

bool KeysetCursor::BlockHoldsAt(int p) const {
    return p >= m_blockStart && p < m_blockStart + m_blockLen;
}

void KeysetCursor::RereadRow(int p) {
    const int slot = p - m_blockStart;
    m_blockHas[size_t(slot)] = false;
    Sqlite::Statement* stmt = m_connection.Statement(m_listSql);
    if (!stmt)
        return; // the block stays stale and is read again when next needed
    stmt->BindInt64(1, m_keys[size_t(p)]);
    int rc = stmt->Step();
    if (rc == SQLITE_ROW) {
        auto& row = m_blockRows[size_t(slot)];
        for (int c = 0; c < ColumnCount(); ++c)
            SqlValue::Read(*stmt, c + 1, m_kinds[size_t(c)], row[size_t(c)]);
        m_blockHas[size_t(slot)] = true;
        rc = stmt->Step();
    }
    stmt->Reset();
    if (rc == SQLITE_DONE)
        m_blockVersion = m_connection.ChangeCount();
}

BOOL KeysetCursor::AddNew() {
    if (m_bReadOnly)
        return FALSE;
    m_bAdding = true;
    return TRUE;
}

BOOL KeysetCursor::Delete() {
    if (m_bReadOnly)
        return FALSE;
    if (m_bAdding) {
        m_bAdding = false; // the new row was never written
        return TRUE;
    }
    if (m_pos < 0 || m_pos >= Size() || m_gone[size_t(m_pos)])
        return FALSE;
    Sqlite::Statement* stmt = m_connection.Statement("DELETE FROM " + m_select.Table() + " WHERE rowid = ?1");
    if (!stmt)
        return FALSE;
    stmt->BindInt64(1, m_keys[size_t(m_pos)]);
    const bool blockWasCurrent = m_blockVersion == m_connection.ChangeCount();
    const BOOL ok = m_connection.Write(stmt, TRUE);
    if (!ok)
        return FALSE;
    const bool deleted = m_connection.Handle()->Changes() == 1;
    MarkGone(m_pos); // gone either way: deleted now, or already before
    if (blockWasCurrent)
        m_blockVersion = m_connection.ChangeCount(); // the other rows read before are unchanged
    return deleted ? TRUE : FALSE;
}
