// CInfoDlg: the progress box's layout, texts and bar.
#include "app/shell/CInfoDlg.h"

#include "app/resources/MessageTemplates.h"
#include "app/shell/MessageBoxLook.h"
#include "platform/shell/DeviceShell.h"

IMPLEMENT_DYNAMIC(CInfoDlg, CTalvBaseDlg)

BEGIN_MESSAGE_MAP(CInfoDlg, CTalvBaseDlg)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
// Hide the task bar, the input-panel button and the start icon.
constexpr DWORD kFullScreenState = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;
} // namespace

CInfoDlg::CInfoDlg(CWnd* pParent) : CTalvBaseDlg(IDD_INFO, pParent), m_ctlProgress(FALSE) {
    RegisterMessageTemplates();
}

void CInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, int(IDC_MSG_PROGRESS), m_ctlProgress);
    DDX_Text(pDX, int(IDC_MSG_LINE2), m_strLine2);
    DDX_Text(pDX, int(IDC_MSG_LINE1), m_strLine1);
    DDX_Text(pDX, int(IDC_MSG_LINE3), m_strLine3);
}

BOOL CInfoDlg::OnInitDialog() {
    CTalvBaseDlg::OnInitDialog();
    m_bFullScreen = FALSE; // the box keeps its own size
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    for (UINT id : {IDC_MSG_LINE1, IDC_MSG_LINE2, IDC_MSG_LINE3})
        SetFont(id, lf);
    m_ctlProgress.m_lf = lf;
    MessageBoxLook::Place(*this, {{IDC_MSG_LINE1, MessageBoxLayout::line1},
                                  {IDC_MSG_LINE2, MessageBoxLayout::line2},
                                  {IDC_MSG_LINE3, MessageBoxLayout::line3},
                                  {IDC_MSG_PROGRESS, MessageBoxLayout::progress}});
    return TRUE;
}

void CInfoDlg::ShowInfo(int nCmdShow, LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3) {
    if (!m_hWnd && !Create())
        return;
    SetForegroundWindow();
    ::SHFullScreen(m_hWnd, kFullScreenState);
    const RECT& rc = MessageBoxLayout::box;
    MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    m_strLine1 = pszLine1;
    m_strLine2 = pszLine2;
    m_strLine3 = pszLine3;
    UpdateData(FALSE);
    UpdateWindow();
    ShowWindow(nCmdShow);
}

void CInfoDlg::SetProgress(float fPercent) {
    // A value the bar shows already, or one that would look the same (the same pixels filled, the same whole
    // percentage), is drawn again by no one: an import reports its percentage every few lines, and each repaint is
    // shown at once. What else waits to be painted in the box still is.
    const bool changed = !m_ctlProgress.LooksTheSameAt(fPercent);
    m_ctlProgress.m_fValue = fPercent;
    if (!m_ctlProgress.m_hWnd)
        return;
    if (changed)
        m_ctlProgress.Invalidate(TRUE);
    UpdateWindow();
}

void CInfoDlg::ShowBar(BOOL bShow) {
    if (!m_ctlProgress.m_hWnd)
        return;
    m_ctlProgress.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    UpdateWindow();
}

void CInfoDlg::OnPaint() {
    MessageBoxLook::PaintFrame(*this);
}
