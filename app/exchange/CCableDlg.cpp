// CCableDlg: the cable settings screen's lists, their stored indexes and the way back.
#include "app/exchange/CCableDlg.h"

#include "app/common/ProgramServices.h"
#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/exchange/CableSettings.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/CableTemplates.h"
#include "framework/CTalvMFCApp.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CWinApp.h"
#include "platform/registry/Registry.h"

IMPLEMENT_DYNAMIC(CCableDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CCableDlg, CTalvKeybDlg)
    ON_CBN_SELCHANGE(IDC_CABLE_PORT, &CCableDlg::OnPortChange)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

using L = CableLayout;

struct Row {
    UINT label;
    UINT combo;
    LPCWSTR entry; // the stored index ("DUE" ...); the port is stored as number 1 ... 10 instead
};
constexpr Row kRows[] = {
    {IDC_CABLE_PORT_LABEL, IDC_CABLE_PORT, L"Port"},
    {IDC_CABLE_BAUD_LABEL, IDC_CABLE_BAUD, L"Baudrate"},
    {IDC_CABLE_WORDLENGTH_LABEL, IDC_CABLE_WORDLENGTH, L"Wordlength"},
    {IDC_CABLE_STOPBITS_LABEL, IDC_CABLE_STOPBITS, L"Stopbits"},
};
constexpr LPCWSTR kWordLengths[] = {L"7", L"8"};
constexpr LPCWSTR kStopBits[] = {L"1", L"2"};

RECT LabelRect(int row) {
    return XYWH(L::labelLeft, L::rowTop + row * L::rowStep, L::labelWidth, L::rowHeight);
}
// A drop-down list's rectangle includes its list.
RECT ComboRect(int row) {
    return XYWH(L::comboLeft, L::rowTop + row * L::rowStep, L::comboWidth, L::rowHeight + L::listHeight);
}

// The stored index, or the default where the stored one is outside the list.
int StoredIndex(LPCWSTR entry, int nCount) {
    const int index = ConfigStore::GetInt(ConfigStore::DUE, entry);
    return index >= 0 && index < nCount ? index : ConfigStore::DefaultInt(ConfigStore::DUE, entry);
}

} // namespace

CCableDlg::CCableDlg() : CTalvKeybDlg(IDD_CABLE) {
    RegisterCableTemplates();
    m_pKeyboard = &g_kbBottomRow;
}

void CCableDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, int(IDC_CABLE_PORT), m_ctlPort);
    DDX_Control(pDX, int(IDC_CABLE_BAUD), m_ctlBaud);
    DDX_Control(pDX, int(IDC_CABLE_WORDLENGTH), m_ctlWordLength);
    DDX_Control(pDX, int(IDC_CABLE_STOPBITS), m_ctlStopBits);
}

BOOL CCableDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfWeight = FW_BOLD;
    SetFont(IDC_CABLE_TITLE, lf);
    if (CWnd* pTitle = GetDlgItem(int(IDC_CABLE_TITLE)))
        pTitle->MoveWindow(&L::title);
    for (int row = 0; row < int(std::size(kRows)); ++row) {
        SetFont(kRows[row].label, lf);
        SetFont(kRows[row].combo, lf);
        const RECT label = LabelRect(row);
        const RECT combo = ComboRect(row);
        if (CWnd* p = GetDlgItem(int(kRows[row].label)))
            p->MoveWindow(&label);
        if (CWnd* p = GetDlgItem(int(kRows[row].combo)))
            p->MoveWindow(&combo);
    }
    for (int port = 1; port < CableSettings::kPortCount; ++port) {
        CString name;
        name.Format(L"COM%d", port);
        m_ctlPort.AddString(name);
    }
    m_ctlPort.AddString(L"ActiveSync");
    for (DWORD rate : CableSettings::kBaudRates) {
        CString text;
        text.Format(L"%lu", static_cast<unsigned long>(rate));
        m_ctlBaud.AddString(text);
    }
    for (LPCWSTR text : kWordLengths)
        m_ctlWordLength.AddString(text);
    for (LPCWSTR text : kStopBits)
        m_ctlStopBits.AddString(text);
    return TRUE;
}

void CCableDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    int port = ConfigStore::GetInt(ConfigStore::DUE, L"Port");
    if (port < 1 || port > CableSettings::kPortCount)
        port = CableSettings::kActiveSyncPort;
    m_ctlPort.SetCurSel(port - 1);
    m_ctlBaud.SetCurSel(StoredIndex(L"Baudrate", m_ctlBaud.GetCount()));
    m_ctlWordLength.SetCurSel(StoredIndex(L"Wordlength", m_ctlWordLength.GetCount()));
    m_ctlStopBits.SetCurSel(StoredIndex(L"Stopbits", m_ctlStopBits.GetCount()));
    ShowLineSettings();
}

void CCableDlg::ShowLineSettings() {
    const BOOL bShow = m_ctlPort.GetCurSel() + 1 != CableSettings::kActiveSyncPort;
    for (const Row& row : kRows) {
        if (row.combo == IDC_CABLE_PORT)
            continue;
        for (UINT id : {row.label, row.combo})
            if (CWnd* p = GetDlgItem(int(id)))
                p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CCableDlg::OnPortChange() {
    ShowLineSettings();
}

void CCableDlg::OnOK() {
    const int port = m_ctlPort.GetCurSel() + 1;
    ConfigStore::WriteInt(ConfigStore::DUE, L"Port", port);
    if (port == CableSettings::kActiveSyncPort) {
        HKEY hKey = nullptr;
        if (::RegCreateKeyEx(HKEY_CURRENT_USER, AUTOCONNECT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                             nullptr) == ERROR_SUCCESS) {
            const DWORD dwOn = 1;
            ::RegSetValueEx(hKey, AUTOCONNECT_VALUE, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwOn), sizeof dwOn);
            ::RegCloseKey(hKey);
        }
    }
    ConfigStore::WriteInt(ConfigStore::DUE, L"Baudrate", m_ctlBaud.GetCurSel());
    ConfigStore::WriteInt(ConfigStore::DUE, L"Wordlength", m_ctlWordLength.GetCurSel());
    ConfigStore::WriteInt(ConfigStore::DUE, L"Stopbits", m_ctlStopBits.GetCurSel());
    ReturnToSettings();
}

void CCableDlg::OnCancel() {
    ReturnToSettings();
}

void CCableDlg::ReturnToSettings() {
    auto* pApp = dynamic_cast<CTalvMFCApp*>(AfxGetApp());
    if (!pApp)
        return;
    // Until the settings screen exists, the way back leads to the main menu.
    for (ProgramScreen back : {ProgramScreen::Settings, ProgramScreen::MainMenu}) {
        if (CTalvBaseDlg* pScreen = FindProgramScreen(back)) {
            pApp->SwitchToDialog(pScreen, 0);
            return;
        }
    }
}

HBRUSH CCableDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvKeybDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_CABLE_TITLE))
        return TitleColors(pDC);
    return hbr;
}
