// CListHeaderDlg: opening a list, the pages, Enter / Up / Down / Esc, the checks and the model list's pre-fill.
#include "app/lists/CListHeaderDlg.h"

#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/CListSelectDlg.h"
#include "app/lists/CRegionDlg.h"
#include "app/lists/ListScreens.h"
#include "app/lists/ListStore.h"
#include "app/resources/Bitmaps.h"
#include "app/resources/ListTemplates.h"
#include "platform/core/Clock.h"
#include "platform/mfc/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CListHeaderDlg, CTalvDBDialog)

namespace {
// The edits send the arrow keys Up and Down to the screen as commands of these numbers.
constexpr UINT kCommandUp = VK_UP;
constexpr UINT kCommandDown = VK_DOWN;
} // namespace

BEGIN_MESSAGE_MAP(CListHeaderDlg, CTalvDBDialog)
    ON_WM_CTLCOLOR()
    ON_COMMAND(kCommandUp, &CListHeaderDlg::OnUp)
    ON_COMMAND(kCommandDown, &CListHeaderDlg::OnDown)
    ON_COMMAND(IDC_ZIFF, &CListHeaderDlg::OnZiff)
    ON_COMMAND(IDC_ALPHA, &CListHeaderDlg::OnAlpha)
END_MESSAGE_MAP()

namespace {

using CS = ConfigStore;
using ListScreens::Warn;

constexpr LONG kFactorOne = 100; // 1.00
constexpr LONG kFactorMin = 50;
constexpr LONG kFactorMax = 150;
constexpr int kChoices = 30;

DWORD PageMask(int nPage) {
    return DWORD(1) << (nPage - 1);
}
// Header field n (1 ... 16) is on page 2 for fields 1 and 2, page 3 for 3 and 4, ...
int PageOfField(int n) {
    return 2 + (n - 1) / 2;
}
int FirstFieldOfPage(int nPage) {
    return 2 * nPage - 3;
}

CTalvDBField* F(LPCWSTR lpszName) {
    return g_dsKopfdaten.Field(lpszName);
}
CString FieldName(int n) {
    CString name;
    name.Format(L"KOPF%d_A", n);
    return name;
}
CString Caption(int nEntry) {
    return CS::GetString(CS::HDL_KOPF, CS::Entry(L"KOPF%02d", nEntry));
}
BOOL IsMandatory(int n) {
    return CS::GetInt(CS::HDL_KOPF, CS::Entry(L"PLAUSI%02d", n)) == 1;
}

// Reads the choices of header field n into the table; TRUE when one of them holds more than blanks.
BOOL LoadChoices(int n, KeyTextTable<30>& table) {
    BOOL bAny = FALSE;
    for (int i = 1; i <= kChoices; ++i) {
        CString choice = CS::GetString(CS::HeaderFieldSection(n), CS::Entry(L"AUSWAHL%02d", i));
        table.Set(i - 1, choice);
        if (!choice.Trim().IsEmpty())
            bAny = TRUE;
    }
    return bAny;
}

// A list name names an export file later: no path separator and no control character.
BOOL IsValidListName(const CString& name) {
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c == L'\\' || c == L'/' || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return FALSE;
    }
    return TRUE;
}

CString Today() {
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    CString text;
    text.Format(L"%02d.%02d.%4d", int(st.wDay), int(st.wMonth), int(st.wYear));
    return text;
}

void Beep() {
    ::MessageBeep(MB_OK);
}

// A growth region is known when a region-tariff row of the master data has it.
BOOL RegionKnown(const CString& strRegion) {
    CTalvDBDataset& ds = g_dsEinstellungen;
    CString sql;
    sql.Format(L"SELECT * FROM %s WHERE ID_TYPE = 3 ORDER BY ID", ds.GetTableName().GetString());
    ds.ExecSQL(sql);
    BOOL bKnown = FALSE;
    for (ds.MoveFirstDS(); !ds.Eof() && !bKnown; ds.MoveNextDS())
        bKnown = ds.LoadFormated(L"REGION_A") == strRegion;
    // The master data stay open in their usual order for everyone else.
    sql.Format(L"SELECT * FROM %s ORDER BY ID", ds.GetTableName().GetString());
    ds.ExecSQL(sql);
    return bKnown;
}

} // namespace

