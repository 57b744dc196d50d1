// CWarningDlg: layout, fonts and the one button of the warning box.
#include "app/shell/CWarningDlg.h"

#include "app/resources/MessageTemplates.h"
#include "app/shell/MessageBoxLook.h"

IMPLEMENT_DYNAMIC(CWarningDlg, CTalvBaseDlg)

BEGIN_MESSAGE_MAP(CWarningDlg, CTalvBaseDlg)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_MSG_OK, &CWarningDlg::OnButton)
END_MESSAGE_MAP()

CWarningDlg::CWarningDlg(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton, CWnd* pParent)
    : CTalvBaseDlg(IDD_WARNING, pParent), m_strButton(pszButton ? pszButton : L"OK"), m_strLine1(pszLine1),
      m_strLine2(pszLine2), m_strLine3(pszLine3) {
    RegisterMessageTemplates();
}

void CWarningDlg::DoDataExchange(CDataExchange* pDX) {
    MessageBoxLook::ExchangeLines(pDX, m_strLine1, m_strLine2, m_strLine3);
}

BOOL CWarningDlg::OnInitDialog() {
    CTalvBaseDlg::OnInitDialog();
    m_bFullScreen = FALSE; // the box keeps its own size
    const LOGFONT lf = MessageBoxLook::BoldFont();
    for (UINT id : {IDC_MSG_LINE1, IDC_MSG_LINE2, IDC_MSG_LINE3, IDC_MSG_OK})
        SetFont(id, lf);
    MessageBoxLook::Place(*this, {{IDC_MSG_LINE1, MessageBoxLayout::line1},
                                  {IDC_MSG_LINE2, MessageBoxLayout::line2},
                                  {IDC_MSG_LINE3, MessageBoxLayout::line3},
                                  {IDC_MSG_OK, MessageBoxLayout::okButton}});
    SetDlgItemText(int(IDC_MSG_OK), m_strButton);
    return TRUE;
}

BOOL CWarningDlg::PreTranslateMessage(MSG* pMsg) {
    if (MessageBoxLook::PressReturnOrEscape(*this, pMsg))
        return TRUE;
    return CTalvBaseDlg::PreTranslateMessage(pMsg);
}

void CWarningDlg::OnPaint() {
    MessageBoxLook::PaintFrame(*this);
}

void CWarningDlg::OnButton() {
    EndDialog(1);
    MessageBoxLook::RestoreActiveScreen();
}
