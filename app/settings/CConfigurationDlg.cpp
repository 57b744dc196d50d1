// CConfigurationDlg: the configuration screen's bindings of edits to fields and store values, loading and storing
// the group of the mode, the keyboards and the way back.
#include "app/settings/CConfigurationDlg.h"

#include "app/common/ProgramServices.h"
#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/ConfigurationTemplate.h"
#include "framework/CTalvMFCApp.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CConfigurationDlg, CTalvDBDialog)

BEGIN_MESSAGE_MAP(CConfigurationDlg, CTalvDBDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_CONF_ZIFF, &CConfigurationDlg::OnZiff)
END_MESSAGE_MAP()

namespace {

// One edit: its field, its control, its page, the labels shown with it, and the store value it edits.
struct Binding {
    LPCWSTR field;
    UINT control;
    WORD page;
    UINT companion1;
    UINT companion2;
    LPCWSTR section;
    LPCWSTR entry;
};

using CS = ConfigStore;

constexpr LPCWSTR kInitDefault = L"AT";
constexpr LPCWSTR kPasswordEntry = L"Password";

constexpr WORD H = CONFIG_PAGE_HEADER, M = CONFIG_PAGE_MODEM, F = CONFIG_PAGE_FTP;
// clang-format off
constexpr Binding kBindings[] = {
    {L"FIRMENKOPF1_A", IDC_CONF_HEADER1,     H, IDC_CONF_HEADER_LABEL, 0, CS::FIRMENKOPF, L"1"},
    {L"FIRMENKOPF2_A", IDC_CONF_HEADER1 + 1, H, 0, 0, CS::FIRMENKOPF, L"2"},
    {L"FIRMENKOPF3_A", IDC_CONF_HEADER1 + 2, H, 0, 0, CS::FIRMENKOPF, L"3"},
    {L"FIRMENKOPF4_A", IDC_CONF_HEADER1 + 3, H, 0, 0, CS::FIRMENKOPF, L"4"},
    {L"FIRMENKOPF5_A", IDC_CONF_HEADER1 + 4, H, 0, 0, CS::FIRMENKOPF, L"5"},
    {L"NAME1_A",   IDC_CONF_NAME1,       M, IDC_CONF_NAME_LABEL,   IDC_CONF_ROW1_LABEL, CS::MODEM, L"Name1"},
    {L"NUMBER1_A", IDC_CONF_NUMBER1,     M, IDC_CONF_NUMBER_LABEL, 0,                   CS::MODEM, L"Number1"},
    {L"NAME2_A",   IDC_CONF_NAME1 + 1,   M, IDC_CONF_ROW1_LABEL,   0,                   CS::MODEM, L"Name2"},
    {L"NUMBER2_A", IDC_CONF_NUMBER1 + 1, M, IDC_CONF_ROW2_LABEL,   0,                   CS::MODEM, L"Number2"},
    {L"NAME3_A",   IDC_CONF_NAME1 + 2,   M, IDC_CONF_ROW3_LABEL,   0,                   CS::MODEM, L"Name3"},
    {L"NUMBER3_A", IDC_CONF_NUMBER1 + 2, M, IDC_CONF_ROW4_LABEL,   0,                   CS::MODEM, L"Number3"},
    {L"NAME4_A",   IDC_CONF_NAME1 + 3,   M, IDC_CONF_MODEM_TITLE,  0,                   CS::MODEM, L"Name4"},
    {L"NUMBER4_A", IDC_CONF_NUMBER1 + 3, M, 0,                     0,                   CS::MODEM, L"Number4"},
    {L"INIT_A",    IDC_CONF_INIT,        M, IDC_CONF_INIT_LABEL,   0,                   CS::MODEM, L"Init"},
    {L"FTP_SERVER",     IDC_CONF_FTP_SERVER,     F, IDC_CONF_FTP_SERVER_LABEL, IDC_CONF_FTP_TLS, CS::FTP, L"Server"},
    {L"FTP_NAME",       IDC_CONF_FTP_NAME,       F, IDC_CONF_FTP_NAME_LABEL,       0, CS::FTP, L"Name"},
    {L"FTP_PASSWORD",   IDC_CONF_FTP_PASSWORD,   F, IDC_CONF_FTP_PASSWORD_LABEL,   0, CS::FTP, kPasswordEntry},
    {L"FTP_DIRECTORY",  IDC_CONF_FTP_DIRECTORY,  F, IDC_CONF_FTP_DIRECTORY_LABEL,  0, CS::FTP, L"Directory"},
    {L"FTP_DIRECTORY2", IDC_CONF_FTP_DIRECTORY2, F, IDC_CONF_FTP_DIRECTORY2_LABEL, 0, CS::FTP, L"Directory2"},
};
// clang-format on

// The page of a mode, and the edit that takes the focus when it is shown.
struct ModePage {
    LONG mode;
    WORD page;
    UINT firstEdit;
};
constexpr ModePage kModes[] = {
    {CConfigurationDlg::MODE_COMPANY_HEADER, CONFIG_PAGE_HEADER, IDC_CONF_HEADER1},
    {CConfigurationDlg::MODE_MODEM, CONFIG_PAGE_MODEM, IDC_CONF_NAME1},
    {CConfigurationDlg::MODE_FTP, CONFIG_PAGE_FTP, IDC_CONF_FTP_SERVER},
};
const ModePage* FindMode(LONG nMode) {
    for (const ModePage& m : kModes)
        if (m.mode == nMode)
            return &m;
    return nullptr;
}

bool IsPassword(const Binding& b) {
    return b.control == IDC_CONF_FTP_PASSWORD;
}

CTalvDBField* FieldOf(const Binding& b) {
    return g_dsKonfiguration.Field(b.field);
}

void Warn(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(pszLine1, pszLine2);
}

} // namespace

