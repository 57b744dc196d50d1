// CRegionDlg: the rows of the mode, the previews, saving with the pair check, moving, deleting and leaving.
#include "app/lists/CRegionDlg.h"

#include "app/common/TitleBrush.h"
#include "app/data/Datasets.h"
#include "app/data/TariffTables.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/CListHeaderDlg.h"
#include "app/lists/ListScreens.h"
#include "app/resources/Bitmaps.h"
#include "app/resources/ListTemplates.h"

#include <cwchar>
#include <iterator>

IMPLEMENT_DYNAMIC(CRegionDlg, CTalvDBDialog)

namespace {
// The edits send the arrow keys Up and Down to the screen as commands of these numbers.
constexpr UINT kCommandUp = VK_UP;
constexpr UINT kCommandDown = VK_DOWN;
} // namespace

BEGIN_MESSAGE_MAP(CRegionDlg, CTalvDBDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CTLCOLOR()
    ON_COMMAND(kCommandUp, &CRegionDlg::OnUp)
    ON_COMMAND(kCommandDown, &CRegionDlg::OnDown)
    ON_COMMAND(IDC_ZIFF, &CRegionDlg::OnZiff)
    ON_COMMAND(IDC_ALPHA, &CRegionDlg::OnAlpha)
END_MESSAGE_MAP()

namespace {

using ListScreens::Warn;

constexpr LONG kRegionTariffKind = 3;
constexpr DWORD kPageOne = 1;

CTalvDBDataset& Rows() {
    return g_dsEinstellungen;
}
CTalvDBField* F(LPCWSTR lpszName) {
    return g_dsEinstellungen.Field(lpszName);
}

CString Statement(LPCWSTR lpszFormat, const CString& strRegion = CString()) {
    CString sql;
    sql.Format(lpszFormat, Rows().GetTableName().GetString(), strRegion.GetString());
    return sql;
}

BOOL TariffKnown(const CString& strTariff) {
    for (int i = 0; i < TariffTables::TARIFFS; ++i)
        if (!g_tariffTables.TariffListEntry(i).IsEmpty() && g_tariffTables.TariffListEntry(i) == strTariff)
            return TRUE;
    return FALSE;
}

void Beep() {
    ::MessageBeep(MB_OK);
}

} // namespace

CRegionDlg::CRegionDlg()
    : CTalvDBDialog(IDD_REGION), m_region(F(L"REGION_A"), kPageOne, &g_kbRegionChoice, IDC_REG_REGION_LABEL),
      m_tariff(F(L"TARIF"), kPageOne, &g_kbRegionTariff, IDC_REG_TARIFF_LABEL, 0, &m_tariff),
      m_species(F(L"BAUMART"), kPageOne, &g_kbRegionSpecies, IDC_REG_SPECIES_LABEL, 0, &m_tariff) {
    RegisterListTemplates();
    RegisterBitmaps();
    m_pDataset = &g_dsEinstellungen;
    m_pMainEdit = &m_species;
    m_pDefKeyboard = &g_kbAlpha;
    m_nCurPage = WORD(kPageOne);
}

CRegionDlg::~CRegionDlg() {
    if (m_hWnd)
        DestroyWindow();
}

BOOL CRegionDlg::OnInitDialog() {
    CTalvDBDialog::OnInitDialog();
    m_region.SubclassDlgItem(IDC_REG_REGION, this);
    m_species.SubclassDlgItem(IDC_REG_SPECIES, this);
    m_tariff.SubclassDlgItem(IDC_REG_TARIFF, this);

    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    SetFont(IDC_REG_TITLE, lf);
    lf.lfHeight = 80;
    for (UINT nID : {IDC_REG_REGION_LABEL, IDC_REG_SPECIES_LABEL, IDC_REG_TARIFF_LABEL})
        SetFont(nID, lf);
    // The previews are columns of fixed width.
    std::wcsncpy(lf.lfFaceName, L"Lucida Console", std::size(lf.lfFaceName) - 1);
    lf.lfHeight = 90;
    lf.lfWeight = FW_NORMAL;
    for (int i = 0; i < REGION_PREVIEWS; ++i)
        SetFont(IDC_REG_PREV1 + UINT(i), lf);
    return TRUE;
}

CString CRegionDlg::RowsStatement() const {
    if (!m_bListMode)
        return Statement(L"SELECT * FROM %s WHERE ID_TYPE = 3 ORDER BY REGION_A, ID");
    // The region is the user's text: it goes into the statement as a quoted literal.
    return Statement(L"SELECT * FROM %s WHERE ID_TYPE = 3 AND REGION_A = %s ORDER BY ID",
                     CTalvDBDataset::QuoteLiteral(m_strListRegion));
}

void CRegionDlg::InitDialog() {
    CTalvDBDialog::InitDialog();
    ClearFields();
    CTalvDBDataset& ds = Rows();
    ds.ExecSQL(Statement(L"SELECT * FROM %s ORDER BY ID"));
    m_nNextId = ds.MoveLastDS() ? ds.Load(L"ID").ToLong() + 1 : 0;

    m_strListRegion = g_dsKopfdaten.Field(L"REGION_A")->GetFormatedValue();
    ds.ExecSQL(RowsStatement());
    // The last row's region is offered again on the new row that follows it.
    if (ds.MoveLastDS()) {
        ds.Read();
        ds.MoveNextDS();
    }
    m_region.EnableWindow(!m_bListMode);
    ShowCurrentRow();
}

void CRegionDlg::PrepareNewRow() {
    CTalvDBDataset& ds = Rows();
    const CString region = ds.Bof() ? (m_bListMode ? m_strListRegion : CString()) : F(L"REGION_A")->GetBstrValue();
    ds.ClearFields();
    F(L"REGION_A")->SetBstrValue(region);
    F(L"ID_TYPE")->SetLValue(kRegionTariffKind);
    FillEdit();
    SetDatBuf();
}

void CRegionDlg::ShowCurrentRow() {
    if (Rows().Eof())
        PrepareNewRow();
    else
        Read();
    ShowPreviews();
}

void CRegionDlg::ShowPreviews() {
    CTalvDBDataset& ds = Rows();
    CString lines[REGION_PREVIEWS];
    int nBack = 0;
    for (; nBack < REGION_PREVIEWS && ds.MovePrevDS(); ++nBack)
        lines[nBack].Format(L"%s    %s   %s", ds.LoadFormated(L"REGION_A").GetString(),
                            ds.LoadFormated(L"BAUMART").GetString(), ds.LoadFormated(L"TARIF").GetString());
    for (int i = 0; i < nBack; ++i)
        ds.MoveNextDS();
    for (int i = 0; i < REGION_PREVIEWS; ++i)
        SetDlgItemText(int(IDC_REG_PREV1) + i, lines[i]);
}

void CRegionDlg::PlacePastEnd() {
    CTalvDBDataset& ds = Rows();
    if (!ds.Eof() && ds.MoveLastDS())
        ds.MoveNextDS();
}

void CRegionDlg::PadCodes() {
    for (CTalvDBEdit* pEdit : {&m_region, &m_species, &m_tariff}) {
        const CString padded = pEdit->GetField()->GetFormatedValue();
        if (padded != pEdit->GetField()->GetBstrValue())
            pEdit->SetValue(padded);
    }
}

BOOL CRegionDlg::PairExists() {
    CTalvDBDataset& ds = Rows();
    const CString region = F(L"REGION_A")->GetFormatedValue();
    const CString species = F(L"BAUMART")->GetFormatedValue();
    BOOL bExists = FALSE;
    for (ds.MoveFirstDS(); !ds.Eof() && !bExists; ds.MoveNextDS())
        bExists = ds.LoadFormated(L"REGION_A") == region && ds.LoadFormated(L"BAUMART") == species;
    PlacePastEnd();
    return bExists;
}

CTalvDBEdit* CRegionDlg::Test() {
    const struct {
        bool failed;
        LPCWSTR line1;
        LPCWSTR line2;
        CTalvDBEdit* edit;
    } kChecks[] = {
        {m_region.IsEmpty() != FALSE, L"Eingabe fehlt !!!", nullptr, &m_region},
        {g_tariffTables.SpeciesIndex(F(L"BAUMART")->GetFormatedValue()) < 0, L"Baumart fehlt !!!", nullptr, &m_species},
        {m_tariff.IsEmpty() != FALSE, L"Eingabe fehlt !!!", nullptr, &m_tariff},
        {!TariffKnown(F(L"TARIF")->GetFormatedValue()), L"Tarif nicht in Stammdaten", L"vorhanden !!!", &m_tariff},
    };
    for (const auto& c : kChecks)
        if (c.failed) {
            Warn(c.line1, c.line2);
            return c.edit;
        }
    return nullptr;
}

void CRegionDlg::OnOK() {
    SetFocus(); // the edit being typed into saves
    PadCodes();
    CTalvDBDataset& ds = Rows();
    const BOOL bNew = ds.Eof();
    if (bNew) {
        if (PairExists()) {
            Warn(L"Kombination WR/HA", L"existiert bereits!");
            m_species.SetFocus();
            return;
        }
        F(L"ID")->SetLValue(m_nNextId);
    }
    if (!SaveDS())
        return;
    NoteMasterDataChanged();
    if (bNew)
        ++m_nNextId;
    ds.MoveNextDS();
    ShowCurrentRow();
    m_species.SetFocus();
}

// ---- Moving ----

BOOL CRegionDlg::SaveChangesIfWanted() {
    if (!DSChanged() || !ListScreens::AskYesNo(L"Abspeichern?"))
        return TRUE;
    PadCodes();
    NoteMasterDataChanged();
    return SaveDS();
}

void CRegionDlg::OnUp() {
    SetFocus();
    CTalvDBDataset& ds = Rows();
    if (ds.Bof()) {
        Beep();
        m_species.SetFocus();
        return;
    }
    if (!SaveChangesIfWanted())
        return;
    ds.MovePrevDS();
    ShowCurrentRow();
}

void CRegionDlg::OnDown() {
    SetFocus();
    CTalvDBDataset& ds = Rows();
    if (ds.Eof()) {
        Beep();
        m_species.SetFocus();
        return;
    }
    if (!SaveChangesIfWanted())
        return;
    ds.MoveNextDS();
    ShowCurrentRow();
}

// ---- Deleting ----

BOOL CRegionDlg::InDeleteArea(CPoint point) {
    return point.x >= DELETE_AREA.left && point.x <= DELETE_AREA.right && point.y >= DELETE_AREA.top &&
           point.y <= DELETE_AREA.bottom;
}

void CRegionDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    m_bDeletePress = !m_bBusy && InDeleteArea(point);
    CTalvDBDialog::OnLButtonDown(nFlags, point);
}

void CRegionDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_bDeletePress || !InDeleteArea(point)) {
        m_bDeletePress = FALSE;
        CTalvDBDialog::OnLButtonUp(nFlags, point);
        return;
    }
    // The delete key deletes the row here rather than a character of the focused edit.
    m_bDeletePress = FALSE;
    ::ReleaseCapture();
    if (CTalvKeyboard* pKeyboard = GetKeyboard()) {
        pKeyboard->m_bPressed = FALSE;
        pKeyboard->m_nPressedKey = -1;
    }
    InvalidateRect(&DELETE_AREA, TRUE);
    UpdateWindow();
    DeleteRow();
}

void CRegionDlg::FocusAfterDelete() {
    if (Rows().Bof() && m_region.IsWindowEnabled())
        m_region.SetFocus();
    else
        m_species.SetFocus();
}

void CRegionDlg::DeleteRow() {
    CTalvDBDataset& ds = Rows();
    if (ds.Eof()) {
        Beep();
    } else if (ListScreens::AskYesNo(L"Aktuellen Satz wirklich löschen?")) {
        ds.Delete();
        NoteMasterDataChanged();
        ds.MoveNextDS();
        ShowCurrentRow();
    }
    FocusAfterDelete();
}

// ---- Keyboards and leaving ----

void CRegionDlg::OnZiff() {
    if (GetKeyboard() != &g_kbDigit) {
        SetKeyboard(&g_kbDigit);
        return;
    }
    CWnd* pFocus = CWnd::GetFocus();
    if (CTalvDBEdit* pEdit = pFocus ? dynamic_cast<CTalvDBEdit*>(CWnd::FromHandlePermanent(pFocus->m_hWnd)) : nullptr)
        pEdit->SetFocusNext();
}

void CRegionDlg::OnAlpha() {
    SetKeyboard(&g_kbAlpha);
}

void CRegionDlg::OnCancel() {
    // A region added here is offered by the region keyboards from now on.
    g_tariffTables.BuildRegionList();
    for (int i = 0; i < TariffTables::REGIONS; ++i)
        g_ktRegions.Set(i, g_tariffTables.Region(i));
    CListHeaderDlg* pHeader = ListScreens::ListHeader();
    if (m_bListMode && pHeader)
        ListScreens::SwitchTo(pHeader);
    else
        CTalvDBDialog::OnCancel();
}

HBRUSH CRegionDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvDBDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_REG_TITLE))
        return TitleColors(pDC);
    return hbr;
}