CListHeaderDlg::CListHeaderDlg()
    : CTalvDBDialog(IDD_LIST_HEADER), m_name(F(L"LISTE_NR"), PageMask(1), &g_kbNumPad, IDC_HDR_NAME_LABEL),
      m_extra(F(L"ZUSATZ_A"), PageMask(1), &g_kbLetter, IDC_HDR_EXTRA_LABEL),
      m_date(F(L"DATUM_A"), PageMask(1), &g_kbNumPad, IDC_HDR_DATE_LABEL),
      m_factor(F(L"KOR_FAKTOR_N"), PageMask(1), &g_kbNumPad, IDC_HDR_FACTOR_LABEL),
      m_region(F(L"REGION_A"), PageMask(1), &g_kbRegionChoice, IDC_HDR_REGION_LABEL) {
    RegisterListTemplates();
    RegisterBitmaps();
    for (int n = 1; n <= HEADER_FIELDS; ++n)
        m_fields[size_t(n - 1)] = std::make_unique<CTalvDBEdit>(F(FieldName(n)), PageMask(PageOfField(n)),
                                                                IDC_HDR_FIELD1_LABEL + UINT(n - 1));
    m_pDataset = &g_dsKopfdaten;
    m_pDefKeyboard = &g_kbAlpha;
    m_nCurPage = WORD(PageMask(1));
}

CListHeaderDlg::~CListHeaderDlg() {
    // The window goes first, while its edits' objects still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CListHeaderDlg::OnInitDialog() {
    CTalvDBDialog::OnInitDialog();
    m_name.SubclassDlgItem(IDC_HDR_NAME, this);
    m_extra.SubclassDlgItem(IDC_HDR_EXTRA, this);
    m_date.SubclassDlgItem(IDC_HDR_DATE, this);
    m_factor.SubclassDlgItem(IDC_HDR_FACTOR, this);
    m_region.SubclassDlgItem(IDC_HDR_REGION, this);
    for (int n = 1; n <= HEADER_FIELDS; ++n)
        HeaderEdit(n).SubclassDlgItem(IDC_HDR_FIELD1 + UINT(n - 1), this);

    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    SetFont(IDC_HDR_TITLE_LIST, lf);
    SetFont(IDC_HDR_TITLE_HEADER, lf);
    lf.lfHeight = 90;
    SetFont(IDC_HDR_LIST_LINE, lf);
    return TRUE;
}

void CListHeaderDlg::ShowCaptions() {
    const struct {
        UINT label;
        int entry;
    } kPageOne[] = {
        {IDC_HDR_EXTRA_LABEL, 0}, {IDC_HDR_DATE_LABEL, 1}, {IDC_HDR_FACTOR_LABEL, 2}, {IDC_HDR_REGION_LABEL, 3}};
    for (const auto& c : kPageOne)
        SetDlgItemText(int(c.label), Caption(c.entry));
    for (int n = 1; n <= HEADER_FIELDS; ++n)
        SetDlgItemText(int(IDC_HDR_FIELD1_LABEL) + n - 1, Caption(n + 3));
}

void CListHeaderDlg::InitDialog() {
    CTalvDBDialog::InitDialog();
    ShowCaptions();
    m_bAbandon = FALSE;
    ClearFields();
    if (g_lCurrentList != ListStore::NONE && ListStore::GoToList(g_lCurrentList))
        OpenExistingList();
    else
        OpenNewList();
    const bool bBackFromRegion = ListScreens::Is(GetPrevDlg(), ListScreens::Region());
    GoToPage(bBackFromRegion ? 2 : 1);
}

