// CVORecordset: one cursor over the result of one SQL statement, bound to a CVOConnection.
// A select over one table opens a keyset cursor: the row identities are fixed when it opens, the values are read
// when a row is visited, it moves both ways and it updates or deletes the current row or adds a new one (Insert,
// then Update). Other selects are read whole and cannot be changed. Statements that return no rows ("CREATE
// TABLE", "DROP TABLE", "DELETE FROM") run through the same Open, whose result tells whether they succeeded.
// The first Open on a database path whose file does not exist creates the file ("CREATE DATABASE '<path>'").
// BOF and EOF as the engine reports them: both TRUE on an empty result; also on a recordset that is not open.
// Left out on purpose: cursor and lock types beyond read-only versus updatable, asynchronous opening, filters,
// sorting and finding on an open result, batch updates.
#pragma once

#include "dataaccess/COleVariant.h"

#include <memory>
#include <vector>

class CVOConnection;
class RecordCursor;
class KeysetCursor;

enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};

enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};

class CVORecordset {
public:
    // One column of the current row: what GetField hands out, valid until the next GetField.
    struct Field {
        CString Name;
        COleVariant Value;
    };

    explicit CVORecordset(CVOConnection& connection);
    virtual ~CVORecordset();
    CVORecordset(const CVORecordset&) = delete;
    CVORecordset& operator=(const CVORecordset&) = delete;

    BOOL Open(LPCWSTR lpszSQL, CursorTypeEnum cursorType = adOpenKeyset, LockTypeEnum lockType = adLockOptimistic);
    // Closes the result; writes not yet committed are committed first. FALSE without a connection.
    BOOL Close();
    BOOL IsOpen() const { return m_bOpen; }

    BOOL IsBOF() const;
    BOOL IsEOF() const;
    // On the first row or before it (BOF), or nothing to stand on.
    BOOL IsFirstRow() const;

    BOOL MoveFirst();
    BOOL MoveLast();
    BOOL MoveNext();
    BOOL MovePrevious();

    LONG GetFieldCount() const { return m_nFieldCount; }
    // Column nIndex (0-based) of the current row; null when there is no such column.
    const Field* GetField(LONG nIndex);
    // The column's name; null when there is no such column.
    LPCWSTR GetFieldName(LONG nIndex);
    // The column's value in the current row; a 32-bit integer 0 when there is no such column or no current row.
    COleVariant GetFieldValue(LONG nIndex);
    // All values of the current row in column order, or null when there is no current row. The datasets read
    // whole rows this way.
    const std::vector<COleVariant>* GetRow();

    // Writes the values into the given columns of the current row, all in one statement; after Insert, adds the
    // new row with them (it becomes the current row). With bFlush the write is committed and synced before this
    // returns; without, it may wait in the connection's group of writes.
    BOOL Update(const std::vector<LONG>& columns, const std::vector<COleVariant>& values, BOOL bFlush);
    // Starts a new row that the next Update fills.
    BOOL Insert();
    // Deletes the current row (committed at once).
    BOOL Delete();
    LONG RecordCount() const;

    CVOConnection* GetConnection() const { return m_pConnection; }

    // Called by a connection that ends before its recordsets.
    void OnConnectionGone();

private:
    void CloseResult();
    BOOL OpenResult(const CString& sql, LockTypeEnum lockType);

    CVOConnection* m_pConnection = nullptr;
    BOOL m_bOpen = FALSE;
    LONG m_nFieldCount = 0;
    std::vector<CString> m_fieldNames;
    std::unique_ptr<RecordCursor> m_pCursor;
    Field m_field;
};
