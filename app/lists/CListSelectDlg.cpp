// CListSelectDlg: filling the list, the chosen list, and the commands of the three tabs.
#include "app/lists/CListSelectDlg.h"

#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/CListHeaderDlg.h"
#include "app/lists/CListInfoDlg.h"
#include "app/lists/CRegionDlg.h"
#include "app/lists/ListHandOvers.h"
#include "app/lists/ListScreens.h"
#include "app/lists/ListStore.h"
#include "app/resources/Bitmaps.h"
#include "app/resources/ListTemplates.h"
#include "platform/mfc/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CListSelectDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CListSelectDlg, CTalvKeybDlg)
    ON_WM_CTLCOLOR()
    ON_COMMAND(IDC_SEL_NEW, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnNewList>)
    ON_COMMAND(IDC_SEL_TALLY, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnTally>)
    ON_COMMAND(IDC_SEL_DELETE, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnDeleteList>)
    ON_COMMAND(IDC_SEL_EVAL, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnEval>)
    ON_COMMAND(IDC_SEL_PRINT_ASSORTMENT, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnPrintAssortment>)
    ON_COMMAND(IDC_SEL_PRINT_TALLY, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnPrintTally>)
    ON_COMMAND(IDC_SEL_MARK, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnToggleMark>)
    ON_COMMAND(IDC_SEL_SEND, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnSend>)
    ON_COMMAND(IDC_SEL_RECEIVE, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnReceive>)
    ON_COMMAND(IDC_SEL_INFO, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnInfo>)
    ON_COMMAND(IDC_SEL_REGION, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnRegion>)
    ON_COMMAND(IDC_SEL_MODEL, &CListSelectDlg::OnKeyCommand<&CListSelectDlg::OnModelList>)
END_MESSAGE_MAP()

namespace {

struct Tab {
    LPCWSTR text;
    CTalvKeyboard* keyboard;
};
const Tab kTabs[] = {
    {L"Holzaufnahme", &g_kbListTab1},
    {L"  DÜ   ", &g_kbListTab2},
    {L"Auswert.", &g_kbListTab3},
};

struct Column {
    LPCWSTR heading; // null: the caption of the additional text
    int format;
    int width;
};
const Column kColumns[] = {
    {L"Liste", LVCFMT_LEFT, 80},
    {L"DÜ", LVCFMT_RIGHT, 30},
    {nullptr, LVCFMT_LEFT, 80},
};

using ListScreens::Warn;

CString CurrentName() {
    return g_dsKopfdaten.Field(L"LISTE_NR")->GetFormatedValue();
}

} // namespace

CListSelectDlg::CListSelectDlg() : CTalvKeybDlg(IDD_LIST_SELECTION) {
    RegisterListTemplates();
    RegisterBitmaps();
}

CListSelectDlg::~CListSelectDlg() {
    // The window goes first, while its controls' objects still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CListSelectDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    m_list.SubclassDlgItem(IDC_SEL_LIST, this);
    m_tabs.SubclassDlgItem(IDC_SEL_TABS, this);
    m_list.SetExtendedStyle(LIST_EXSTYLE);
    for (int i = 0; i < int(std::size(kTabs)); ++i)
        m_tabs.InsertItem(i, kTabs[i].text);
    m_tabs.SetCurSel(0);

    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    SetFont(IDC_SEL_TITLE, lf);
    lf.lfHeight = 90;
    lf.lfWeight = FW_NORMAL;
    SetFont(IDC_SEL_LIST, lf);
    SetFont(IDC_SEL_TABS, lf);
    return TRUE;
}

void CListSelectDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    CTalvBaseDlg* pPrev = GetPrevDlg();
    const bool bListWorkedOn =
        ListScreens::Is(pPrev, ListScreens::ListHeader()) || ListScreens::Is(pPrev, ListScreens::Tally());
    if (bListWorkedOn && ConfigStore::GetInt(ConfigStore::BACKUP, L"Auto") == 1)
        ListHandOvers::RunAutomaticBackup();
    Fill();
}

void CListSelectDlg::ShowTabKeyboard() {
    const int nTab = m_tabs.m_hWnd ? m_tabs.GetCurSel() : 0;
    SetKeyboard(kTabs[nTab >= 0 && nTab < int(std::size(kTabs)) ? nTab : 0].keyboard);
}

