// CRestoreDlg: the restore screen (template 179, "Wiederherstellen"): the backups of the backup folder, one line
// each, "0031_Auto.cdb 03.01.2027, 14:05" (the first 13 characters of the file name, then the day and time of the
// file's last change), sorted; the backup with the highest number is selected. "OK" (enabled only when there is a
// backup) restores the selected backup and ends the screen with 6; "Abbruch" and Esc end it with 7. Return does
// nothing, so a restore is never started by a stray key. Either way the active screen is shown full-screen again.
// Left out on purpose: the sound before it opens and the check for a missing card (ShowRestoreScreen does both
// where it opens the screen, see DatabaseBackup.h).
#pragma once

#include "framework/CTalvBaseDlg.h"
#include "platform/mfc/CListBox.h"

class CRestoreDlg : public CTalvBaseDlg {
    DECLARE_DYNAMIC(CRestoreDlg)
public:
    // The backups of the folder are listed.
    explicit CRestoreDlg(const CString& folder, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    // One line of the list for a backup file and the local time of its last change.
    static CString EntryText(const CString& fileName, const SYSTEMTIME& st);

protected:
    afx_msg void OnRestore();
    afx_msg void OnAbort();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void Close(int nResult);

    CString m_folder;
    CListBox m_list;
};
