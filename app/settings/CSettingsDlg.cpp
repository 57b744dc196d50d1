// CSettingsDlg: the lists and their rules, the tabs, saving and cancelling, the transfer keys and the test page of
// the printer, caliper and transfer settings screen.
#include "app/settings/CSettingsDlg.h"

#include "app/common/ProgramServices.h"
#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/SettingsTemplate.h"
#include "app/settings/ConfigurationScreen.h"
#include "app/settings/PrinterChoices.h"
#include "framework/CTalvMFCApp.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

// Edits the printer, transfer and caliper settings in the controls and moves them between
// g_configuration, the application object and the configuration store. InitDialog loads them at
// each showing; FillLists picks one of two sets of printer lists by the field-software check box.
// TakePrinterValues carries the printer values back, for OnOK into the store as well, for the test
// page into memory only, and OnCancel reloads the device settings. The tab in front,
// m_bFolderTyping and the printer type together decide what is visible; ApplyTab,
// ShowPrinterControls and ShowTypeControls put that into effect.
IMPLEMENT_DYNAMIC(CSettingsDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CSettingsDlg, CTalvKeybDlg)
    ON_BN_CLICKED(IDC_SET_FIELDSOFTWARE, &CSettingsDlg::OnFieldSoftware)
    ON_CBN_SELCHANGE(IDC_SET_TYPE, &CSettingsDlg::OnTypeChange)
    ON_EN_SETFOCUS(IDC_SET_FOLDER, &CSettingsDlg::OnFolderFocus)
    ON_EN_KILLFOCUS(IDC_SET_FOLDER, &CSettingsDlg::OnFolderLeft)
    ON_EN_SETFOCUS(IDC_SET_PAGE_LENGTH, &CSettingsDlg::OnPageLengthFocus)
    ON_EN_KILLFOCUS(IDC_SET_PAGE_LENGTH, &CSettingsDlg::OnPageLengthLeft)
    ON_BN_CLICKED(IDC_SET_TEST_PRINT, &CSettingsDlg::OnTestPrint)
    ON_BN_CLICKED(IDC_SET_CABLE, &CSettingsDlg::OnCable)
    ON_BN_CLICKED(IDC_SET_FTP, &CSettingsDlg::OnFtp)
    ON_BN_CLICKED(IDC_SET_CABLE_SETTINGS, &CSettingsDlg::OnCableSettings)
    ON_BN_CLICKED(IDC_SET_MODEM_SETTINGS, &CSettingsDlg::OnModemSettings)
    ON_BN_CLICKED(IDC_SET_FTP_SETTINGS, &CSettingsDlg::OnFtpSettings)
    ON_BN_CLICKED(IDC_SET_ZIFF, &CSettingsDlg::OnZiff)
    ON_MESSAGE(TestPage::WM_TESTPAGE_DONE, &CSettingsDlg::OnTestPageDone)
END_MESSAGE_MAP()

