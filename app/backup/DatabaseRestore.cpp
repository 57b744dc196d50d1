// DatabaseRestore: checked copy, automatic backup, then the rename (see the header).
#include "app/backup/DatabaseRestore.h"

#include "app/backup/BackupSet.h"
#include "app/backup/CheckedCopy.h"
#include "app/backup/MakeBackup.h"
#include "app/common/ProgramServices.h"
#include "app/data/DatabaseAside.h"
#include "app/data/Datasets.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/FileApi.h"
#include "platform/mfc/CWaitCursor.h"

namespace {

constexpr LPCWSTR kRestoreTemp = VALDREX_DATABASE_PATH L".restore";

// The checked copy of the backup next to the database.
BOOL StageCopy(const CString& backup) {
    const ClosedDatabase closed;
    return closed.IsSettled() && CopyChecked(backup, kRestoreTemp);
}

// Puts the staged copy in the database's place; the database in use is kept aside until the copy is there.
BOOL ReplaceDatabase(BOOL bSavedFirst) {
    const ClosedDatabase closed;
    if (!closed.IsSettled())
        return FALSE;
    const BOOL bHadFile = ::GetFileAttributes(VALDREX_DATABASE_PATH) != INVALID_FILE_ATTRIBUTES;
    const CString kept = bHadFile ? DatabaseAside::Move(L"restored") : CString();
    if (bHadFile && kept.IsEmpty())
        return FALSE;
    if (!CVOConnection::Shared().MoveFileAside(kRestoreTemp, VALDREX_DATABASE_PATH)) {
        if (bHadFile)
            DatabaseAside::MoveBack(kept);
        return FALSE;
    }
    if (bHadFile && bSavedFirst)
        ::DeleteFile(kept);
    return TRUE;
}

} // namespace

BOOL RestoreDatabase(const CString& folder, const CString& fileName) {
    BOOL bDone = FALSE;
    {
        CWaitCursor wait;
        if (StageCopy(BackupSet::PathOf(folder, fileName))) {
            const BOOL bSaved = MakeBackup(TRUE);
            bDone = ReplaceDatabase(bSaved);
        }
        ::DeleteFile(kRestoreTemp);
    }
    if (!bDone)
        if (ProgramServices* pServices = GetProgramServices())
            pServices->ShowWarning(L"Fehler beim Wiederherstellen!");
    return bDone;
}
