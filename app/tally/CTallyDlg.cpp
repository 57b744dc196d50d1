// CTallyDlg: the tally screen: the row form, its commands, its keyboards and the caliper entry.
#include "app/tally/CTallyDlg.h"

#include "app/common/ProgramServices.h"
#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/TariffTables.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/TallyTemplates.h"
#include "app/tally/TallyHandOvers.h"
#include "framework/CTalvMFCApp.h"
#include "framework/KeyboardMessages.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CTallyDlg, CTalvDBDialog)

BEGIN_MESSAGE_MAP(CTallyDlg, CTalvDBDialog)
    ON_COMMAND(IDC_TALLY_UP, &CTallyDlg::OnUp)
    ON_COMMAND(IDC_TALLY_DOWN, &CTallyDlg::OnDown)
    ON_COMMAND(IDC_TALLY_START, &CTallyDlg::OnFirst)
    ON_COMMAND(IDC_TALLY_END, &CTallyDlg::OnLast)
    ON_COMMAND(IDC_TALLY_DELETE, &CTallyDlg::OnDelete)
    ON_COMMAND(IDC_TALLY_EVAL, &CTallyDlg::OnEval)
    ON_COMMAND(IDC_TALLY_TOTALS, &CTallyDlg::OnTotals)
    ON_COMMAND(IDC_TALLY_SPECIES, &CTallyDlg::OnSpecies)
    ON_COMMAND(IDC_TALLY_ETC, &CTallyDlg::OnEtc)
    ON_COMMAND(IDC_TALLY_ZIFF, &CTallyDlg::OnZiff)
    ON_COMMAND(IDC_TALLY_ALPHA, &CTallyDlg::OnAlpha)
    ON_MESSAGE(CCaliper::WM_CALIPER_READING, &CTallyDlg::OnCaliperReading)
    ON_MESSAGE(CTallyDlg::WM_DRAIN_READINGS, &CTallyDlg::OnDrainReadings)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kPage = 1; // every field is on the one page

CTalvDBField* HolzField(LPCWSTR name) {
    return g_dsHolzdaten.Field(name);
}

CString Trimmed(CString text) {
    text.TrimRight();
    return text;
}

} // namespace

