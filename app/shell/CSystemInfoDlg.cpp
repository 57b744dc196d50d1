// CSystemInfoDlg: layout, battery state, clock and the way back of the system information screen.
#include "app/shell/CSystemInfoDlg.h"

#include "app/keyboards/Keyboards.h"
#include "app/resources/MenuTemplates.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/CValdrexApp.h"
#include "app/shell/CMainMenuDlg.h"
#include "app/shell/ClockText.h"
#include "app/common/TitleBrush.h"
#include "platform/core/FileApi.h"
#include "platform/core/KernelObject.h"
#include "platform/device/BatteryDriver.h"
#include "platform/device/PowerStatus.h"
#include "platform/mfc/CDataExchange.h"

IMPLEMENT_DYNAMIC(CSystemInfoDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CSystemInfoDlg, CTalvKeybDlg)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

constexpr LPCWSTR kBatteryDriver = L"UNI1:";
// The driver's state query: no input, the state as a 32-bit output.
constexpr DWORD kBatteryStateCode = 0x2000E;
constexpr DWORD kStateUnknown = 255;

struct StateText {
    DWORD state;
    LPCWSTR text;
};
constexpr StateText kStateTexts[] = {
    {10, L"Ladevorgang"},  {20, L"gut"},    {30, L"niedrig"},
    {40, L"sehr niedrig"}, {100, L"fehlt"}, {kStateUnknown, L"unbekannt"},
};

struct Placement {
    UINT id;
    RECT rect;
};
using L = SystemInfoLayout;
constexpr Placement kLayout[] = {
    {IDC_INFO_TITLE, L::title},         {IDC_INFO_SOFTWARE, L::software},    {IDC_INFO_PROGRAM, L::program},
    {IDC_INFO_ABOUT1, L::about1},       {IDC_INFO_HARDWARE, L::hardware},    {IDC_INFO_BATTERY_LABEL, L::batteryLabel},
    {IDC_INFO_BATTERY_BAR, L::battery}, {IDC_INFO_BATTERY_TEXT, L::battery}, {IDC_CLOCK_DATE, L::date},
    {IDC_CLOCK_TIME, L::time},          {IDC_INFO_ABOUT2, L::about2},
};

constexpr UINT kBoldLines[] = {IDC_INFO_TITLE,        IDC_INFO_SOFTWARE, IDC_INFO_PROGRAM,
                               IDC_INFO_ABOUT1,       IDC_INFO_HARDWARE, IDC_INFO_BATTERY_LABEL,
                               IDC_INFO_BATTERY_TEXT, IDC_CLOCK_DATE,    IDC_CLOCK_TIME};

} // namespace

CSystemInfoDlg::CSystemInfoDlg() : CTalvKeybDlg(IDD_SYSTEM_INFO), m_ctlBattery(FALSE) {
    RegisterMenuTemplates();
    InstallBatteryDriver();
    m_pKeyboard = &g_kbBottomRow;
}

void CSystemInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, int(IDC_INFO_BATTERY_BAR), m_ctlBattery);
}

BOOL CSystemInfoDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 110;
    lf.lfWeight = FW_BOLD;
    for (UINT id : kBoldLines)
        SetFont(id, lf);
    m_ctlBattery.m_lf = lf;
    lf.lfHeight = 100;
    lf.lfWeight = FW_NORMAL;
    SetFont(IDC_INFO_ABOUT2, lf);

    SetDlgItemText(int(IDC_INFO_PROGRAM), ProgramString(IDS_PROGRAM_TITLE));
    for (const Placement& p : kLayout)
        if (CWnd* pCtrl = GetDlgItem(int(p.id)))
            pCtrl->MoveWindow(&p.rect);
    // The state text lies in front of the bar in their common place: a failed driver query shows "unbekannt"
    // while the bar stays as it was.
    if (CWnd* pText = GetDlgItem(int(IDC_INFO_BATTERY_TEXT)))
        pText->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetDlgItemText(int(IDC_INFO_ABOUT1), ABOUT_LINE1);
    SetDlgItemText(int(IDC_INFO_ABOUT2), ABOUT_LINE2);
    return TRUE;
}

void CSystemInfoDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    m_ctlBattery.m_fValue = 0.0f;
    Refresh();
    SetTimer(REFRESH_TIMER, REFRESH_INTERVAL_MS);
}

void CSystemInfoDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == REFRESH_TIMER)
        Refresh();
    CTalvKeybDlg::OnTimer(nIDEvent);
}

void CSystemInfoDlg::Refresh() {
    if (!ShowDriverState())
        ShowPowerStatus();
    ShowClock(*this);
}

LPCWSTR CSystemInfoDlg::BatteryStateText(DWORD dwState) {
    for (const StateText& s : kStateTexts)
        if (s.state == dwState)
            return s.text;
    return L"unidentifiziert";
}

void CSystemInfoDlg::ShowWindowOf(UINT nId, BOOL bShow) {
    if (CWnd* pCtrl = GetDlgItem(int(nId)))
        pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CSystemInfoDlg::ShowBatteryBar(BOOL bBar) {
    ShowWindowOf(IDC_INFO_BATTERY_BAR, bBar);
    ShowWindowOf(IDC_INFO_BATTERY_TEXT, !bBar);
}

BOOL CSystemInfoDlg::ShowDriverState() {
    HANDLE hDriver = ::CreateFile(kBatteryDriver, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    if (hDriver == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwState = kStateUnknown;
    DWORD dwReturned = 0;
    // An answered query takes the bar away; a failed one reads "unbekannt" and leaves the bar as it was.
    if (::DeviceIoControl(hDriver, kBatteryStateCode, nullptr, 0, &dwState, sizeof dwState, &dwReturned, nullptr))
        ShowWindowOf(IDC_INFO_BATTERY_BAR, FALSE);
    ShowWindowOf(IDC_INFO_BATTERY_TEXT, TRUE);
    SetDlgItemText(int(IDC_INFO_BATTERY_TEXT), BatteryStateText(dwState));
    ::CloseHandle(hDriver);
    return TRUE;
}

void CSystemInfoDlg::ShowPowerStatus() {
    SYSTEM_POWER_STATUS_EX status;
    ::GetSystemPowerStatusEx(&status, TRUE);
    // A system that cannot tell the charge (no battery at all, or one without a reading) says so in words, as the
    // battery driver's unknown state does, rather than as a bar of 255 %.
    if (status.BatteryLifePercent > 100) {
        ShowBatteryBar(FALSE);
        SetDlgItemText(int(IDC_INFO_BATTERY_TEXT), BatteryStateText(kStateUnknown));
        return;
    }
    ShowBatteryBar(TRUE);
    m_ctlBattery.m_fValue = float(status.BatteryLifePercent);
    if (m_ctlBattery.m_hWnd) {
        m_ctlBattery.Invalidate(TRUE);
        m_ctlBattery.UpdateWindow();
    }
}

HBRUSH CSystemInfoDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvKeybDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_INFO_TITLE))
        return TitleColors(pDC);
    return hbr;
}

void CSystemInfoDlg::OnCancel() {
    KillTimer(REFRESH_TIMER);
    if (CValdrexApp* pApp = ValdrexGetApp())
        pApp->SwitchToDialog(pApp->m_pDlgMainMenu, 0);
}