void CListHeaderDlg::OpenExistingList() {
    g_lModelList = ListStore::NONE;
    Read();
    m_name.EnableWindow(!IsModelList());
}

void CListHeaderDlg::OpenNewList() {
    g_lCurrentList = ListStore::NONE;
    g_lModelList = ListStore::FindModelList();
    if (g_lModelList != ListStore::NONE) {
        if (ListScreens::AskYesNo(L"Soll neue Liste mit Angaben", L"aus der Modell-Liste", L"vorbelegt werden?") &&
            ListStore::GoToList(g_lModelList))
            g_dsKopfdaten.Read();
        else
            g_lModelList = ListStore::NONE;
    }
    F(L"ID_FILE")->SetLValue(ListStore::NextListId()); // the cursor is past the last row now
    F(L"LISTE_NR")->SetBstrValue(L"");
    F(L"DATUM_A")->SetBstrValue(Today());
    F(L"STRUKTUR")->SetBstrValue(ListStore::FormatCode());
    F(L"REGION_A")->SetBstrValue(L"WR");
    if (g_lModelList == ListStore::NONE)
        F(L"KOR_FAKTOR_N")->SetLValue(kFactorOne);
    // A new list has never been sent, whatever the model list went through.
    F(L"DUE_MARK")->SetLValue(0);
    F(L"EXPORTED_N_NI")->SetLValue(0);
    FillEdit();
    m_name.EnableWindow(TRUE);
}

// ---- Pages ----

void CListHeaderDlg::GoToPage(int nPage) {
    m_nPage = nPage;
    if (nPage >= 2)
        PrepareChoiceKeyboards(nPage);
    SetCurPage(WORD(PageMask(nPage)));
    ShowPage();
    const bool bListData = nPage == 1;
    GetDlgItem(int(IDC_HDR_TITLE_LIST))->ShowWindow(bListData ? SW_SHOW : SW_HIDE);
    GetDlgItem(int(IDC_HDR_TITLE_HEADER))->ShowWindow(bListData ? SW_HIDE : SW_SHOW);
    CWnd* pLine = GetDlgItem(int(IDC_HDR_LIST_LINE));
    if (bListData) {
        pLine->ShowWindow(SW_HIDE);
        (IsModelList() ? m_extra : m_name).SetFocus();
    } else {
        CString line;
        line.Format(L"Liste: %s", F(L"LISTE_NR")->GetFormatedValue().GetString());
        pLine->SetWindowText(line);
        pLine->ShowWindow(SW_SHOW);
        HeaderEdit(FirstFieldOfPage(nPage)).SetFocus();
    }
}

void CListHeaderDlg::PrepareChoiceKeyboards(int nPage) {
    const int nFirst = FirstFieldOfPage(nPage);
    const struct {
        int field;
        KeyTextTable<30>& choices;
        CTalvKeyboard& keyboard;
    } kSlots[] = {{nFirst, g_ktHeaderChoices1, g_kbHeaderChoice1}, {nFirst + 1, g_ktHeaderChoices2, g_kbHeaderChoice2}};
    for (auto& edit : m_fields)
        edit->SetKeyboard(nullptr);
    for (const auto& s : kSlots) {
        const BOOL bChoices = LoadChoices(s.field, s.choices);
        s.keyboard.m_nPageTarget = int(IDC_HDR_FIELD1) + s.field - 1;
        s.keyboard.m_nCurPage = 1;
        // A field without choices is typed on the screen's letters.
        HeaderEdit(s.field).SetKeyboard(bChoices ? &s.keyboard : nullptr);
    }
}

// ---- Commands ----

CTalvDBEdit* CListHeaderDlg::FocusedEdit() const {
    CWnd* pFocus = CWnd::GetFocus();
    if (!pFocus || pFocus->GetParent() != this)
        return nullptr;
    return dynamic_cast<CTalvDBEdit*>(CWnd::FromHandlePermanent(pFocus->m_hWnd));
}

void CListHeaderDlg::CommitFocusedEdit() {
    if (CTalvDBEdit* pEdit = FocusedEdit())
        pEdit->Save();
}