void CListSelectDlg::Fill() {
    m_list.DeleteAllItems();
    while (m_list.GetColumnCount() > 0 && m_list.DeleteColumn(0)) {
    }
    const CString extraHeading = ListStore::ExtraHeading(ConfigStore::GetString(ConfigStore::HDL_KOPF, L"KOPF00"));
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_list.InsertColumn(c, kColumns[c].heading ? kColumns[c].heading : extraHeading.GetString(), kColumns[c].format,
                            kColumns[c].width);
    ShowTabKeyboard();

    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    int nRow = 0;
    int nSelected = -1;
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS(), ++nRow) {
        m_list.InsertItem(nRow, ds.Load(L"LISTE_NR").ToString());
        m_list.SetItemText(nRow, 1,
                           ListStore::TransferText(ds.Load(L"DUE_MARK").ToLong(), ds.Load(L"EXPORTED_N_NI").ToLong()));
        m_list.SetItemText(nRow, 2, ds.Load(L"ZUSATZ_A").ToString().Left(40));
        if (ds.Load(L"ID_FILE").ToLong() == g_lCurrentList)
            nSelected = nRow;
    }
    // Without a current list (or when it is gone) the first list is the chosen one.
    if (nSelected < 0 && nRow > 0)
        nSelected = 0;
    if (nSelected >= 0) {
        m_list.SetCurSel(nSelected);
        m_list.SetSelectionMark(nSelected);
        m_list.EnsureVisible(nSelected, FALSE);
    }
    FocusList();
}

BOOL CListSelectDlg::SelectChosenList() {
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    if (!ds.MoveFirstDS())
        return FALSE;
    for (int i = 0; i < m_list.GetSelectionMark() && !ds.Eof(); ++i)
        ds.MoveNextDS();
    if (ds.Eof())
        return FALSE;
    ds.Read();
    g_lCurrentList = ds.Field(L"ID_FILE")->GetLValue();
    return TRUE;
}

int CListSelectDlg::ChosenRow() const {
    const int nMark = m_list.GetSelectionMark();
    return nMark >= 0 ? nMark : 0;
}

void CListSelectDlg::FocusList() {
    if (m_list.m_hWnd && IsWindowVisible())
        m_list.SetFocus();
}

// ---- Commands ----

BOOL CListSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr && pHdr->idFrom == IDC_SEL_TABS && pHdr->code == UINT(TCN_SELCHANGE)) {
        ShowTabKeyboard();
        FocusList();
        return TRUE;
    }
    if (pHdr && pHdr->idFrom == IDC_SEL_LIST && pHdr->code == UINT(NM_DBLCLK)) {
        if (reinterpret_cast<const NMITEMACTIVATE*>(pHdr)->iItem >= 0)
            OnOK();
        return TRUE;
    }
    if (pHdr && pHdr->idFrom == IDC_SEL_LIST && pHdr->code == UINT(LVN_KEYDOWN) &&
        reinterpret_cast<const NMLVKEYDOWN*>(pHdr)->wVKey == VK_DELETE) {
        OnDeleteList();
        FocusList();
        return TRUE;
    }
    return CTalvKeybDlg::OnNotify(wParam, lParam, pResult);
}

void CListSelectDlg::OnOK() {
    if (SelectChosenList())
        ListScreens::SwitchTo(ListScreens::ListHeader());
}

void CListSelectDlg::OnCancel() {
    ListScreens::SwitchTo(ListScreens::MainMenu());
}

void CListSelectDlg::OnNewList() {
    g_lCurrentList = ListStore::NONE;
    ListScreens::SwitchTo(ListScreens::ListHeader());
}

void CListSelectDlg::OnTally() {
    if (!SelectChosenList())
        return;
    if (ListStore::IsModelName(CurrentName())) {
        Warn(L"Holzaufnahme in Modell-Liste ", L"nicht möglich!");
        return;
    }
    ListHandOvers::OpenTally();
}

void CListSelectDlg::OnDeleteList() {
    const int nRow = m_list.GetSelectionMark();
    if (nRow < 0)
        return;
    if (!ListScreens::AskYesNo(L"Soll die angewählte Liste", L"wirklich gelöscht werden?"))
        return;
    if (!ListScreens::AskYesNo(L"Alle Daten der Liste", L"gehen verloren!", L"Liste wirklich löschen?"))
        return;
    if (!SelectChosenList())
        return;
    {
        CWaitCursor wait;
        ListStore::DeleteCurrentHeader(g_lCurrentList);
        m_list.DeleteItem(nRow);
    }
    // The deleted list is nobody's current list any more.
    g_lCurrentList = ListStore::NONE;
    m_list.SetCurSel(0);
    m_list.SetSelectionMark(m_list.GetItemCount() > 0 ? 0 : -1);
}

