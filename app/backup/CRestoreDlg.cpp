// CRestoreDlg: the list of backups, its preselection and the two buttons of the restore screen.
#include "app/backup/CRestoreDlg.h"

#include "app/backup/BackupSet.h"
#include "app/backup/DatabaseRestore.h"
#include "app/common/TitleBrush.h"
#include "app/resources/BackupTemplates.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/Clock.h"

IMPLEMENT_DYNAMIC(CRestoreDlg, CTalvBaseDlg)

BEGIN_MESSAGE_MAP(CRestoreDlg, CTalvBaseDlg)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_RESTORE_OK, &CRestoreDlg::OnRestore)
    ON_BN_CLICKED(IDC_RESTORE_CANCEL, &CRestoreDlg::OnAbort)
END_MESSAGE_MAP()

namespace {
constexpr int kRestored = 6;
constexpr int kCancelled = 7;
// The file name part of an entry: "0031_Auto.cdb".
constexpr int kNameLength = 13;
} // namespace

CRestoreDlg::CRestoreDlg(const CString& folder, CWnd* pParent) : CTalvBaseDlg(IDD_RESTORE, pParent), m_folder(folder) {
    RegisterBackupTemplates();
}

CString CRestoreDlg::EntryText(const CString& fileName, const SYSTEMTIME& st) {
    CString entry;
    entry.Format(L"%s %02d.%02d.%04d, %02d:%02d", fileName.Left(kNameLength).GetString(), int(st.wDay), int(st.wMonth),
                 int(st.wYear), int(st.wHour), int(st.wMinute));
    return entry;
}

BOOL CRestoreDlg::OnInitDialog() {
    CTalvBaseDlg::OnInitDialog();
    m_bFullScreen = FALSE; // the screen keeps its template's place over the whole display
    m_list.SubclassDlgItem(IDC_RESTORE_LIST, this);
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    for (UINT id : {IDC_RESTORE_TITLE, IDC_RESTORE_OK, IDC_RESTORE_CANCEL})
        SetFont(id, lf);
    lf.lfWeight = FW_NORMAL;
    SetFont(IDC_RESTORE_LIST, lf);
    Fill();
    if (m_list.GetCount() == 0)
        return TRUE;
    GetDlgItem(int(IDC_RESTORE_OK))->EnableWindow(TRUE);
    GotoDlgCtrl(&m_list);
    return FALSE; // the focus is set
}

void CRestoreDlg::Fill() {
    for (const BackupSet::File& file : BackupSet::List(m_folder, BackupSet::ANY_PATTERN)) {
        SYSTEMTIME st{};
        ::FileTimeToSystemTime(&file.ftLastWrite, &st);
        m_list.AddString(EntryText(file.name, st));
    }
    // The newest backup has the highest number (the list is sorted by text, which need not say so).
    int nBest = -1;
    ULONG lBest = 0;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString entry;
        m_list.GetText(i, entry);
        const ULONG lNumber = BackupSet::NumberOf(entry);
        if (nBest < 0 || lNumber > lBest) {
            nBest = i;
            lBest = lNumber;
        }
    }
    if (nBest >= 0)
        m_list.SetCurSel(nBest);
}

HBRUSH CRestoreDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvBaseDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_RESTORE_TITLE))
        return TitleColors(pDC);
    return hbr;
}

void CRestoreDlg::OnRestore() {
    const int nSel = m_list.GetCurSel();
    if (nSel < 0)
        return;
    CString entry;
    m_list.GetText(nSel, entry);
    RestoreDatabase(m_folder, entry.Left(kNameLength));
    Close(kRestored);
}

void CRestoreDlg::OnAbort() {
    Close(kCancelled);
}

void CRestoreDlg::OnCancel() {
    Close(kCancelled);
}

void CRestoreDlg::Close(int nResult) {
    EndDialog(nResult);
    if (CTalvMFCApp* pApp = TalvGetApp())
        if (CTalvBaseDlg* pScreen = pApp->GetActiveDlg())
            pScreen->ShowFullScreen();
}
