// CQuestionDlg: layout, fonts, the starting focus and the two answers of the question box.
#include "app/shell/CQuestionDlg.h"

#include "app/resources/MessageTemplates.h"
#include "app/shell/MessageBoxLook.h"

IMPLEMENT_DYNAMIC(CQuestionDlg, CTalvBaseDlg)

BEGIN_MESSAGE_MAP(CQuestionDlg, CTalvBaseDlg)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_MSG_YES, &CQuestionDlg::OnYes)
    ON_BN_CLICKED(IDC_MSG_NO, &CQuestionDlg::OnNo)
END_MESSAGE_MAP()

namespace {
constexpr int kYes = 6;
constexpr int kNo = 7;
// Questions whose first line begins so are long explanations: their lines get the small regular font.
constexpr const wchar_t* kLongExplanation = L"Hiermit werden";
// An assignment asked about starts with the focus on "no".
constexpr const wchar_t* kAssign = L"Zuordnen";
} // namespace

CQuestionDlg::CQuestionDlg(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszYes, LPCTSTR pszNo,
                           CWnd* pParent)
    : CTalvBaseDlg(IDD_QUESTION, pParent), m_strYes(pszYes ? pszYes : L"JA"), m_strNo(pszNo ? pszNo : L"NEIN"),
      m_strLine1(pszLine1), m_strLine2(pszLine2), m_strLine3(pszLine3) {
    RegisterMessageTemplates();
}

void CQuestionDlg::DoDataExchange(CDataExchange* pDX) {
    MessageBoxLook::ExchangeLines(pDX, m_strLine1, m_strLine2, m_strLine3);
}

BOOL CQuestionDlg::OnInitDialog() {
    CTalvBaseDlg::OnInitDialog();
    m_bFullScreen = FALSE; // the box keeps its own size
    const LOGFONT bold = MessageBoxLook::BoldFont();
    LOGFONT lines = bold;
    if (m_strLine1.Left(14) == kLongExplanation) {
        lines.lfHeight = 80;
        lines.lfWeight = FW_NORMAL;
    }
    for (UINT id : {IDC_MSG_LINE1, IDC_MSG_LINE2, IDC_MSG_LINE3})
        SetFont(id, lines);
    for (UINT id : {IDC_MSG_YES, IDC_MSG_NO})
        SetFont(id, bold);
    MessageBoxLook::Place(*this, {{IDC_MSG_LINE1, MessageBoxLayout::line1},
                                  {IDC_MSG_LINE2, MessageBoxLayout::line2},
                                  {IDC_MSG_LINE3, MessageBoxLayout::line3},
                                  {IDC_MSG_YES, MessageBoxLayout::yesButton},
                                  {IDC_MSG_NO, MessageBoxLayout::noButton}});
    SetDlgItemText(int(IDC_MSG_YES), m_strYes);
    SetDlgItemText(int(IDC_MSG_NO), m_strNo);
    GotoDlgCtrl(GetDlgItem(int(m_strYes == kAssign ? IDC_MSG_NO : IDC_MSG_YES)));
    return FALSE; // the focus is set
}

BOOL CQuestionDlg::PreTranslateMessage(MSG* pMsg) {
    if (MessageBoxLook::PressReturnOrEscape(*this, pMsg))
        return TRUE;
    return CTalvBaseDlg::PreTranslateMessage(pMsg);
}

void CQuestionDlg::OnPaint() {
    MessageBoxLook::PaintFrame(*this);
}

void CQuestionDlg::Answer(int nResult) {
    EndDialog(nResult);
    MessageBoxLook::RestoreActiveScreen();
}

void CQuestionDlg::OnYes() {
    Answer(kYes);
}

void CQuestionDlg::OnNo() {
    Answer(kNo);
}
