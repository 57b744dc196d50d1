// CTalvDBDataset: a table of the database with its ordered, typed field list. It builds the select for reading
// (sorted by the key fields), creates the table and its indexes (one per key field, and those a table adds over
// several columns) the first time the table is missing, copies the
// current row into its fields and writes its fields back as one row. Every table of the schema is one class
// derived from it that only sets the table name and the field list (static data owned by the derived class).
// Field i always holds column i: the table is created from the same list and rows are read and written by
// position. A value typed by the user or read from a file goes into a where text only through QuoteLiteral.
// Left out on purpose: tables without a field list, several recordsets per dataset.
#pragma once

#include "dataaccess/CTalvDBField.h"
#include "dataaccess/CVORecordset.h"

#include <memory>

class CTalvDBDataset {
public:
    CTalvDBDataset();
    virtual ~CTalvDBDataset();
    CTalvDBDataset(const CTalvDBDataset&) = delete;
    CTalvDBDataset& operator=(const CTalvDBDataset&) = delete;

    // A new recordset bound to the shared connection (the one held before is given up).
    void Connect();
    // Gives the recordset up (committing what waits); until the next Connect the dataset holds none, and once no
    // dataset holds one the database file is free, e.g. for copying.
    void Disconnect();

    // Opens "SELECT * FROM <table> [WHERE <where>] [ORDER BY <key fields>]"; creates the table and its indexes
    // when the select fails, then opens it again. TRUE when the select opened.
    BOOL Reset(LPCWSTR lpszWhere = nullptr);
    // Runs the statement; when it fails, makes sure the table exists (Reset) and runs it once more.
    BOOL ExecSQL(LPCWSTR lpszSQL);
    BOOL Close();

    // Copies the current row into the fields, column i into field i. TRUE.
    BOOL Read();
    COleVariant GetFieldValue(int nColumn);
    COleVariant Load(LPCWSTR lpszName);
    COleVariant Load(int nColumn);
    CString LoadFormated(LPCWSTR lpszName);
    CString LoadFormated(int nColumn);
    BOOL LoadIsEmpty(LPCWSTR lpszName);
    BOOL LoadIsEmpty(int nColumn);
    // The field of that name (exact comparison); an unknown name shows "Field doesn't exist!" and gives the first.
    CTalvDBField* Field(LPCWSTR lpszName);
    void ClearFields();
    // TRUE when the fields differ from the current row (FALSE at the end).
    BOOL DSChanged();

    BOOL Eof();
    BOOL Bof();
    BOOL MoveFirstDS();
    BOOL MoveLastDS();
    BOOL MoveNextDS();
    BOOL MovePrevDS();

    BOOL Insert();
    // Writes the fields as the current row, or appends them as a new row when the cursor is past the end.
    // SaveDS makes the row durable before it returns; SaveDSNoUpdate is for bulk writes (see CVOConnection).
    // FALSE when the engine refused the write.
    BOOL SaveDS();
    BOOL SaveDSNoUpdate();
    BOOL SetFieldValues();
    BOOL Delete();
    BOOL DeleteTable();
    LONG RecordCount();

    const CString& GetTableName() const { return m_strTableName; }
    int GetFieldCount() const { return m_nFieldCount; }
    CTalvDBField* GetField(int nIndex) { return nIndex >= 0 && nIndex < m_nFieldCount ? &m_pFields[nIndex] : nullptr; }
    CVORecordset* GetRecordset() const { return m_pRecordset.get(); }

    // The text as an SQL literal: in single quotes, a quote inside doubled. "W'R" becomes 'W''R'. The text ends at
    // its first null character.
    static CString QuoteLiteral(const CString& strText);

    // How "Field doesn't exist!" is shown (MessageBox by default); tests put a recorder here.
    typedef int (*FieldMessageFn)(LPCWSTR lpszText, LPCWSTR lpszCaption);
    static FieldMessageFn SetFieldMessage(FieldMessageFn pfn);

protected:
    // Called by the derived class's constructor.
    void SetTable(LPCWSTR lpszTableName, CTalvDBField* pFields, int nFieldCount);
    // One more index over several columns ("ID_FILE, ID"), made with the table beside the one per key field.
    void AddIndex(LPCWSTR lpszColumns);

public:
    // Makes the indexes of AddIndex that a table made before lacks. TRUE when they all exist.
    BOOL CreateMissingIndexes();

protected:
    CString m_strTableName;
    CTalvDBField* m_pFields = nullptr;
    BYTE m_nFieldCount = 0;
    std::unique_ptr<CVORecordset> m_pRecordset;
    BOOL m_bFlush = FALSE;

private:
    int FindField(LPCWSTR lpszName) const; // -1 and the message when unknown
    CString BuildSelect(LPCWSTR lpszWhere) const;
    BOOL CreateTable();
    BOOL Save(BOOL bFlush);

    CString IndexStatement(const CString& columns, BOOL bIfMissing) const;

    std::vector<CString> m_indexes;    // column lists of AddIndex
    std::vector<LONG> m_columns;       // 0 .. n-1, for SetFieldValues
    std::vector<COleVariant> m_values; // reused by SetFieldValues
};