namespace {

namespace PC = PrinterChoices;
using CS = ConfigStore;

// The tab names keep their spaces: they set the tabs' widths.
constexpr LPCWSTR kTabNames[] = {L"  Drucker  ", L"     DÜ    ", L"  Kluppe   "};

// The printer tab's controls; the folder edit and the baud-rate box follow the type.
constexpr UINT kPrinterControls[] = {
    IDC_SET_FIELDSOFTWARE, IDC_SET_TYPE_LABEL,        IDC_SET_TYPE,        IDC_SET_PORT_LABEL,
    IDC_SET_PORT,          IDC_SET_PAGE_LENGTH_LABEL, IDC_SET_PAGE_LENGTH, IDC_SET_PAGE_CHANGE,
};
// Hidden while the folder is typed: the typing keyboard lies over them or they would invite a tap.
constexpr UINT kHiddenWhileTyping[] = {IDC_SET_PORT_LABEL,  IDC_SET_PORT,        IDC_SET_PAGE_LENGTH_LABEL,
                                       IDC_SET_PAGE_LENGTH, IDC_SET_PAGE_CHANGE, IDC_SET_BAUD};
constexpr UINT kCaliperControls[] = {IDC_SET_CALIPER_ACTIVE, IDC_SET_CALIPER_PORT_LABEL, IDC_SET_CALIPER_PORT};

// The mode numbers are written to the store as "DueMode", so changing them would change the
// meaning of settings already saved.
constexpr int kModeCable = 1;
constexpr int kModeFtp = 3;
// The transfer keys' places in the "DÜ" keyboard.
constexpr int kCableKey = 0;
// An index into m_transferKeys; it must follow any change in the order of that keyboard's keys.
constexpr int kFtpKey = 2;

// Emptying the box first keeps the entries of the other list from staying in it. It also clears
// the selection, so the caller has to select a row afterwards.
template <size_t N> void Fill(CComboBox& box, const std::array<LPCWSTR, N>& entries) {
    box.ResetContent();
    for (LPCWSTR text : entries)
        box.AddString(text);
}

void SwitchTo(ProgramScreen screen) {
    CTalvMFCApp* pApp = TalvGetApp();
    CTalvBaseDlg* pScreen = FindProgramScreen(screen);
    if (pApp && pScreen)
        pApp->SwitchToDialog(pScreen, 0);
}

// Falls back to 0 instead of the nearest bound: with four entries 3 stays 3, but 4 and -1 both
// become 0. This also covers a list without a selection, which reports -1.
int Clamped(int value, int nCount) {
    return value >= 0 && value < nCount ? value : 0;
}

} // namespace

CSettingsDlg::CSettingsDlg() : CTalvKeybDlg(IDD_SETTINGS) {
    RegisterSettingsTemplate();
    // The "DÜ" keyboard is the screen's own copy, so that the current mode's key can be shown pressed.
    m_transferKeys = g_keysTransferTab;
    m_kbTransfer = g_kbTransferTab;
    // The copied keyboard still points at the shared keys; without this line the pressed mark set
    // in m_transferKeys would not show.
    m_kbTransfer.m_pKeys = m_transferKeys.data();
    m_pKeyboard = &g_kbPrinterTab;
}

CSettingsDlg::~CSettingsDlg() {
    // The window goes first, while its controls' objects still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CSettingsDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    m_tabs.SubclassDlgItem(IDC_SET_TABS, this);
    m_fieldSoftware.SubclassDlgItem(IDC_SET_FIELDSOFTWARE, this);
    m_type.SubclassDlgItem(IDC_SET_TYPE, this);
    m_port.SubclassDlgItem(IDC_SET_PORT, this);
    m_folder.SubclassDlgItem(IDC_SET_FOLDER, this);
    m_baud.SubclassDlgItem(IDC_SET_BAUD, this);
    m_pageLength.SubclassDlgItem(IDC_SET_PAGE_LENGTH, this);
    m_pageChange.SubclassDlgItem(IDC_SET_PAGE_CHANGE, this);
    m_caliperActive.SubclassDlgItem(IDC_SET_CALIPER_ACTIVE, this);
    m_caliperPort.SubclassDlgItem(IDC_SET_CALIPER_PORT, this);

    for (int i = 0; i < int(std::size(kTabNames)); ++i)
        m_tabs.InsertItem(i, kTabNames[i]);
    // The rows follow kBaudRates, because InitDialog and TakePrinterValues use the row number as
    // the index into it.
    for (int rate : PC::kBaudRates) {
        CString text;
        text.Format(L"%d", rate);
        m_baud.AddString(text);
    }
    // Row 0 is COM1, so a port is its row plus 1 throughout.
    for (int port = 1; port <= PC::kCaliperPorts; ++port) {
        CString text;
        text.Format(L"COM%d", port);
        m_caliperPort.AddString(text);
    }
    // Three digits, so that a page length of 100 can be typed and refused.
    m_pageLength.LimitText(3);

    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 90;
    for (UINT id : {IDC_SET_TABS, IDC_SET_FIELDSOFTWARE, IDC_SET_TYPE_LABEL, IDC_SET_TYPE, IDC_SET_PORT_LABEL,
                    IDC_SET_PORT, IDC_SET_FOLDER, IDC_SET_BAUD, IDC_SET_PAGE_LENGTH_LABEL, IDC_SET_PAGE_LENGTH,
                    IDC_SET_PAGE_CHANGE, IDC_SET_CALIPER_ACTIVE, IDC_SET_CALIPER_PORT_LABEL, IDC_SET_CALIPER_PORT})
        SetFont(id, lf);
    return TRUE;
}

void CSettingsDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    const Configuration& config = g_configuration;
    // A rate that is not in the list is replaced by the default rate. The distance from the start
    // of the array is then the row to select, so the default must itself be in the list.
    const auto* pRate = std::find(PC::kBaudRates.begin(), PC::kBaudRates.end(), config.m_nPrinterBaudrate);
    if (pRate == PC::kBaudRates.end())
        pRate = std::find(PC::kBaudRates.begin(), PC::kBaudRates.end(), PC::kDefaultBaudRate);
    m_baud.SetCurSel(int(pRate - PC::kBaudRates.begin()));
    m_folder.SetWindowText(config.m_strPrinterPath);
    const CTalvMFCApp* pApp = TalvGetApp();
    // Has to be set before FillLists, which reads this check box to choose the lists.
    m_fieldSoftware.SetCheck(pApp && pApp->m_bFieldSoftware ? BST_CHECKED : BST_UNCHECKED);
    FillLists();
    SetTransferMode(config.m_nDueMode);
    m_caliperPort.SetCurSel(Clamped(config.m_nCaliperPort - 1, PC::kCaliperPorts));
    m_caliperActive.SetCheck(config.m_nCaliperActive ? BST_CHECKED : BST_UNCHECKED);
    m_bFolderTyping = FALSE;
    // The tab in front stays: the cable, modem and FTP settings come back to the "DÜ" tab.
    ApplyTab();
}

// ---- The lists ----

void CSettingsDlg::FillLists() {
    const CTalvMFCApp* pApp = TalvGetApp();
    if (m_fieldSoftware.GetCheck() == BST_CHECKED) {
        Fill(m_type, PC::kPrinterCETypes);
        Fill(m_port, PC::kPrinterCEPorts);
        m_type.SetCurSel(pApp ? pApp->m_nFieldSoftwarePrinterType : 0);
        m_port.SetCurSel(pApp ? pApp->m_nFieldSoftwareComPort : 0);
        CString text;
        text.Format(L"%d", pApp ? int(pApp->m_nFieldSoftwarePageLength) : 0);
        m_pageLength.SetWindowText(text);
        m_pageChange.SetCheck(pApp && pApp->m_bFieldSoftwareFrage == 1 ? BST_CHECKED : BST_UNCHECKED);
        // The box may still be disabled from the RTF type of the other list, and ShowTypeControls
        // leaves its state alone in this mode.
        m_port.EnableWindow(TRUE);
    } else {
        Fill(m_type, PC::kOwnTypes);
        Fill(m_port, PC::kOwnPorts);
        const int nType = pApp ? Clamped(pApp->m_nPrinterType, int(PC::kOwnTypes.size())) : 0;
        m_type.SetCurSel(nType);
        // Own ports are kept from 1 and rows count from 0: port 3 selects row 2, while a stored 0
        // gives -1 and so row 0.
        m_port.SetCurSel(pApp ? Clamped(pApp->m_nPrinterPort - 1, int(PC::kOwnPorts.size())) : 0);
        ShowPageSettings(nType);
    }
    ShowTypeControls(m_type.GetCurSel());
}

