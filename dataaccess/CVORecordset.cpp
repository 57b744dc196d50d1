// CVORecordset: opening statements and handing the cursor's rows out (see the header).
#include "dataaccess/CVORecordset.h"

#include "dataaccess/CVOConnection.h"
#include "dataaccess/KeysetCursor.h"
#include "dataaccess/SqlDialect.h"
#include "dataaccess/SqlValue.h"
#include "dataaccess/StaticCursor.h"

#include <cwctype>

namespace {

// "CREATE DATABASE '<path>'" (a quote inside the path doubled): true with the path.
bool ParseCreateDatabase(const std::wstring& sql, CString& path) {
    size_t i = 0;
    const size_t n = sql.size();
    auto blanks = [&] {
        const size_t start = i;
        while (i < n && std::iswspace(wint_t(sql[i])))
            ++i;
        return i > start;
    };
    auto word = [&](const wchar_t* w) {
        size_t k = 0;
        for (; w[k]; ++k)
            if (i + k >= n || std::towupper(wint_t(sql[i + k])) != wint_t(w[k]))
                return false;
        i += k;
        return true;
    };
    blanks();
    if (!word(L"CREATE") || !blanks() || !word(L"DATABASE"))
        return false;
    blanks();
    if (i >= n || sql[i] != L'\'')
        return false;
    std::wstring value;
    for (++i;; ++i) {
        if (i >= n)
            return false;
        if (sql[i] == L'\'') {
            if (i + 1 < n && sql[i + 1] == L'\'') {
                value += L'\'';
                ++i;
                continue;
            }
            ++i;
            break;
        }
        value += sql[i];
    }
    while (i < n && (std::iswspace(wint_t(sql[i])) || sql[i] == L';'))
        ++i;
    if (i != n)
        return false;
    path = CString(std::move(value));
    return true;
}

CString CreateDatabaseStatement(const CString& path) {
    CString quoted = path;
    quoted.Replace(L"'", L"''");
    CString sql;
    sql.Format(L"CREATE DATABASE '%s'", quoted.GetString());
    return sql;
}

} // namespace

CVORecordset::CVORecordset(CVOConnection& connection) : m_pConnection(&connection) {
    connection.Attach(this);
}

CVORecordset::~CVORecordset() {
    Close();
    if (m_pConnection)
        m_pConnection->Detach(this);
}

void CVORecordset::OnConnectionGone() {
    CloseResult();
    m_pConnection = nullptr;
}

void CVORecordset::CloseResult() {
    m_pCursor.reset();
    m_bOpen = FALSE;
    m_nFieldCount = 0;
    m_fieldNames.clear();
}

BOOL CVORecordset::Close() {
    if (!m_pConnection)
        return FALSE;
    CloseResult();
    m_pConnection->CommitPending();
    return TRUE;
}

BOOL CVORecordset::Open(LPCWSTR lpszSQL, CursorTypeEnum /*cursorType*/, LockTypeEnum lockType) {
    if (!m_pConnection)
        return FALSE;
    CloseResult();
    const CString sql(lpszSQL);
    m_pConnection->CheckFile();
    // The database file is created on first use.
    const CString& path = CVOConnection::GetDatabasePath();
    if (!path.IsEmpty() && !m_pConnection->DatabaseFileExists()) {
        const CString create = CreateDatabaseStatement(path);
        m_pConnection->NoteStatement(create);
        m_pConnection->CreateDatabase(path);
    }
    m_pConnection->NoteStatement(sql);
    CString createPath;
    if (ParseCreateDatabase(sql.str(), createPath))
        m_bOpen = m_pConnection->CreateDatabase(createPath);
    else
        m_bOpen = OpenResult(sql, lockType);
    return m_bOpen;
}

BOOL CVORecordset::OpenResult(const CString& sql, LockTypeEnum lockType) {
    const std::string text = SqlValue::ToUtf8(sql.str());
    SelectStatement select;
    if (SelectStatement::Parse(text, select)) {
        auto cursor = std::make_unique<KeysetCursor>(*m_pConnection, select, lockType == adLockReadOnly);
        if (cursor->Load()) {
            for (int c = 0; c < cursor->ColumnCount(); ++c)
                m_fieldNames.push_back(cursor->ColumnName(c));
            m_nFieldCount = cursor->ColumnCount();
            cursor->Start();
            m_pCursor = std::move(cursor);
            return TRUE;
        }
    }
    Sqlite::Statement* stmt = m_pConnection->Statement(SqlDialect::ForEngine(text));
    if (!stmt)
        return FALSE;
    const int columns = stmt->ColumnCount();
    if (columns == 0)
        return m_pConnection->Command(stmt);
    auto cursor = std::make_unique<StaticCursor>();
    for (int c = 0; c < columns; ++c)
        m_fieldNames.push_back(SqlValue::FromUtf8(stmt->ColumnName(c)));
    if (!cursor->Load(*stmt)) {
        m_fieldNames.clear();
        return FALSE;
    }
    m_nFieldCount = columns;
    cursor->Start();
    m_pCursor = std::move(cursor);
    return TRUE;
}

BOOL CVORecordset::IsBOF() const {
    return m_pCursor ? m_pCursor->IsBOF() : TRUE;
}

BOOL CVORecordset::IsEOF() const {
    return m_pCursor ? m_pCursor->IsEOF() : TRUE;
}

BOOL CVORecordset::IsFirstRow() const {
    return m_pCursor ? m_pCursor->AtFirstRow() : TRUE;
}

BOOL CVORecordset::MoveFirst() {
    return m_pCursor ? m_pCursor->MoveFirst() : FALSE;
}

BOOL CVORecordset::MoveLast() {
    return m_pCursor ? m_pCursor->MoveLast() : FALSE;
}

BOOL CVORecordset::MoveNext() {
    return m_pCursor ? m_pCursor->MoveNext() : FALSE;
}

BOOL CVORecordset::MovePrevious() {
    return m_pCursor ? m_pCursor->MovePrevious() : FALSE;
}

const CVORecordset::Field* CVORecordset::GetField(LONG nIndex) {
    if (nIndex < 0 || nIndex >= m_nFieldCount)
        return nullptr;
    m_field.Name = m_fieldNames[size_t(nIndex)];
    m_field.Value = GetFieldValue(nIndex);
    return &m_field;
}

LPCWSTR CVORecordset::GetFieldName(LONG nIndex) {
    const Field* pField = GetField(nIndex);
    return pField ? pField->Name.GetString() : nullptr;
}

COleVariant CVORecordset::GetFieldValue(LONG nIndex) {
    if (nIndex < 0 || nIndex >= m_nFieldCount)
        return COleVariant(LONG(0));
    const std::vector<COleVariant>* row = GetRow();
    if (!row || size_t(nIndex) >= row->size())
        return COleVariant(LONG(0));
    return (*row)[size_t(nIndex)];
}

const std::vector<COleVariant>* CVORecordset::GetRow() {
    return m_pCursor ? m_pCursor->CurrentRow() : nullptr;
}

BOOL CVORecordset::Update(const std::vector<LONG>& columns, const std::vector<COleVariant>& values, BOOL bFlush) {
    return m_pCursor ? m_pCursor->Update(columns, values, bFlush) : FALSE;
}

BOOL CVORecordset::Insert() {
    return m_pCursor ? m_pCursor->AddNew() : FALSE;
}

BOOL CVORecordset::Delete() {
    return m_pCursor ? m_pCursor->Delete() : FALSE;
}

LONG CVORecordset::RecordCount() const {
    return m_pCursor ? m_pCursor->RecordCount() : 0;
}
