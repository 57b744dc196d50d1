// KeysetCursor: the cursor of a select over one table. Opening it collects the rowids of the result in its order
// (the row identities are fixed from then on); the column values of a row are read when the row is visited, by
// rowid, a block of neighbouring rows at a time (one range scan when their rowids lie close together, else one
// lookup of the block's rowids), and kept only while no write has been made through the connection. A row that
// is gone when it is visited (deleted since the result was opened) is skipped. The current row can be updated and
// deleted, and a new row added at the end (AddNew, then Update with its values).
// Left out on purpose: rows added by others showing up in an open result (a keyset does not grow), bookmarks.
#pragma once

#include "dataaccess/RecordCursor.h"
#include "dataaccess/SelectStatement.h"
#include "dataaccess/SqlValue.h"

#include <cstdint>
#include <string>

class CVOConnection;
namespace Sqlite {
class Statement;
}

class KeysetCursor : public RecordCursor {
public:
    KeysetCursor(CVOConnection& connection, const SelectStatement& select, bool bReadOnly);

    // Reads the shape of the result (column names and kinds) from the statement that fetches rows by rowid,
    // then collects the rowids by the keyset statement. False when either is rejected or fails.
    bool Load();

    int ColumnCount() const { return int(m_columnNames.size()); }
    const CString& ColumnName(int c) const { return m_columnNames[size_t(c)]; }

    const std::vector<COleVariant>* CurrentRow() override;
    BOOL Update(const std::vector<LONG>& columns, const std::vector<COleVariant>& values, BOOL bFlush) override;
    BOOL AddNew() override;
    BOOL Delete() override;

protected:
    int Size() const override { return int(m_keys.size()); }
    int LiveCount() const override { return m_nLive; }
    bool Visit(int p, int dir) override;
    bool KnownGone(int p) const override { return m_gone[size_t(p)]; }
    void OnMove() override { m_bAdding = false; }

private:
    static constexpr int kBlock = 64;

    bool BlockHolds(int p) const;   // the block is current and holds row p
    bool BlockHoldsAt(int p) const; // row p lies in the block (current or not)
    void RereadRow(int p);          // after this cursor changed row p: its values again, the block current
    bool FetchBlock(int p, int dir);
    void MarkGone(int p);
    Sqlite::Statement* WriteStatement(const std::vector<LONG>& columns, bool insert);

    CVOConnection& m_connection;
    SelectStatement m_select;
    bool m_bReadOnly;
    std::string m_rangeSql, m_listSql;
    std::vector<CString> m_columnNames;
    std::vector<std::string> m_quotedNames; // for the statements that write
    std::vector<SqlValue::ColumnKind> m_kinds;

    std::vector<int64_t> m_keys;
    std::vector<bool> m_gone;
    int m_nLive = 0;
    bool m_bAdding = false;
    int m_lastDir = +1;

    // The block of rows read last: positions [m_blockStart, m_blockStart + m_blockLen).
    int m_blockStart = 0;
    int m_blockLen = 0;
    uint64_t m_blockVersion = UINT64_MAX; // ChangeCount of the connection when read; UINT64_MAX = none
    std::vector<std::vector<COleVariant>> m_blockRows;
    std::vector<bool> m_blockHas;
    std::vector<std::pair<int64_t, int>> m_wanted; // (rowid, slot) of a block being read, by rowid

    // The last statement built for a write, for which columns, and the prepared statement while it stands.
    std::vector<LONG> m_writeColumns;
    bool m_writeInsert = false;
    std::string m_writeSql;
    Sqlite::Statement* m_pWriteStmt = nullptr;
    uint64_t m_writeGeneration = 0;
    std::vector<std::string> m_bindBuffers; // texts of the values being written, one per column
};
