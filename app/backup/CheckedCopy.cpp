// CheckedCopy: the closed database and the checked copy (see the header).
#include "app/backup/CheckedCopy.h"

#include "app/data/Datasets.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/DatabaseFileCheck.h"
#include "platform/core/FileApi.h"

ClosedDatabase::ClosedDatabase() {
    CloseAllDatasets();
    m_bSettled = CVOConnection::Shared().SettleFile(VALDREX_DATABASE_PATH);
}

ClosedDatabase::~ClosedDatabase() {
    ReopenAllDatasets();
}

BOOL CopyChecked(const CString& from, const CString& temp) {
    // The copy is synced and renamed into the temporary name by CopyFile itself.
    if (::CopyFile(from, temp, FALSE) && IsSoundDatabaseFile(temp))
        return TRUE;
    ::DeleteFile(temp);
    return FALSE;
}
