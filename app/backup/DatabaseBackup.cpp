// DatabaseBackup: the backup and the restore screen as the other screens call them (see MakeBackup, CRestoreDlg).
#include "app/backup/DatabaseBackup.h"

#include "app/backup/BackupFolder.h"
#include "app/backup/CRestoreDlg.h"
#include "app/backup/MakeBackup.h"
#include "framework/CTalvMFCApp.h"

void BackupDatabase(BOOL bAutomatic) {
    MakeBackup(bAutomatic);
}

int ShowRestoreScreen() {
    constexpr int kCancelled = 7;
    // Without the card the backups are on, there is nothing to choose from: the screen closes at once.
    const CString folder = BackupFolder::Find();
    if (folder.IsEmpty()) {
        BackupFolder::ReportMissingCard();
        return kCancelled;
    }
    CTalvMFCApp* pApp = TalvGetApp();
    CRestoreDlg dlg(folder, pApp ? pApp->GetActiveDlg() : nullptr);
    return int(dlg.DoModal());
}