// The type is used directly as an array index, so callers must pass one that has been through
// Clamped with the number of own types.
void CSettingsDlg::ShowPageSettings(int nType) {
    CString text;
    text.Format(L"%d", g_configuration.m_nPageLength[nType]);
    m_pageLength.SetWindowText(text);
    m_pageChange.SetCheck(g_configuration.m_nPageQuestion[nType] == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// The label, the folder edit, the baud-rate box and the port box's state for the type shown.
void CSettingsDlg::ShowTypeControls(int nType) {
    const BOOL bOwn = m_fieldSoftware.GetCheck() != BST_CHECKED;
    const BOOL bPrinterTab = CurrentTab() == TAB_PRINTER;
    // The type numbers of the two lists are unrelated. Without the test for the own list, a
    // field-software type with the same number would bring up the folder edit.
    const BOOL bRtf = bOwn && nType == PC::kTypeRtf;
    GetDlgItem(int(IDC_SET_PORT_LABEL))->SetWindowText(bRtf ? L"Pfad:" : L"Schnittstelle:");
    if (bOwn)
        m_port.EnableWindow(!bRtf);
    m_folder.ShowWindow(bPrinterTab && bRtf ? SW_SHOW : SW_HIDE);
    m_baud.ShowWindow(bPrinterTab && !m_bFolderTyping && bOwn && nType == PC::kTypeEpson ? SW_SHOW : SW_HIDE);
}

// Refills from the application's values, so a port or page length not yet taken over is lost. The
// own type survives, because OnTypeChange has already handed it to the application.
void CSettingsDlg::OnFieldSoftware() {
    FillLists();
}

void CSettingsDlg::OnTypeChange() {
    // These types share a single page length and question, so there is nothing to exchange.
    if (m_fieldSoftware.GetCheck() == BST_CHECKED)
        return;
    CTalvMFCApp* pApp = TalvGetApp();
    // Read before the new type overwrites it; the port rule below needs to know whether RTF is
    // being left.
    const int nOld = pApp ? pApp->m_nPrinterType : 0;
    const int nType = Clamped(m_type.GetCurSel(), int(PC::kOwnTypes.size()));
    if (pApp)
        pApp->m_nPrinterType = BYTE(nType);
    ShowPageSettings(nType);
    // RTF goes to a file, so the port is set to that row, and ShowTypeControls disables the box.
    // Changing from RTF to type 1 or higher selects the first port again.
    if (nType == PC::kTypeRtf)
        m_port.SetCurSel(PC::kPortFile - 1);
    else if (nOld == PC::kTypeRtf && nType >= 1)
        m_port.SetCurSel(0);
    ShowTypeControls(nType);
}

// ---- Tabs and keyboards ----

int CSettingsDlg::CurrentTab() const {
    // Before the tab control is attached, or when no tab is selected, the printer tab counts as
    // the one in front.
    const int nTab = m_tabs.m_hWnd ? m_tabs.GetCurSel() : TAB_PRINTER;
    return nTab >= 0 && nTab < int(std::size(kTabNames)) ? nTab : TAB_PRINTER;
}

void CSettingsDlg::SelectTab(Tab tab) {
    m_tabs.SetCurSel(tab);
    ApplyTab();
}

void CSettingsDlg::ApplyTab() {
    const int nTab = CurrentTab();
    // The focus moves while the flag is still set: OnFolderLeft runs inside this call, clears the
    // flag, sees that another tab is in front and leaves controls and keyboard to this method.
    if (nTab != TAB_PRINTER && m_bFolderTyping)
        m_tabs.SetFocus(); // leaves the folder edit, which brings its controls back
    m_bFolderTyping = FALSE;
    ShowPrinterControls(nTab == TAB_PRINTER);
    for (UINT id : kCaliperControls)
        GetDlgItem(int(id))->ShowWindow(nTab == TAB_CALIPER ? SW_SHOW : SW_HIDE);
    // Indexed by the tab number, so the order must match kTabNames.
    CTalvKeyboard* const keyboards[] = {&g_kbPrinterTab, &m_kbTransfer, &g_kbBottomRow};
    // The page length keeps its digits while it has the focus.
    const HWND hFocus = ::GetFocus();
    // The test for a null focus keeps "no focus" from matching an edit that has no window yet.
    const bool bTypingLength = nTab == TAB_PRINTER && hFocus && hFocus == m_pageLength.m_hWnd;
    SetKeyboard(bTypingLength ? &g_kbSettingsDigit : keyboards[nTab]);
}

void CSettingsDlg::ShowPrinterControls(BOOL bShow) {
    for (UINT id : kPrinterControls)
        GetDlgItem(int(id))->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // Runs after the loop that shows everything, and takes back what the typing keyboard would
    // cover. ShowTypeControls comes last, as it alone shows the folder edit and the baud-rate box.
    if (bShow && m_bFolderTyping)
        for (UINT id : kHiddenWhileTyping)
            GetDlgItem(int(id))->ShowWindow(SW_HIDE);
    ShowTypeControls(m_type.GetCurSel());
}

BOOL CSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr && pHdr->idFrom == IDC_SET_TABS && pHdr->code == UINT(TCN_SELCHANGE)) {
        ApplyTab();
        return TRUE;
    }
    return CTalvKeybDlg::OnNotify(wParam, lParam, pResult);
}