CConfigurationDlg::CConfigurationDlg() : CTalvDBDialog(IDD_CONFIGURATION) {
    RegisterConfigurationTemplate();
    for (const Binding& b : kBindings) {
        auto pEdit = std::make_unique<CTalvDBEdit>(FieldOf(b), b.page, b.companion1, b.companion2);
        // A full line stops where it is: the rest of a long text never lands in (and over) the next line.
        pEdit->SetMoveOnWhenFull(FALSE);
        m_edits.push_back(std::move(pEdit));
    }
    m_pDataset = &g_dsKonfiguration;
    m_pDefKeyboard = &g_kbAlpha;
    m_pKeyboard = &g_kbAlpha;
    m_nCurPage = CONFIG_PAGE_HEADER;
}

CConfigurationDlg::~CConfigurationDlg() {
    // The window goes first, while its edits' objects still exist.
    if (m_hWnd)
        DestroyWindow();
}

void CConfigurationDlg::SetMode(LONG nMode) {
    if (FindMode(nMode))
        m_nMode = nMode;
}

BOOL CConfigurationDlg::OnInitDialog() {
    CTalvDBDialog::OnInitDialog();
    for (size_t i = 0; i < std::size(kBindings); ++i)
        m_edits[i]->SubclassDlgItem(kBindings[i].control, this);
    m_tls.SubclassDlgItem(IDC_CONF_FTP_TLS, this);
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    SetFont(IDC_CONF_MODEM_TITLE, lf);
    SetFont(IDC_CONF_FTP_TITLE, lf);
    return TRUE;
}

CTalvDBEdit* CConfigurationDlg::EditOf(UINT nID) const {
    for (size_t i = 0; i < std::size(kBindings); ++i)
        if (kBindings[i].control == nID)
            return m_edits[i].get();
    return nullptr;
}

void CConfigurationDlg::InitDialog() {
    CTalvDBDialog::InitDialog();
    const ModePage& mode = *FindMode(m_nMode);
    ClearFields();
    LoadGroup();
    FillEdit();
    SetCurPage(mode.page);
    ShowPage();
    if (CWnd* pHeading = GetDlgItem(int(IDC_CONF_FTP_TITLE)))
        pHeading->ShowWindow(m_nMode == MODE_FTP ? SW_SHOW : SW_HIDE);
    SetDefKeyboard(m_nMode == MODE_FTP ? &g_kbDigit : &g_kbAlpha);
    SetKeyboard(GetDefKeyboard());
    if (CTalvDBEdit* pFirst = EditOf(mode.firstEdit))
        pFirst->SetFocus();
}

