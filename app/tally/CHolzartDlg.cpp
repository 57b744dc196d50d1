// CHolzartDlg: the species selection screen.
#include "app/tally/CHolzartDlg.h"

#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/data/TariffTables.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/TallyTemplates.h"

IMPLEMENT_DYNAMIC(CHolzartDlg, CTalvDBDialog)

BEGIN_MESSAGE_MAP(CHolzartDlg, CTalvDBDialog)
    ON_COMMAND_RANGE(IDC_SPECIES_PLACE1, IDC_SPECIES_PLACE1 + SPECIES_PLACES - 1, &CHolzartDlg::OnPlace)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

// The place key of main species k on the species keyboard (the keys that click 1178 + k).
int PlaceKey(const CTalvKeyboard& kb, int k) {
    for (int i = 0; kb.m_pKeys && !kb.m_pKeys[i].m_bEnd; ++i)
        if (kb.m_pKeys[i].m_nAction == IDC_SPECIES_PLACE1 + k)
            return i;
    return -1;
}

} // namespace

CHolzartDlg::CHolzartDlg()
    : CTalvDBDialog(IDD_SPECIES),
      m_editSpecies(g_dsHolzdaten.Field(L"BAUMART"), 1, &g_kbSpeciesScreen, IDC_SPECIES_LABEL) {
    RegisterTallyTemplates();
    m_pDataset = &g_dsHolzdaten;
    m_pDefKeyboard = &g_kbSpeciesScreen;
    m_nCurPage = 1;
}

CHolzartDlg::~CHolzartDlg() {
    DestroyWindow();
}

BOOL CHolzartDlg::OnInitDialog() {
    CTalvDBDialog::OnInitDialog();
    m_editSpecies.SubclassDlgItem(UINT(IDC_SPECIES_EDIT), this);
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfWeight = FW_BOLD;
    struct Sized {
        int id;
        LONG height;
    };
    for (const Sized s : {Sized{IDC_SPECIES_TITLE, 100}, Sized{IDC_SPECIES_LABEL, 120}, Sized{IDC_SPECIES_EDIT, 140}}) {
        lf.lfHeight = s.height;
        SetFont(UINT(s.id), lf);
    }
    return TRUE;
}

void CHolzartDlg::InitDialog() {
    CTalvDBDialog::InitDialog();
    // The tally screen shows the same field; while this screen is shown, the field is this edit's.
    m_editSpecies.GetField()->SetEdit(&m_editSpecies);
    SetFocus();
    m_editSpecies.SetValue(L"");
    SetKeyboard(&g_kbSpeciesScreen);
}

void CHolzartDlg::OnPlace(UINT nID) {
    AssignPlace(int(nID) - IDC_SPECIES_PLACE1);
}

void CHolzartDlg::AssignPlace(int k) {
    if (k < 0 || k >= SPECIES_PLACES)
        return;
    CTalvDBField* pField = m_editSpecies.GetField();
    if (pField->IsEmpty()) {
        ::MessageBeep(MB_OK);
        return;
    }
    const CString species = pField->GetFormatedValue().Left(3);
    g_tariffTables.SetMainSpecies(k, species);
    g_ktMainSpecies.Set(k, species);
    ConfigStore::WriteString(ConfigStore::HA_HAUPT, ConfigStore::Entry(L"Holzart%02d", k + 1), species);
    // The place key shows its new species at once.
    if (CTalvKeyboard* pKb = GetKeyboard()) {
        const int key = PlaceKey(*pKb, k);
        if (key >= 0) {
            const RECT rc = pKb->KeyRect(key);
            InvalidateRect(&rc, TRUE);
        }
    }
    m_editSpecies.SetValue(L"");
}

HBRUSH CHolzartDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hBrush = CTalvDBDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_SPECIES_TITLE)
        return TitleColors(pDC);
    return hBrush;
}