void CSettingsDlg::OnFolderFocus() {
    m_bFolderTyping = TRUE;
    ShowPrinterControls(TRUE);
    SetKeyboard(&g_kbAlpha);
}

void CSettingsDlg::OnFolderLeft() {
    // The flag is already cleared when the typing was ended elsewhere, and there is nothing left
    // to restore.
    if (!m_bFolderTyping)
        return;
    m_bFolderTyping = FALSE;
    if (CurrentTab() != TAB_PRINTER)
        return;
    ShowPrinterControls(TRUE);
    SetKeyboard(&g_kbPrinterTab);
}

void CSettingsDlg::OnPageLengthFocus() {
    SetKeyboard(&g_kbSettingsDigit);
}

void CSettingsDlg::OnPageLengthLeft() {
    // Without the test for the tab, an edit that loses the focus through a tab change could put
    // the printer keyboard over that of the new tab.
    if (CurrentTab() == TAB_PRINTER && !m_bFolderTyping)
        SetKeyboard(&g_kbPrinterTab);
}

// Letters and digits take turns while the folder is typed; otherwise "Ziff" goes to the page length.
void CSettingsDlg::OnZiff() {
    if (CurrentTab() != TAB_PRINTER)
        return;
    if (m_bFolderTyping) {
        SetKeyboard(GetKeyboard() == &g_kbAlpha ? &g_kbDigit : &g_kbAlpha);
        return;
    }
    // Taking the focus calls OnPageLengthFocus, which brings the digits; with all the text
    // selected, the first digit typed replaces the old length.
    m_pageLength.SetFocus();
    m_pageLength.SetSel(0, -1);
}

// ---- Saving ----

