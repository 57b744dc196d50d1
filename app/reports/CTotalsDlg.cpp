// CTotalsDlg: the species totals of the current list as a table.
#include "app/reports/CTotalsDlg.h"

#include "app/common/TitleBrush.h"
#include "app/data/Datasets.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/ListHandOvers.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/SpeciesTotals.h"
#include "app/resources/Bitmaps.h"
#include "app/resources/ReportTemplates.h"

#include <cwchar>
#include <iterator>

IMPLEMENT_DYNAMIC(CTotalsDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CTotalsDlg, CTalvKeybDlg)
    ON_WM_CTLCOLOR()
    ON_COMMAND(IDC_TOTALS_PRINT_ASSORTMENT, &CTotalsDlg::OnPrintAssortment)
    ON_COMMAND(IDC_TOTALS_PRINT_TALLY, &CTotalsDlg::OnPrintTally)
END_MESSAGE_MAP()

namespace {

struct Column {
    LPCWSTR heading;
    int format;
};
// Each column as wide as its heading at first; the list widens it to its widest cell.
const Column kColumns[] = {
    {L"HA", LVCFMT_LEFT},
    {L"Kub.", LVCFMT_RIGHT},
    {L"Stk", LVCFMT_RIGHT},
    {L"ø-Kub.", LVCFMT_RIGHT},
};

} // namespace

CTotalsDlg::CTotalsDlg() : CTalvKeybDlg(IDD_TOTALS) {
    RegisterReportTemplates();
    RegisterBitmaps();
}

CTotalsDlg::~CTotalsDlg() {
    // The window goes first, while its controls' objects still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTotalsDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TOTALS_LIST, this);

    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfWeight = FW_BOLD;
    lf.lfHeight = 110;
    SetFont(IDC_TOTALS_TITLE, lf);
    // The same font of fixed width for the table, so that the figures of a column stand under each other.
    std::wcsncpy(lf.lfFaceName, L"Lucida Console", std::size(lf.lfFaceName) - 1);
    SetFont(IDC_TOTALS_LIST, lf);

    GetDlgItem(IDC_TOTALS_TITLE)->MoveWindow(0, 0, 240, 20);
    m_list.MoveWindow(0, 22, 240, 208);
    return TRUE;
}

void CTotalsDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    Fill();
    SetKeyboard(&g_kbTotals);
    // Up and Down scroll the table.
    m_list.SetFocus();
}

CTotalsDlg::RowTexts CTotalsDlg::TextsOf(LONGLONG nStk, LONGLONG nKubatur) {
    RowTexts texts;
    texts.volume.Format(L"%7.2f", double(float(nKubatur) / 100.0f));
    texts.stems.Format(L"%4lld", static_cast<long long>(nStk));
    // The mean is worked out in single precision; the thousandth added rounds a mean on a half hundredth (or,
    // in single precision, just under it) up.
    if (nStk != 0)
        texts.mean.Format(L"%5.2f", double(float(nKubatur) / float(nStk) / 100.0f) + 0.001);
    return texts;
}

void CTotalsDlg::AppendRow(LPCTSTR pszSpecies, const RowTexts& texts) {
    const int nRow = m_list.InsertItem(m_list.GetItemCount(), pszSpecies);
    if (nRow < 0)
        return;
    m_list.SetItemText(nRow, 1, texts.volume);
    m_list.SetItemText(nRow, 2, texts.stems);
    m_list.SetItemText(nRow, 3, texts.mean);
}

void CTotalsDlg::Fill() {
    m_list.SetExtendedStyle(LIST_EXSTYLE);
    m_list.DeleteAllItems();
    while (m_list.GetColumnCount() > 0 && m_list.DeleteColumn(0)) {
    }
    // Each column is fitted to its heading once all four exist: fitted while it is the last one, a column would
    // reach to the right edge of the list (as a list view's last column does) and keep that width as its least,
    // which would push the figures out of sight.
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_list.InsertColumn(c, kColumns[c].heading, kColumns[c].format, 0);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_list.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);

    // The sums live only while the table is filled.
    SpeciesTotals totals(g_dsKopfdaten.Field(L"KOR_FAKTOR_N")->GetLValue());
    totals.AddRows(g_dsHolzdaten);
    for (const SpeciesTotal& e : totals.Elements())
        AppendRow(e.BAUMART, TextsOf(e.STK, e.KUBATUR));
    AppendRow(L"", RowTexts{});
    AppendRow(L"", TextsOf(totals.TotalStems(), totals.TotalVolume()));
    // A list of more species than the table has lines for opens at its end, so that the total is in sight.
    m_list.EnsureVisible(m_list.GetItemCount() - 1, FALSE);
}

BOOL CTotalsDlg::HasRows() {
    // The table holds a row per species before its empty row and its total.
    if (m_list.GetItemCount() > 2)
        return TRUE;
    ReportFrame::Tell(L"Keine Daten vorhanden!");
    return FALSE;
}

void CTotalsDlg::OnPrintAssortment() {
    if (HasRows())
        ListHandOvers::PrintAssortmentReport(this);
}

void CTotalsDlg::OnPrintTally() {
    if (HasRows())
        ListHandOvers::PrintTallyReport(this);
}

HBRUSH CTotalsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvKeybDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_TOTALS_TITLE))
        return TitleColors(pDC);
    return hbr;
}