void CListHeaderDlg::Refocus(CTalvDBEdit* pEdit) {
    if (!pEdit)
        return;
    SetFocus();
    pEdit->SetFocus();
}

LONG CListHeaderDlg::ListId() {
    return F(L"ID_FILE")->GetLValue();
}

BOOL CListHeaderDlg::IsModelList() {
    return ListStore::IsModelName(F(L"LISTE_NR")->GetFormatedValue());
}

void CListHeaderDlg::GoToListSelection() {
    ListScreens::SwitchTo(ListScreens::ListSelection());
}

void CListHeaderDlg::OnUp() {
    CommitFocusedEdit();
    if (m_nPage >= 3)
        GoToPage(m_nPage - 1);
    else
        Beep();
}

void CListHeaderDlg::OnDown() {
    CommitFocusedEdit();
    if (m_nPage >= 2 && m_nPage < PAGES)
        GoToPage(m_nPage + 1);
    else
        Beep();
}

void CListHeaderDlg::OnZiff() {
    CTalvKeyboard* pShown = GetKeyboard();
    if (pShown == &g_kbNumPad)
        SetKeyboard(&g_kbLetter);
    else if (pShown == &g_kbLetter)
        SetKeyboard(&g_kbNumPad);
    else if (pShown == &g_kbDigit)
        Refocus(FocusedEdit());
    else
        SetKeyboard(&g_kbDigit);
}

void CListHeaderDlg::OnAlpha() {
    SetKeyboard(&g_kbAlpha);
}

void CListHeaderDlg::FieldEntered(LPCTSTR lpszField) {
    (void)lpszField;
    g_kbAlpha.m_bShift = TRUE;
    g_kbLetter.m_bShift = TRUE;
    if (GetKeyboard() == &g_kbAlpha || GetKeyboard() == &g_kbLetter)
        FastPaint(1);
}

// ---- Enter ----

BOOL CListHeaderDlg::Store() {
    m_bAbandon = FALSE;
    if (SaveDS())
        return TRUE;
    if (m_bAbandon)
        GoToListSelection();
    return FALSE;
}

void CListHeaderDlg::CopyModelAssignments() {
    if (g_lCurrentList != ListStore::NONE || g_lModelList == ListStore::NONE)
        return;
    CWaitCursor wait;
    g_lCurrentList = ListId();
    ListStore::CopyTariffAssignments(g_lModelList, g_lCurrentList);
}

void CListHeaderDlg::AssignTariffs() {
    if (!Store())
        return;
    CopyModelAssignments();
    g_lCurrentList = ListId();
    if (CRegionDlg* pRegion = ListScreens::Region()) {
        pRegion->SetListMode(TRUE);
        ListScreens::SwitchTo(pRegion);
    } else {
        GoToPage(2);
    }
}

void CListHeaderDlg::OnOK() {
    CommitFocusedEdit();
    if (m_nPage == 1) {
        if (!IsModelList() && m_region.IsEmpty()) {
            Warn(L"Eingabe fehlt !!!");
            m_region.SetFocus();
            return;
        }
        if (g_lCurrentList == ListStore::NONE && !m_region.IsEmpty() &&
            !RegionKnown(F(L"REGION_A")->GetFormatedValue())) {
            if (ListScreens::Ask(L"Wuchsregion nicht vorhanden!", L"Wollen Sie die Tarife selbst", L"zuordnen?",
                                 L"Zuordnen", L"Abbruch"))
                AssignTariffs();
            else
                m_region.SetFocus();
            return;
        }
    }
    if (!Store())
        return;
    CopyModelAssignments();
    if (m_nPage == 1)
        g_lCurrentList = ListId();
    if (m_nPage < PAGES)
        GoToPage(m_nPage + 1);
    else
        GoToListSelection();
}

// ---- Checks ----

void CListHeaderDlg::PositionOnEditedRow() {
    ListStore::GoToList(ListId());
}