BOOL CSettingsDlg::TakePrinterValues(BOOL bStore) {
    // Takes over every printer value it can, even when the page length is refused; then the
    // earlier length stays in force and FALSE is returned. With bStore FALSE the configuration and
    // the application change, but the store does not.
    CTalvMFCApp* pApp = TalvGetApp();
    Configuration& config = g_configuration;
    const BOOL bFieldSoftware = m_fieldSoftware.GetCheck() == BST_CHECKED;
    CString text;
    m_pageLength.GetWindowText(text);
    // An empty edit becomes -1, so that it is not mistaken for a typed 0; text without leading
    // digits gives 0.
    const int nPageLength = text.IsEmpty() ? -1 : int(std::wcstol(text, nullptr, 10));
    const BOOL bPageChange = m_pageChange.GetCheck() == BST_CHECKED;
    BOOL bPageLengthTaken = TRUE;
    if (bStore)
        CS::WriteInt(CS::PRINTER, L"FieldSoftware", bFieldSoftware ? 1 : 0);
    config.m_nFieldSoftware = bFieldSoftware ? 1 : 0;
    if (pApp)
        pApp->m_bFieldSoftware = bFieldSoftware;

    if (!bFieldSoftware) {
        const int nType = Clamped(m_type.GetCurSel(), int(PC::kOwnTypes.size()));
        // Back from row to port number: row 2 is stored as port 3. The field-software ports
        // further down are kept as plain row numbers, without the 1.
        const int nPort = Clamped(m_port.GetCurSel(), int(PC::kOwnPorts.size())) + 1;
        config.m_nPrinterType = nType;
        config.m_nPrinterPort = nPort;
        // Page length and question are kept per type, so only the entries of the chosen type
        // change; the current question is a copy that has to follow.
        config.m_nPageQuestion[nType] = bPageChange ? 1 : 0;
        config.m_nCurrentPageQuestion = config.m_nPageQuestion[nType];
        if (pApp) {
            pApp->m_nPrinterType = BYTE(nType);
            pApp->m_nPrinterPort = BYTE(nPort);
            pApp->m_bPrinterFrage = bPageChange;
        }
        bPageLengthTaken = nPageLength >= PC::kPageLengthMin && nPageLength <= PC::kPageLengthMax;
        if (bPageLengthTaken)
            config.m_nPageLength[nType] = nPageLength;
        const int nBaud = Clamped(m_baud.GetCurSel(), int(PC::kBaudRates.size()));
        config.m_nPrinterBaudrate = PC::kBaudRates[size_t(nBaud)];
        if (bStore) {
            CS::WriteInt(CS::PRINTER, L"Type", nType);
            CS::WriteInt(CS::PRINTER, L"Port", nPort);
            // A refused length is not written, so the store keeps the last valid one for this
            // type.
            if (bPageLengthTaken)
                CS::WriteInt(CS::PRINTER, CS::Entry(L"Seitenlaenge%1d", nType), nPageLength);
            CS::WriteInt(CS::PRINTER, CS::Entry(L"Frage%1d", nType), bPageChange ? 1 : 0);
            CS::WriteInt(CS::PRINTER, L"Baudrate", config.m_nPrinterBaudrate);
        }
    } else {
        const int nType = Clamped(m_type.GetCurSel(), int(PC::kPrinterCETypes.size()));
        const int nPort = Clamped(m_port.GetCurSel(), int(PC::kPrinterCEPorts.size()));
        config.m_nFieldSoftwarePrinterType = nType;
        config.m_nFieldSoftwareComPort = nPort;
        config.m_nFieldSoftwarePrinterQuestion = bPageChange ? 1 : 0;
        bPageLengthTaken = nPageLength >= PC::kPrinterCEPageLengthMin && nPageLength <= PC::kPrinterCEPageLengthMax;
        if (bPageLengthTaken)
            config.m_nFieldSoftwarePageLength = nPageLength;
        if (pApp) {
            pApp->m_nFieldSoftwarePrinterType = BYTE(nType);
            pApp->m_nFieldSoftwareComPort = BYTE(nPort);
            pApp->m_bFieldSoftwareFrage = bPageChange ? 1 : 0;
            // Taken from the configuration and not from the edit, so a refused length hands on the
            // earlier one.
            pApp->m_nFieldSoftwarePageLength = BYTE(config.m_nFieldSoftwarePageLength);
        }
        if (bStore) {
            CS::WriteInt(CS::PRINTER, L"FieldSoftwarePrinterType", nType);
            CS::WriteInt(CS::PRINTER, L"FieldSoftwareComPort", nPort);
            if (bPageLengthTaken)
                CS::WriteInt(CS::PRINTER, L"FieldSoftwareSeitenlaenge", nPageLength);
            CS::WriteInt(CS::PRINTER, L"m_bFieldSoftwarePrinterFrage", bPageChange ? 1 : 0);
        }
    }
    // The path is taken in both modes and for every type; the hidden edit still holds the text
    // that InitDialog put there.
    m_folder.GetWindowText(text);
    config.m_strPrinterPath = text;
    if (bStore)
        CS::WriteString(CS::PRINTER, L"Path", text);
    // The warning waits until everything else has been taken over and, if asked for, stored.
    if (!bPageLengthTaken)
        if (ProgramServices* pProgram = GetProgramServices())
            pProgram->ShowWarning(L"Seitenlänge falsch!");
    return bPageLengthTaken;
}