void CConfigurationDlg::LoadGroup() {
    const WORD page = FindMode(m_nMode)->page;
    m_bPasswordUnread = FALSE;
    CString reason;
    for (const Binding& b : kBindings) {
        if (b.page != page)
            continue;
        CString value;
        if (IsPassword(b)) {
            m_bPasswordUnread = !CS::GetFtpPassword(value, &reason);
        } else {
            value = CS::GetString(b.section, b.entry);
        }
        if (b.control == IDC_CONF_INIT && value.IsEmpty()) {
            value = kInitDefault;
            CS::WriteString(b.section, b.entry, value);
        }
        FieldOf(b)->SetBstrValue(value);
    }
    if (page == CONFIG_PAGE_FTP)
        m_tls.SetCheck(CS::GetInt(CS::FTP, L"TLS") != 0 ? BST_CHECKED : BST_UNCHECKED);
    if (m_bPasswordUnread)
        Warn(L"Fehler!", reason);
}

// ---- OK and leaving ----

void CConfigurationDlg::OnOK() {
    // The edit being typed into saves its text into its field when it loses the focus.
    SetFocus();
    if (!StoreGroup())
        return;
    ForgetPassword();
    ReturnToCaller();
}

void CConfigurationDlg::OnCancel() {
    ForgetPassword();
    ReturnToCaller();
}

BOOL CConfigurationDlg::StoreGroup() {
    const WORD page = FindMode(m_nMode)->page;
    BOOL bStored = TRUE;
    for (const Binding& b : kBindings) {
        if (b.page != page)
            continue;
        const CString& value = FieldOf(b)->GetBstrValue();
        if (IsPassword(b)) {
            // A password that did not open stays as it is stored until a new one is typed.
            if (!(m_bPasswordUnread && value.IsEmpty()) && !StorePassword(value))
                return FALSE;
            continue;
        }
        bStored = CS::WriteString(b.section, b.entry, value) && bStored;
    }
    if (page == CONFIG_PAGE_FTP)
        bStored = CS::WriteInt(CS::FTP, L"TLS", m_tls.GetCheck() == BST_CHECKED ? 1 : 0) && bStored;
    if (!bStored)
        Warn(L"Einstellungen konnten nicht", L"gespeichert werden!");
    return bStored;
}

BOOL CConfigurationDlg::StorePassword(const CString& password) {
    if (CS::WriteFtpPassword(password)) {
        m_bPasswordUnread = FALSE;
        return TRUE;
    }
    // Nothing is written in clear: the user learns that the password was not kept.
    Warn(L"FTP-Passwort konnte nicht", L"geschützt gespeichert werden!");
    if (CTalvDBEdit* pEdit = EditOf(IDC_CONF_FTP_PASSWORD))
        pEdit->SetFocus();
    return FALSE;
}

void CConfigurationDlg::ForgetPassword() {
    for (size_t i = 0; i < std::size(kBindings); ++i) {
        if (!IsPassword(kBindings[i]))
            continue;
        CTalvDBField* pField = FieldOf(kBindings[i]);
        pField->SetBstrValue(L"");
        pField->KeepPrevValue();
        if (m_edits[i]->m_hWnd)
            m_edits[i]->SetText();
    }
}

void CConfigurationDlg::ReturnToCaller() {
    CTalvMFCApp* pApp = TalvGetApp();
    if (!pApp)
        return;
    // The settings screen's pages go back there; a program without that screen goes back to the functions screen.
    const std::vector<ProgramScreen> back =
        m_nMode == MODE_COMPANY_HEADER
            ? std::vector<ProgramScreen>{ProgramScreen::Functions, ProgramScreen::MainMenu}
            : std::vector<ProgramScreen>{ProgramScreen::Settings, ProgramScreen::Functions, ProgramScreen::MainMenu};
    for (ProgramScreen screen : back) {
        if (CTalvBaseDlg* pScreen = FindProgramScreen(screen)) {
            pApp->SwitchToDialog(pScreen, 0);
            return;
        }
    }
}

// ---- Keyboards and look ----

void CConfigurationDlg::OnZiff() {
    SetKeyboard(GetKeyboard() == &g_kbDigit ? &g_kbAlpha : &g_kbDigit);
}

HBRUSH CConfigurationDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvDBDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == int(IDC_CONF_MODEM_TITLE) || id == int(IDC_CONF_FTP_TITLE))
        return TitleColors(pDC);
    return hbr;
}
