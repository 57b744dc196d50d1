// CTalvDBDataset: the generated statements, row copies and writes of a table (see the header).
#include "dataaccess/CTalvDBDataset.h"

#include "dataaccess/CVOConnection.h"
#include "platform/win/WinUser.h"

namespace {

int ShowFieldMessage(LPCWSTR lpszText, LPCWSTR lpszCaption) {
    return MessageBox(nullptr, lpszText, lpszCaption, MB_OK);
}

CTalvDBDataset::FieldMessageFn g_pfnFieldMessage = ShowFieldMessage;

} // namespace

CTalvDBDataset::CTalvDBDataset() : m_pRecordset(std::make_unique<CVORecordset>(CVOConnection::Shared())) {}

CTalvDBDataset::~CTalvDBDataset() = default;

void CTalvDBDataset::SetTable(LPCWSTR lpszTableName, CTalvDBField* pFields, int nFieldCount) {
    m_strTableName = lpszTableName;
    m_pFields = pFields;
    m_nFieldCount = BYTE(nFieldCount);
}

void CTalvDBDataset::AddIndex(LPCWSTR lpszColumns) {
    m_indexes.emplace_back(lpszColumns);
}

// "CREATE INDEX indexID_FILE_ID ON <table> (ID_FILE, ID)": the name is the columns' joined by "_".
CString CTalvDBDataset::IndexStatement(const CString& columns, BOOL bIfMissing) const {
    CString name = columns;
    name.Replace(L", ", L"_");
    return CString(bIfMissing ? L"CREATE INDEX IF NOT EXISTS index" : L"CREATE INDEX index") + name + L" ON " +
           m_strTableName + L" (" + columns + L")";
}

BOOL CTalvDBDataset::CreateMissingIndexes() {
    BOOL ok = TRUE;
    for (const CString& columns : m_indexes) {
        CVORecordset rs(CVOConnection::Shared());
        ok = rs.Open(IndexStatement(columns, TRUE), adOpenKeyset, adLockOptimistic) && ok;
    }
    return ok;
}

CTalvDBDataset::FieldMessageFn CTalvDBDataset::SetFieldMessage(FieldMessageFn pfn) {
    const FieldMessageFn previous = g_pfnFieldMessage;
    g_pfnFieldMessage = pfn ? pfn : ShowFieldMessage;
    return previous;
}

void CTalvDBDataset::Connect() {
    // The new recordset is bound before the old one goes, so the file stays open in between.
    auto pRecordset = std::make_unique<CVORecordset>(CVOConnection::Shared());
    m_pRecordset = std::move(pRecordset);
}

void CTalvDBDataset::Disconnect() {
    m_pRecordset.reset();
}

CString CTalvDBDataset::BuildSelect(LPCWSTR lpszWhere) const {
    CString sql = L"SELECT * FROM " + m_strTableName;
    if (lpszWhere && *lpszWhere)
        sql += CString(L" WHERE ") + lpszWhere;
    bool first = true;
    for (int i = 0; i < m_nFieldCount; ++i) {
        if (!m_pFields[i].IsKey())
            continue;
        sql += first ? L" ORDER BY " : L", ";
        sql += m_pFields[i].GetName();
        first = false;
    }
    return sql;
}

BOOL CTalvDBDataset::CreateTable() {
    CString create = L"CREATE TABLE " + m_strTableName + L" (";
    for (int i = 0; i < m_nFieldCount; ++i) {
        const CTalvDBField& field = m_pFields[i];
        if (i > 0)
            create += L", ";
        create += field.GetName();
        if (field.GetType() == FT_TEXT)
            create.AppendFormat(L" VARCHAR(%d)", int(field.GetWidth()));
        else
            create += L" INTEGER";
    }
    create += L")";
    BOOL ok = m_pRecordset->Open(create, adOpenKeyset, adLockOptimistic);
    for (int i = 0; i < m_nFieldCount; ++i) {
        const CString& name = m_pFields[i].GetName();
        if (m_pFields[i].IsKey())
            ok = m_pRecordset->Open(L"CREATE INDEX index" + name + L" ON " + m_strTableName + L" (" + name + L")",
                                    adOpenKeyset, adLockOptimistic) &&
                 ok;
    }
    for (const CString& columns : m_indexes)
        ok = m_pRecordset->Open(IndexStatement(columns, FALSE), adOpenKeyset, adLockOptimistic) && ok;
    return ok;
}