// While a command runs (it may wait in a message box, whose loop also delivers the caliper's readings), readings
// wait; once the last command is over they are taken up again.
class CTallyDlg::Busy {
public:
    explicit Busy(CTallyDlg& dlg) : m_dlg(dlg) { ++m_dlg.m_nBusy; }
    ~Busy() {
        if (--m_dlg.m_nBusy == 0 && !m_dlg.m_readings.empty() && !m_dlg.m_bDrainPosted && m_dlg.m_hWnd) {
            m_dlg.m_bDrainPosted = TRUE;
            m_dlg.PostMessage(WM_DRAIN_READINGS);
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    CTallyDlg& m_dlg;
};

CTallyDlg::CTallyDlg()
    : CTalvDBDialog(IDD_TALLY), m_editTarif(HolzField(L"TARIF"), kPage, &g_kbTallyTariff, IDC_TALLY_TARIF_LABEL),
      m_editSpecies(HolzField(L"BAUMART"), kPage, &g_kbTallySpecies, IDC_TALLY_BAUMART_LABEL),
      m_editNA(HolzField(L"NA"), kPage, &g_kbTallyNA, IDC_TALLY_NA_LABEL),
      m_editKA(HolzField(L"KA"), kPage, &g_kbTallyKAL, IDC_TALLY_KA_LABEL),
      m_editCount(HolzField(L"STK"), kPage, IDC_TALLY_STK_LABEL),
      m_editDiameter(HolzField(L"BHD"), kPage, IDC_TALLY_BHD_LABEL),
      m_editClass(HolzField(L"DMSTUFE"), kPage, IDC_TALLY_DMSTUFE_LABEL),
      m_editVolume(HolzField(L"KUBATUR"), kPage, IDC_TALLY_KUBATUR_LABEL), m_pHomeKeyboard(&g_kbTally) {
    RegisterTallyTemplates();
    m_pDataset = &g_dsHolzdaten;
    m_pMainEdit = &m_editDiameter;
    m_pDefKeyboard = m_pHomeKeyboard;
    m_nCurPage = WORD(kPage);
}

CTallyDlg::~CTallyDlg() {
    if (m_hWnd && CCaliper::IsRunning())
        CCaliper::Stop();
    DestroyWindow();
}

BOOL CTallyDlg::OnInitDialog() {
    CTalvDBDialog::OnInitDialog();
    struct Bound {
        CTalvDBEdit& edit;
        int id;
    };
    const Bound edits[] = {
        {m_editTarif, IDC_TALLY_TARIF},   {m_editSpecies, IDC_TALLY_BAUMART}, {m_editNA, IDC_TALLY_NA},
        {m_editKA, IDC_TALLY_KA},         {m_editCount, IDC_TALLY_STK},       {m_editDiameter, IDC_TALLY_BHD},
        {m_editClass, IDC_TALLY_DMSTUFE}, {m_editVolume, IDC_TALLY_KUBATUR},
    };
    for (const Bound& b : edits)
        b.edit.SubclassDlgItem(UINT(b.id), this);

    static const int bold[] = {
        IDC_TALLY_TARIF,   IDC_TALLY_TARIF_LABEL,   IDC_TALLY_BAUMART, IDC_TALLY_BAUMART_LABEL,
        IDC_TALLY_NA,      IDC_TALLY_NA_LABEL,      IDC_TALLY_KA,      IDC_TALLY_KA_LABEL,
        IDC_TALLY_STK,     IDC_TALLY_STK_LABEL,     IDC_TALLY_BHD,     IDC_TALLY_BHD_LABEL,
        IDC_TALLY_DMSTUFE, IDC_TALLY_DMSTUFE_LABEL, IDC_TALLY_KUBATUR, IDC_TALLY_KUBATUR_LABEL,
        IDC_TALLY_EVAL,
    };
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfWeight = FW_BOLD;
    for (int id : bold)
        SetFont(UINT(id), lf);
    // The previews in a font of fixed width, so that their columns line up.
    lf.lfHeight = 100;
    std::wcsncpy(lf.lfFaceName, L"Lucida Console", LF_FACESIZE - 1);
    SetFont(UINT(IDC_TALLY_PREV1), lf);
    SetFont(UINT(IDC_TALLY_PREV2), lf);
    ShowPage();
    return TRUE;
}

// ---- Showing the screen ----

void CTallyDlg::InitDialog() {
    CTalvDBDialog::InitDialog();
    ClaimFields();
    m_readings.clear();
    if (g_configuration.m_nCaliperActive)
        CCaliper::Start(m_hWnd, g_configuration.m_nCaliperPort);
    FormatListTitle();
    ClearFields();
    ReopenList();
    g_tariffTables.ForgetSpecies();
    m_tariffKeysRevision = 0; // other screens write key texts as well
    GoToEnd();
}

void CTallyDlg::ClaimFields() {
    // The species screen shows the same species field; whichever screen is shown binds the field to its edit.
    for (CTalvDBEdit* pEdit : {&m_editTarif, &m_editSpecies, &m_editNA, &m_editKA, &m_editCount, &m_editDiameter,
                               static_cast<CTalvDBEdit*>(&m_editClass), &m_editVolume})
        pEdit->GetField()->SetEdit(pEdit);
}

void CTallyDlg::FormatListTitle() {
    // The list selection leaves the list header dataset on the chosen list's row.
    CTalvDBDataset& heads = g_dsKopfdaten;
    const LONG list = CurrentTallyList();
    CString number, extra;
    if (!heads.Eof() && heads.Load(L"ID_FILE").ToLong() == list) {
        number = heads.LoadFormated(L"LISTE_NR");
        extra = heads.LoadFormated(L"ZUSATZ_A");
    } else if (heads.Field(L"ID_FILE")->GetLValue() == list) {
        number = heads.Field(L"LISTE_NR")->GetBstrValue();
        extra = heads.Field(L"ZUSATZ_A")->GetBstrValue();
    }
    CString title;
    title.Format(L"Liste: %s - %s", Trimmed(number).GetString(), Trimmed(extra).GetString());
    SetListTitle(title);
}

void CTallyDlg::ReopenList() {
    CString where;
    where.Format(L"ID_FILE = %d", int(CurrentTallyList()));
    Reset(where);
}

// ---- Rows and the form ----

BOOL CTallyDlg::ListHasRows() {
    // An empty result is at its beginning and its end at once.
    return !(Bof() && Eof());
}

void CTallyDlg::SpeciesChanged(BOOL bResetTariff) {
    g_tariffTables.SpeciesChanged(*m_pDataset, bResetTariff);
    RefreshTariffKeys(); // the tariff keys offer the species' tariffs
}

void CTallyDlg::RefreshTariffKeys() {
    // A row with the species of the row before leaves the tables as they were: the keys show their texts already.
    const unsigned long long revision = g_tariffTables.TextsRevision();
    if (revision == m_tariffKeysRevision)
        return;
    RefreshTariffTexts(g_tariffTables);
    m_tariffKeysRevision = revision;
}

void CTallyDlg::StartNewRow() {
    CTalvDBDataset& ds = *m_pDataset;
    if (Bof()) {
        // The first row of the list.
        ds.Field(L"ID_FILE")->SetLValue(CurrentTallyList());
        ds.Field(L"ID")->SetLValue(1);
        ds.Field(L"ID_TYPE")->SetLValue(1);
    } else {
        // The row before stays in the fields: species, tariff, codes, plot and list carry over.
        CTalvDBField* id = ds.Field(L"ID");
        id->SetLValue(id->GetLValue() + 1);
    }
    ds.Field(L"STK")->SetLValue(1);
    ds.Field(L"BHD")->SetLValue(0);
    ds.Field(L"DMSTUFE")->SetBstrValue(L"  ");
    ds.Field(L"KUBATUR")->SetLValue(0);
    FillEdit();
    SpeciesChanged(TRUE);
    FocusDiameter();
}

void CTallyDlg::ReadRowIntoForm() {
    Read();
    SpeciesChanged(FALSE); // the row keeps its own tariff
    FocusDiameter();
}

void CTallyDlg::GoToEnd() {
    if (!Eof()) {
        LastDS();
        NextDS();
    }
    SetPreview(IDC_TALLY_PREV1, L"");
    SetPreview(IDC_TALLY_PREV2, L"");
    if (LastDS()) {
        CTalvDBDataset& ds = *m_pDataset;
        if (!Bof()) {
            PrevDS();
            ds.Read();
            SetPreview(IDC_TALLY_PREV2, PreviewText());
            NextDS();
        }
        ds.Read();
        SetPreview(IDC_TALLY_PREV1, PreviewText());
        NextDS();
    }
    StartNewRow();
}

BOOL CTallyDlg::SaveRow() {
    // The edit being typed into commits its text when it loses the focus.
    SetFocus();
    if (CTalvDBEdit* pInvalid = Test()) {
        pInvalid->SetFocus();
        return FALSE;
    }
    if (!m_pDataset->SaveDS()) {
        Warn(L"Datensatz konnte nicht", L"gespeichert werden!");
        FocusDiameter();
        return FALSE;
    }
    return TRUE;
}

BOOL CTallyDlg::SaveChangesFirst() {
    if (!DSChanged())
        return TRUE;
    ProgramServices* pProgram = GetProgramServices();
    if (pProgram && pProgram->AskYesNo(L"Abspeichern?") == ProgramServices::ANSWER_YES)
        return SaveRow();
    return TRUE; // the changes are dropped: the next read replaces them
}

// ---- Validation ----

CTalvDBEdit* CTallyDlg::Test() {
    struct Check {
        CTalvDBEdit& edit; // the field checked
        bool (*failed)(const CTalvDBField&);
        const wchar_t* line1;
        const wchar_t* line2;
        CTalvDBEdit& focus;
    };
    auto empty = [](const CTalvDBField& f) { return f.IsEmpty() != FALSE; };
    auto zero = [](const CTalvDBField& f) { return f.GetLValue() <= 0; };
    const Check checks[] = {
        {m_editSpecies, empty, NO_SPECIES, nullptr, m_editSpecies},
        {m_editTarif, empty, NO_TARIFF, nullptr, m_editTarif},
        {m_editDiameter, zero, NO_INPUT, nullptr, m_editDiameter},
        {m_editCount, zero, NO_INPUT, nullptr, m_editCount},
        {m_editVolume, zero, NO_VOLUME1, NO_VOLUME2, m_editDiameter},
    };
    for (const Check& c : checks) {
        if (c.failed(*c.edit.GetField())) {
            Warn(c.line1, c.line2);
            return &c.focus;
        }
    }
    return nullptr;
}

void CTallyDlg::Calc(LPCTSTR lpszField) {
    g_tariffTables.Calc(*m_pDataset, lpszField);
    if (lpszField && CString(lpszField) == L"BAUMART")
        RefreshTariffKeys();
}

void CTallyDlg::FieldEntered(LPCTSTR lpszField) {
    if (CTalvDBField* pField = lpszField ? m_pDataset->Field(lpszField) : nullptr)
        m_pLastEdit = pField->GetEdit();
    // Codes are typed in capitals.
    g_kbAlpha.m_bShift = TRUE;
    if (GetKeyboard() == &g_kbAlpha)
        Invalidate();
}

// ---- Enter ----

void CTallyDlg::OnOK() {
    Busy busy(*this);
    if (!SaveRow())
        return;
    CTalvDBDataset& ds = *m_pDataset;
    g_tariffTables.RememberDefaultTariff(ds.Field(L"BAUMART")->GetFormatedValue(),
                                         ds.Field(L"TARIF")->GetFormatedValue());
    const LONG savedId = ds.Field(L"ID")->GetLValue();
    NextDS();
    ShiftPreviewsDown();
    SetPreview(IDC_TALLY_PREV1, PreviewText());
    if (!Eof()) {
        ReadRowIntoForm(); // an existing row was stored: the next one follows
        return;
    }
    if (savedId % BACKUP_EVERY == 0 && ConfigStore::GetInt(ConfigStore::BACKUP, L"Auto") == 1 && g_pfnAutomaticBackup) {
        g_pfnAutomaticBackup();
        // The backup closed the datasets to copy the file.
        ReopenList();
        if (LastDS())
            NextDS();
    }
    StartNewRow();
}

// ---- Moving through the rows ----

void CTallyDlg::OnUp() {
    Busy busy(*this);
    SetFocus();
    if (Bof()) {
        ::MessageBeep(MB_OK);
        FocusDiameter();
        return;
    }
    if (!SaveChangesFirst())
        return;
    ShiftPreviewsUp();
    PrevDS(); // the row to show
    if (Bof()) {
        SetPreview(IDC_TALLY_PREV1, L"");
    } else {
        PrevDS();
        if (Bof()) {
            SetPreview(IDC_TALLY_PREV2, L"");
            NextDS();
        } else {
            PrevDS();
            m_pDataset->Read();
            SetPreview(IDC_TALLY_PREV2, PreviewText());
            NextDS();
            NextDS();
        }
    }
    ReadRowIntoForm();
}

void CTallyDlg::OnDown() {
    Busy busy(*this);
    SetFocus();
    if (Eof()) {
        ::MessageBeep(MB_OK);
        FocusDiameter();
        return;
    }
    if (!SaveChangesFirst())
        return;
    m_pDataset->Read();
    ShiftPreviewsDown();
    SetPreview(IDC_TALLY_PREV1, PreviewText());
    NextDS();
    if (Eof())
        StartNewRow();
    else
        ReadRowIntoForm();
}

void CTallyDlg::OnFirst() {
    SetPreview(IDC_TALLY_PREV1, L"");
    SetPreview(IDC_TALLY_PREV2, L"");
    FirstDS();
    if (Eof()) {
        ::MessageBeep(MB_OK);
        FocusDiameter();
        return;
    }
    ReadRowIntoForm();
}

void CTallyDlg::OnLast() {
    GoToEnd();
}

void CTallyDlg::OnDelete() {
    Busy busy(*this);
    CTalvDBEdit* pHad = FocusedEdit();
    if (Eof()) {
        ::MessageBeep(MB_OK); // the new row is not stored: nothing to delete
    } else {
        ProgramServices* pProgram = GetProgramServices();
        if (pProgram && pProgram->AskYesNo(L"Aktuellen Satz wirklich löschen?") == ProgramServices::ANSWER_YES) {
            if (!m_pDataset->Delete()) {
                Warn(L"Datensatz konnte nicht", L"gelöscht werden!");
            } else {
                NextDS();
                if (Eof())
                    GoToEnd();
                else
                    ReadRowIntoForm();
            }
        }
    }
    Refocus(pHad);
}

// ---- Other screens ----

void CTallyDlg::OnEval() {
    Busy busy(*this);
    CTalvDBEdit* pHad = FocusedEdit(); // the tap on the button took the focus from it
    CTalvBaseDlg* pTotals = TallyTotalsScreen();
    if (!ListHasRows()) {
        Warn(L"Keine Daten vorhanden!");
        Refocus(pHad);
        return;
    }
    if (!pTotals) {
        Refocus(pHad); // no totals in this build: the rows stay as they are shown
        return;
    }
    CString sql;
    sql.Format(L"SELECT * FROM %s WHERE ID_FILE = %d ORDER BY BAUMART", m_pDataset->GetTableName().GetString(),
               int(CurrentTallyList()));
    m_pDataset->ExecSQL(sql);
    LeaveTo(pTotals);
}

void CTallyDlg::OnTotals() {
    Busy busy(*this);
    if (!ListHasRows()) {
        Warn(L"Keine Daten vorhanden!");
        FocusDiameter();
        return;
    }
    LeaveTo(TallyTotalsScreen());
}

void CTallyDlg::OnSpecies() {
    LeaveTo(TallySpeciesScreen());
}

void CTallyDlg::LeaveTo(CTalvBaseDlg* pScreen) {
    CTalvMFCApp* pApp = TalvGetApp();
    if (!pScreen || !pApp)
        return;
    CCaliper::Stop();
    m_readings.clear();
    pApp->SwitchToDialog(pScreen, 0);
}

// ---- Keyboards ----

void CTallyDlg::SetHome(CTalvKeyboard* pKeyboard) {
    m_pHomeKeyboard = pKeyboard;
    m_pDefKeyboard = pKeyboard;
}

void CTallyDlg::OnEtc() {
    Refocus(FocusedEdit());
    SetHome(&g_kbEtc);
    SetKeyboard(&g_kbEtc);
}

void CTallyDlg::OnZiff() {
    if (GetKeyboard() == &g_kbTallyNumeric) {
        SetHome(&g_kbTally);
        Refocus(FocusedEdit()); // the field shows its keyboard again
        if (GetKeyboard() == &g_kbTallyNumeric)
            SetKeyboard(&g_kbTally);
        return;
    }
    SetHome(&g_kbTallyNumeric);
    SetKeyboard(&g_kbTallyNumeric);
}

void CTallyDlg::OnAlpha() {
    SetKeyboard(&g_kbAlpha);
}

void CTallyDlg::OnCancel() {
    if (GetKeyboard() == &g_kbEtc) {
        SetHome(&g_kbTally);
        SetKeyboard(&g_kbTally);
        return;
    }
    if (GetKeyboard() != m_pHomeKeyboard) {
        // Back from a side keyboard to the field. A field whose own chooser is the side keyboard would only bring
        // it back: the diameter takes the focus instead.
        CTalvDBEdit* pHad = FocusedEdit();
        if (pHad && pHad->GetKeyboard() && pHad->GetKeyboard() == GetKeyboard())
            pHad = &m_editDiameter;
        SetFocus();
        if (pHad)
            pHad->SetFocus();
        else
            SetKeyboard(m_pHomeKeyboard);
        return;
    }
    CTalvBaseDlg* pList = TallyListScreen();
    LeaveTo(pList ? pList : GetPrevDlg());
}

// ---- Focus ----

CTalvDBEdit* CTallyDlg::FocusedEdit() {
    // A tap on a button takes the focus from the edit: the edit entered last is the one that had it.
    const HWND hFocus = ::GetFocus();
    CTalvDBEdit* pFound = nullptr;
    ForEachEdit([&](CTalvDBEdit& edit) {
        if (edit.m_hWnd == hFocus || (!pFound && &edit == m_pLastEdit))
            pFound = &edit;
    });
    return pFound;
}

void CTallyDlg::FocusDiameter() {
    SetDatBuf();
}

void CTallyDlg::Refocus(CTalvDBEdit* pEdit) {
    if (!pEdit || !pEdit->m_hWnd)
        return;
    SetFocus();
    pEdit->SetFocus();
}

// ---- Previews ----

CString CTallyDlg::PreviewText() {
    CTalvDBDataset& ds = *m_pDataset;
    // Joined directly: the texts go in as they are, so no format string needs reading per row.
    return ds.Field(L"STK")->GetFormatedValue() + L"     " + ds.Field(L"BHD")->GetFormatedValue() + L"      " +
           ds.Field(L"KUBATUR")->GetFormatedValue();
}

CString CTallyDlg::ShownPreview(int nID) {
    Preview& preview = m_previews[nID == IDC_TALLY_PREV1 ? 0 : 1];
    const HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (preview.hWnd != hWnd) {
        // Not set through SetPreview yet: the control tells.
        preview.text.Empty();
        if (hWnd)
            GetDlgItemText(nID, preview.text);
        preview.hWnd = hWnd;
    }
    return preview.text;
}

void CTallyDlg::SetPreview(int nID, LPCTSTR pszText) {
    // Trees of one class show the same row: a preview that shows the text already is not drawn again.
    if (ShownPreview(nID) == pszText)
        return;
    SetDlgItemText(nID, pszText);
    m_previews[nID == IDC_TALLY_PREV1 ? 0 : 1].text = pszText;
}

void CTallyDlg::ShiftPreviewsDown() {
    SetPreview(IDC_TALLY_PREV2, ShownPreview(IDC_TALLY_PREV1));
}

void CTallyDlg::ShiftPreviewsUp() {
    SetPreview(IDC_TALLY_PREV1, ShownPreview(IDC_TALLY_PREV2));
}

void CTallyDlg::Warn(LPCTSTR pszLine1, LPCTSTR pszLine2) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(pszLine1, pszLine2);
}

// ---- The caliper ----

LRESULT CTallyDlg::OnCaliperReading(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    // A reading still on its way when the screen was left belongs to no row any more.
    if (!IsActive() || !IsWindowVisible())
        return 0;
    m_readings.push_back(CCaliper::Unpack(lParam));
    DrainReadings();
    return 0;
}

LRESULT CTallyDlg::OnDrainReadings(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    m_bDrainPosted = FALSE;
    if (IsActive() && IsWindowVisible())
        DrainReadings();
    else
        m_readings.clear();
    return 0;
}

void CTallyDlg::DrainReadings() {
    while (m_nBusy == 0 && !m_readings.empty() && IsActive()) {
        const CCaliper::Reading reading = m_readings.front();
        m_readings.pop_front();
        CaliperEntry(reading);
    }
}

void CTallyDlg::CaliperEntry(const CCaliper::Reading& reading) {
    wchar_t key = 0;
    LONG diameter = 0;
    if (!CCaliper::Parse(reading, key, diameter)) {
        ::MessageBeep(MB_ICONHAND); // not a measurement: nothing is taken
        return;
    }
    if (key >= L'1' && key <= L'8') {
        // "1" ... "7" choose a main species, "8" none. A new species brings its own tariff, as when typed.
        m_editSpecies.SetValue(key == L'8' ? CString() : g_tariffTables.MainSpecies(key - L'1'));
        Calc(L"BAUMART");
    }
    m_editDiameter.SetValue(diameter);
    Calc(L"BHD");
    // Entered as Enter on the focused field would be, right here: a reading that came together with this one
    // waits until this row is stored (or refused).
    OnOK();
}
