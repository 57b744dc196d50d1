// CListInfoDlg: the header fields of the chosen list on two pages.
#include "app/lists/CListInfoDlg.h"

#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/Bitmaps.h"
#include "app/resources/ListTemplates.h"

IMPLEMENT_DYNAMIC(CListInfoDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CListInfoDlg, CTalvKeybDlg)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {
constexpr int kPages = HEADER_FIELDS / CListInfoDlg::FIELDS_PER_PAGE;
} // namespace

CListInfoDlg::CListInfoDlg() : CTalvKeybDlg(IDD_LIST_INFO) {
    RegisterListTemplates();
    RegisterBitmaps();
}

CListInfoDlg::~CListInfoDlg() {
    if (m_hWnd)
        DestroyWindow();
}

BOOL CListInfoDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    SetFont(IDC_INFO_TITLE_LINE, lf);
    lf.lfHeight = 80;
    SetFont(IDC_INFO_PAGE, lf);
    for (int n = 1; n <= HEADER_FIELDS; ++n)
        SetFont(IDC_INFO_FIELD1_LABEL + UINT(n - 1), lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_NORMAL;
    for (int n = 1; n <= HEADER_FIELDS; ++n)
        SetFont(IDC_INFO_FIELD1 + UINT(n - 1), lf);
    SetKeyboard(&g_kbBottomRow);
    return TRUE;
}

void CListInfoDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    for (int n = 1; n <= HEADER_FIELDS; ++n) {
        SetDlgItemText(int(IDC_INFO_FIELD1_LABEL) + n - 1,
                       ConfigStore::GetString(ConfigStore::HDL_KOPF, ConfigStore::Entry(L"KOPF%02d", n + 3)));
        CString field;
        field.Format(L"KOPF%d_A", n);
        SetDlgItemText(int(IDC_INFO_FIELD1) + n - 1, g_dsKopfdaten.Field(field)->GetBstrValue());
    }
    SetKeyboard(&g_kbBottomRow);
    ShowInfoPage(1);
}

void CListInfoDlg::ShowInfoPage(int nPage) {
    m_nPage = nPage;
    for (int n = 1; n <= HEADER_FIELDS; ++n) {
        const int nShow = (n - 1) / FIELDS_PER_PAGE + 1 == nPage ? SW_SHOW : SW_HIDE;
        GetDlgItem(int(IDC_INFO_FIELD1_LABEL) + n - 1)->ShowWindow(nShow);
        GetDlgItem(int(IDC_INFO_FIELD1) + n - 1)->ShowWindow(nShow);
    }
    CString page;
    page.Format(L"%d/%d", nPage, kPages);
    SetDlgItemText(int(IDC_INFO_PAGE), page);
}

BOOL CListInfoDlg::PreTranslateMessage(MSG* pMsg) {
    // The screen has no input control: Up and Down turn its pages wherever they arrive.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) && IsWindowVisible() &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        const int nNext = m_nPage + (pMsg->wParam == VK_DOWN ? 1 : -1);
        if (nNext >= 1 && nNext <= kPages)
            ShowInfoPage(nNext);
        else
            ::MessageBeep(MB_OK);
        return TRUE;
    }
    return CTalvKeybDlg::PreTranslateMessage(pMsg);
}

HBRUSH CListInfoDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvKeybDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    const int nID = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (nID == int(IDC_INFO_TITLE_LINE) || nID == int(IDC_INFO_PAGE))
        return TitleColors(pDC);
    return hbr;
}