BOOL CListSelectDlg::OpenChosenTallyRows() {
    if (!SelectChosenList())
        return FALSE;
    CString sql;
    sql.Format(L"SELECT * FROM %s WHERE ID_FILE = %d ORDER BY BAUMART", g_dsHolzdaten.GetTableName().GetString(),
               g_lCurrentList);
    g_dsHolzdaten.ExecSQL(sql);
    if (g_dsHolzdaten.Eof()) {
        Warn(L"Keine Daten vorhanden!");
        return FALSE;
    }
    return TRUE;
}

void CListSelectDlg::OnEval() {
    if (OpenChosenTallyRows())
        ListHandOvers::OpenTotals();
}

void CListSelectDlg::OnPrintAssortment() {
    if (OpenChosenTallyRows())
        ListHandOvers::PrintAssortmentReport(this);
}

void CListSelectDlg::OnPrintTally() {
    if (OpenChosenTallyRows())
        ListHandOvers::PrintTallyReport(this);
}

void CListSelectDlg::OnToggleMark() {
    if (!SelectChosenList())
        return;
    CTalvDBDataset& ds = g_dsKopfdaten;
    CTalvDBField* pMark = ds.Field(L"DUE_MARK");
    pMark->SetLValue(pMark->GetLValue() == 0 ? 1 : 0);
    ds.SaveDS();
    m_list.SetItemText(ChosenRow(), 1,
                       ListStore::TransferText(pMark->GetLValue(), ds.Field(L"EXPORTED_N_NI")->GetLValue()));
}

void CListSelectDlg::OnSend() {
    if (!ListHandOvers::ExportMarkedLists()) {
        Warn(L"Keine Liste für DÜ markiert!");
        return;
    }
    // A failed transfer leaves the marks and the send counts as they were.
    if (!ListHandOvers::TransferLists())
        return;
    ListHandOvers::ConfirmTransfer();
    Fill();
}

void CListSelectDlg::OnReceive() {
    if (!ListHandOvers::ReceiveLists())
        return;
    {
        CWaitCursor wait;
        ListHandOvers::ImportReceivedLists();
    }
    Fill();
}

void CListSelectDlg::OnInfo() {
    if (SelectChosenList())
        ListScreens::SwitchTo(ListScreens::ListInfo());
}

void CListSelectDlg::OnRegion() {
    if (!SelectChosenList())
        return;
    if (CRegionDlg* pRegion = ListScreens::Region()) {
        pRegion->SetListMode(TRUE);
        ListScreens::SwitchTo(pRegion);
    }
}

void CListSelectDlg::OnModelList() {
    if (!SelectChosenList() || ListStore::IsModelName(CurrentName()))
        return;
    const LONG nChosen = g_lCurrentList;
    {
        // At most one model list: the one there is gives way to the new one, with its rows.
        CWaitCursor wait;
        const LONG nOldModel = ListStore::FindModelList();
        if (nOldModel != ListStore::NONE)
            ListStore::DeleteCurrentHeader(nOldModel);
    }
    const bool bFromChosen = ListScreens::Ask(L"Soll die Modell-Liste mit", L"den Angaben aus der Liste",
                                              L"vorbelegt werden?", L"Ja", L"Leer");
    {
        CWaitCursor wait;
        CTalvDBDataset& ds = g_dsKopfdaten;
        if (bFromChosen && ListStore::GoToList(nChosen))
            ds.Read(); // its additional text, region and header fields
        else
            ds.ClearFields();
        const LONG nModel = ListStore::NextListId();
        ds.Field(L"ID_FILE")->SetLValue(nModel);
        ds.Field(L"LISTE_NR")->SetBstrValue(ListStore::MODEL_NAME);
        ds.Field(L"DATUM_A")->SetBstrValue(L"");
        ds.Field(L"KOR_FAKTOR_N")->SetLValue(100);
        ds.Field(L"DUE_MARK")->SetLValue(0);
        ds.Field(L"EXPORTED_N_NI")->SetLValue(0);
        ds.Field(L"STRUKTUR")->SetBstrValue(ListStore::FormatCode());
        ds.SaveDS();
        g_lCurrentList = nModel;
        // The chosen list's tariff assignments come along; its trees never do.
        if (bFromChosen)
            ListStore::CopyTariffAssignments(nChosen, nModel);
    }
    Fill();
}

HBRUSH CListSelectDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvKeybDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_SEL_TITLE))
        return TitleColors(pDC);
    return hbr;
}