BOOL CTalvDBDataset::Reset(LPCWSTR lpszWhere) {
    if (!m_pRecordset)
        return FALSE;
    const CString select = BuildSelect(lpszWhere);
    if (m_pRecordset->Open(select, adOpenKeyset, adLockOptimistic))
        return TRUE;
    // Missing table: create it (when it exists after all, these statements fail without effect) and try again.
    CreateTable();
    return m_pRecordset->Open(select, adOpenKeyset, adLockOptimistic);
}

BOOL CTalvDBDataset::ExecSQL(LPCWSTR lpszSQL) {
    if (!m_pRecordset)
        return FALSE;
    if (m_pRecordset->Open(lpszSQL, adOpenKeyset, adLockOptimistic))
        return TRUE;
    Reset(L"");
    return m_pRecordset->Open(lpszSQL, adOpenKeyset, adLockOptimistic);
}

BOOL CTalvDBDataset::Close() {
    return m_pRecordset ? m_pRecordset->Close() : FALSE;
}

BOOL CTalvDBDataset::Read() {
    const std::vector<COleVariant>* row = m_pRecordset ? m_pRecordset->GetRow() : nullptr;
    if (row) {
        const size_t n = std::min(size_t(m_nFieldCount), row->size());
        for (size_t i = 0; i < n; ++i)
            m_pFields[i].SetValue((*row)[i]);
    }
    return TRUE;
}

COleVariant CTalvDBDataset::GetFieldValue(int nColumn) {
    return m_pRecordset ? m_pRecordset->GetFieldValue(nColumn) : COleVariant(LONG(0));
}

int CTalvDBDataset::FindField(LPCWSTR lpszName) const {
    const std::wstring_view name(lpszName ? lpszName : L"");
    // Asked dozens of times for each row: the length and the first character rule out most fields before the
    // names are compared.
    for (int i = 0; i < m_nFieldCount; ++i) {
        const std::wstring& field = m_pFields[i].GetName().str();
        if (field.size() == name.size() && (name.empty() || field[0] == name[0]) && std::wstring_view(field) == name)
            return i;
    }
    g_pfnFieldMessage(CString(name), L"Field doesn't exist!");
    return -1;
}

COleVariant CTalvDBDataset::Load(LPCWSTR lpszName) {
    const int i = FindField(lpszName);
    return Load(i < 0 ? 0 : i);
}

COleVariant CTalvDBDataset::Load(int nColumn) {
    return GetFieldValue(nColumn);
}

CString CTalvDBDataset::LoadFormated(LPCWSTR lpszName) {
    const int i = FindField(lpszName);
    return i < 0 ? CString() : LoadFormated(i);
}

CString CTalvDBDataset::LoadFormated(int nColumn) {
    if (nColumn < 0 || nColumn >= m_nFieldCount)
        return CString();
    return m_pFields[nColumn].Format(GetFieldValue(nColumn), TRUE);
}

BOOL CTalvDBDataset::LoadIsEmpty(LPCWSTR lpszName) {
    const CString text = LoadFormated(lpszName);
    return text.GetLength() > 0 && text[0] == L' ';
}

BOOL CTalvDBDataset::LoadIsEmpty(int nColumn) {
    const CString text = LoadFormated(nColumn);
    return text.GetLength() > 0 && text[0] == L' ';
}