BOOL CListHeaderDlg::NameTaken() {
    const CString name = F(L"LISTE_NR")->GetFormatedValue();
    const LONG nOwn = ListId();
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    BOOL bTaken = FALSE;
    for (ds.MoveFirstDS(); !ds.Eof() && !bTaken; ds.MoveNextDS())
        bTaken = ds.Load(L"ID_FILE").ToLong() != nOwn && ds.LoadFormated(L"LISTE_NR") == name;
    PositionOnEditedRow();
    return bTaken;
}

CTalvDBEdit* CListHeaderDlg::TestListData() {
    if (m_name.IsEmpty()) {
        m_bAbandon =
            ListScreens::AskYesNo(L"Kein Listenname angegeben!", L"Soll die Listenanlage", L"abgebrochen werden?");
        return &m_name;
    }
    if (!IsValidListName(F(L"LISTE_NR")->GetBstrValue())) {
        Warn(L"Ungültiger Listenname!");
        return &m_name;
    }
    if (NameTaken()) {
        Warn(L"Listenname existiert bereits!", L"Bitte verwenden Sie einen", L"anderen Listennamen.");
        return &m_name;
    }
    const BOOL bModel = IsModelList();
    const LONG nFactor = F(L"KOR_FAKTOR_N")->GetLValue();
    const struct {
        bool failed;
        LPCWSTR message;
        CTalvDBEdit* edit;
    } kChecks[] = {
        {!bModel && m_date.IsEmpty(), L"Eingabe fehlt !!!", &m_date},
        {nFactor < kFactorMin || nFactor > kFactorMax, L"K-Faktor falsch !!!", &m_factor},
        {!bModel && m_region.IsEmpty(), L"Eingabe fehlt !!!", &m_region},
    };
    for (const auto& c : kChecks)
        if (c.failed) {
            Warn(c.message);
            return c.edit;
        }
    return nullptr;
}

CTalvDBEdit* CListHeaderDlg::TestHeaderPage() {
    if (IsModelList())
        return nullptr;
    // With both fields of the page missing, the first is the one to fill first.
    CTalvDBEdit* pMissing = nullptr;
    for (int n : {FirstFieldOfPage(m_nPage) + 1, FirstFieldOfPage(m_nPage)})
        if (IsMandatory(n) && HeaderEdit(n).IsEmpty())
            pMissing = &HeaderEdit(n);
    if (pMissing)
        Warn(L"Eingabe fehlt !!!");
    return pMissing;
}

CTalvDBEdit* CListHeaderDlg::Test() {
    CTalvDBEdit* pInvalid = m_nPage == 1 ? TestListData() : TestHeaderPage();
    if (!pInvalid)
        PositionOnEditedRow(); // the save writes the row being edited (or appends the new one)
    return pInvalid;
}

// ---- Esc ----

BOOL CListHeaderDlg::MandatoryFieldMissingInStoredRow() {
    if (!ListStore::GoToList(ListId()))
        return FALSE;
    for (int n = 1; n <= HEADER_FIELDS; ++n)
        if (IsMandatory(n) && g_dsKopfdaten.LoadIsEmpty(FieldName(n)))
            return TRUE;
    return FALSE;
}

void CListHeaderDlg::OnCancel() {
    CTalvDBEdit* pFocused = FocusedEdit();
    if (pFocused && pFocused->GetKeyboard() && GetKeyboard() != pFocused->GetKeyboard()) {
        Refocus(pFocused);
        return;
    }
    if (m_nPage >= 2 && !IsModelList() && MandatoryFieldMissingInStoredRow()) {
        Warn(L"Es wurden nicht alle", L"Pflicht-Kopfdaten eingegeben!");
        return;
    }
    GoToListSelection();
}

HBRUSH CListHeaderDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvDBDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int nID = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (nID == int(IDC_HDR_TITLE_LIST) || nID == int(IDC_HDR_TITLE_HEADER))
        return TitleColors(pDC);
    return hbr;
}