void CSettingsDlg::OnOK() {
    const BOOL bPageLengthTaken = TakePrinterValues(TRUE);
    Configuration& config = g_configuration;
    // The transfer and caliper settings are saved even when the page length was refused.
    config.m_nDueMode = m_nDueMode;
    config.m_nCaliperActive = m_caliperActive.GetCheck() == BST_CHECKED ? 1 : 0;
    config.m_nCaliperPort = Clamped(m_caliperPort.GetCurSel(), PC::kCaliperPorts) + 1;
    CS::WriteInt(CS::DUE, L"DueMode", config.m_nDueMode);
    CS::WriteInt(CS::KLUPPE, L"Aktiv", config.m_nCaliperActive);
    CS::WriteInt(CS::KLUPPE, L"Port", config.m_nCaliperPort);
    if (!bPageLengthTaken) {
        // The rest is stored; the screen stays so that the page length can be put right.
        SelectTab(TAB_PRINTER);
        // The focus also brings the digit keyboard, through OnPageLengthFocus.
        m_pageLength.SetFocus();
        m_pageLength.SetSel(0, -1);
        return;
    }
    SwitchTo(ProgramScreen::Functions);
}

// The reload is needed because OnTypeChange and the test page change values in memory without
// storing them.
void CSettingsDlg::OnCancel() {
    g_configuration.LoadDeviceSettings(); // hands the printer values to the application too
    SwitchTo(ProgramScreen::Functions);
}

// ---- "DÜ" ----

void CSettingsDlg::SetTransferMode(int nMode) {
    // Until OnOK the chosen mode is kept here alone, and InitDialog sets it again from the
    // configuration.
    m_nDueMode = nMode;
    auto mark = [this](int nKey, bool bPressed) {
        // Only the inverted bit changes, the rest of the key's style stays. A mode other than
        // cable or FTP leaves both keys unmarked.
        int& style = m_transferKeys[size_t(nKey)].m_nStyle;
        style = bPressed ? style | TKS_INVERTED : style & ~TKS_INVERTED;
    };
    mark(kCableKey, nMode == kModeCable);
    mark(kFtpKey, nMode == kModeFtp);
    // A redraw is needed only while these keys are on the screen.
    if (GetKeyboard() == &m_kbTransfer)
        Invalidate(FALSE);
}

void CSettingsDlg::OnCable() {
    SetTransferMode(kModeCable);
}

void CSettingsDlg::OnFtp() {
    SetTransferMode(kModeFtp);
}

void CSettingsDlg::OnCableSettings() {
    SwitchTo(ProgramScreen::Cable);
}

void CSettingsDlg::OnModemSettings() {
    // A mode of the configuration screen (CConfigurationDlg::MODE_MODEM), unrelated to kModeFtp,
    // which is also 3.
    ShowConfigurationScreen(3);
}

void CSettingsDlg::OnFtpSettings() {
    ShowConfigurationScreen(6);
}

// ---- Test page ----

void CSettingsDlg::OnTestPrint() {
    CTalvMFCApp* pApp = TalvGetApp();
    // One test page at a time: a further tap does nothing until the running one is done.
    if (!pApp || m_testPage.IsRunning())
        return;
    // The page prints with the values now on the screen. The result is not used: after a refused
    // page length the earlier one applies.
    TakePrinterValues(FALSE);
    m_testPage.Print(*pApp, m_hWnd);
    ShowFullScreen();
}

// Reached through the window's message queue, so the end of the worker is handled on the thread of
// the screen.
LRESULT CSettingsDlg::OnTestPageDone(WPARAM wParam, LPARAM) {
    m_testPage.OnWorkerDone(wParam);
    return 0;
}