CTalvDBField* CTalvDBDataset::Field(LPCWSTR lpszName) {
    const int i = FindField(lpszName);
    return GetField(i < 0 ? 0 : i);
}

void CTalvDBDataset::ClearFields() {
    for (int i = 0; i < m_nFieldCount; ++i)
        m_pFields[i].Clear();
}

BOOL CTalvDBDataset::DSChanged() {
    if (Eof())
        return FALSE;
    const std::vector<COleVariant>* row = m_pRecordset->GetRow();
    if (!row)
        return FALSE;
    const size_t n = std::min(size_t(m_nFieldCount), row->size());
    for (size_t i = 0; i < n; ++i) {
        const CTalvDBField& field = m_pFields[i];
        const COleVariant& stored = (*row)[i];
        if (field.GetType() == FT_NUMERIC) {
            if (stored.ToLong() != field.GetLValue())
                return TRUE;
        } else if (stored.vt == VT_BSTR ? stored.bstrVal != field.GetBstrValue()
                                        : stored.ToString() != field.GetBstrValue()) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CTalvDBDataset::Eof() {
    return !m_pRecordset || m_pRecordset->IsEOF();
}

BOOL CTalvDBDataset::Bof() {
    return !m_pRecordset || m_pRecordset->IsFirstRow();
}

BOOL CTalvDBDataset::MoveFirstDS() {
    return m_pRecordset && m_pRecordset->MoveFirst();
}

BOOL CTalvDBDataset::MoveLastDS() {
    return m_pRecordset && m_pRecordset->MoveLast();
}

BOOL CTalvDBDataset::MoveNextDS() {
    if (Eof())
        return FALSE;
    m_pRecordset->MoveNext();
    return TRUE;
}

BOOL CTalvDBDataset::MovePrevDS() {
    if (Bof())
        return FALSE;
    m_pRecordset->MovePrevious();
    // Rows before this one that were deleted meanwhile are skipped; never stop before the first row.
    if (m_pRecordset->IsBOF())
        m_pRecordset->MoveFirst();
    return TRUE;
}

BOOL CTalvDBDataset::Insert() {
    return m_pRecordset && m_pRecordset->Insert();
}

BOOL CTalvDBDataset::Save(BOOL bFlush) {
    m_bFlush = bFlush;
    if (Eof())
        Insert();
    return SetFieldValues();
}

BOOL CTalvDBDataset::SaveDS() {
    return Save(TRUE);
}

BOOL CTalvDBDataset::SaveDSNoUpdate() {
    return Save(FALSE);
}

BOOL CTalvDBDataset::SetFieldValues() {
    if (!m_pRecordset || m_nFieldCount == 0)
        return FALSE;
    if (m_columns.size() != m_nFieldCount) {
        m_columns.resize(m_nFieldCount);
        for (int i = 0; i < m_nFieldCount; ++i)
            m_columns[size_t(i)] = i;
        m_values.resize(m_nFieldCount);
    }
    for (int i = 0; i < m_nFieldCount; ++i)
        m_values[size_t(i)] = m_pFields[i].GetValue();
    return m_pRecordset->Update(m_columns, m_values, m_bFlush);
}

BOOL CTalvDBDataset::Delete() {
    return m_pRecordset && m_pRecordset->Delete();
}

BOOL CTalvDBDataset::DeleteTable() {
    return m_pRecordset && m_pRecordset->Open(L"DROP TABLE " + m_strTableName, adOpenKeyset, adLockOptimistic);
}

LONG CTalvDBDataset::RecordCount() {
    return m_pRecordset ? m_pRecordset->RecordCount() : 0;
}

CString CTalvDBDataset::QuoteLiteral(const CString& strText) {
    // The text ends at its first null character, as wherever it is passed on as a C string; kept, the null would
    // end the statement inside the literal.
    CString quoted(strText.str().substr(0, strText.str().find(L'\0')));
    quoted.Replace(L"'", L"''");
    return L"'" + quoted + L"'";
}
