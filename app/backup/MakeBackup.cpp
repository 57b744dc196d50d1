// MakeBackup: copy, check, name, then retention (see the header).
#include "app/backup/MakeBackup.h"

#include "app/backup/BackupFolder.h"
#include "app/backup/BackupSet.h"
#include "app/backup/CheckedCopy.h"
#include "app/common/ProgramServices.h"
#include "app/data/Datasets.h"
#include "platform/core/FileApi.h"
#include "platform/mfc/CWaitCursor.h"

namespace {

constexpr LPCWSTR kTempName = L"Sicherung.tmp";

// Deletes every backup of the folder (the numbers start again).
void DeleteAllBackups(const CString& folder) {
    for (const CString& name : BackupSet::Files(folder, BackupSet::ANY_PATTERN))
        ::DeleteFile(BackupSet::PathOf(folder, name));
}

// Copies the database into the folder under its new number; the retention acts once it is there.
BOOL CopyIntoFolder(const CString& folder, BOOL bAutomatic) {
    const BackupSet backups(folder);
    const CString name = BackupSet::FileName(backups.NextNumber(), bAutomatic);
    const CString temp = BackupSet::PathOf(folder, kTempName);
    const CString target = BackupSet::PathOf(folder, name);
    if (!CopyChecked(VALDREX_DATABASE_PATH, temp))
        return FALSE;
    // After 9999 the old backups go (0001 among them, whose name the new one takes), now that it is complete.
    if (backups.Wraps())
        DeleteAllBackups(folder);
    if (!::MoveFile(temp, target)) {
        ::DeleteFile(temp);
        return FALSE;
    }
    const CString expiring = backups.Expiring(bAutomatic);
    if (!backups.Wraps() && !expiring.IsEmpty())
        ::DeleteFile(expiring);
    return TRUE;
}

} // namespace

BOOL MakeBackup(BOOL bAutomatic) {
    const CString folder = BackupFolder::Find();
    if (folder.IsEmpty()) {
        BackupFolder::ReportMissingCard();
        return FALSE;
    }
    ::CreateDirectory(folder, nullptr); // an existing folder is no error
    BOOL bDone = FALSE;
    {
        CWaitCursor wait;
        const ClosedDatabase closed;
        bDone = closed.IsSettled() && CopyIntoFolder(folder, bAutomatic);
    }
    if (!bDone)
        if (ProgramServices* pServices = GetProgramServices())
            pServices->ShowWarning(L"Fehler bei der Datensicherung!");
    return bDone;
}
