// CTalvMFCApp: the framework application: runtime set-up at construction, the task bar and the locale at start
// and end, and the screen switcher.
#include "framework/CTalvMFCApp.h"

#include "framework/RuntimeComponents.h"
#include "platform/core/KernelObject.h"
#include "platform/registry/Registry.h"

IMPLEMENT_DYNAMIC(CTalvMFCApp, CWinApp)

namespace {
constexpr LPCWSTR kTaskBarClass = L"HHTaskBar";
// The framework stores this locale after reading the device's: every device then uses the special-character
// mapping that fits the US key translation of the platform.
constexpr DWORD kLocaleOther = 1;

void ShowTaskBar(int nCmdShow) {
    if (HWND hTaskBar = ::FindWindow(kTaskBarClass, nullptr))
        ::ShowWindow(hTaskBar, nCmdShow);
}

DWORD ReadDeviceLocale(DWORD dwDefault) {
    HKEY hKey = nullptr;
    if (::RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\International", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return dwDefault;
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD cb = sizeof dwValue;
    const LONG rc = ::RegQueryValueEx(hKey, L"LCID", nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &cb);
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS && dwType == REG_DWORD ? dwValue : dwDefault;
}
} // namespace

CTalvMFCApp::CTalvMFCApp(LPCTSTR lpszAppName) : CWinApp(lpszAppName) {
    InstallRuntimeComponents();
}

CTalvMFCApp::~CTalvMFCApp() {
    // A print job still open when the program ends gives back its port and its engine.
    if (m_hPrinter != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hPrinter);
    if (m_pPrinterCE)
        ReleasePrinterCE();
}

BOOL CTalvMFCApp::InitInstance() {
    ShowTaskBar(SW_HIDE);
    m_dwLocale = ReadDeviceLocale(m_dwLocale);
    m_dwLocale = kLocaleOther;
    return CWinApp::InitInstance();
}

int CTalvMFCApp::ExitInstance() {
    ShowTaskBar(SW_SHOW);
    return CWinApp::ExitInstance();
}

int CTalvMFCApp::SwitchToDialog(CTalvBaseDlg* pTarget, int nNotify) {
    CTalvBaseDlg* pLeave = m_pActiveDlg;
    if (pLeave)
        pLeave->m_bActive = FALSE;
    if (!pTarget) {
        if (m_pMainWnd && m_pMainWnd->m_hWnd)
            m_pMainWnd->SendMessage(WM_CLOSE);
        return 1;
    }
    pTarget->m_bActive = TRUE;
    m_pActiveDlg = pTarget;
    // Going back one step (to the screen the leaving one was entered from) keeps the target's own way back, so
    // that Cancel walks the whole chain down instead of swinging between the last two screens.
    const bool bReturn = pLeave && pLeave->GetPrevDlg() == pTarget;
    CTalvBaseDlg* pTargetPrev = pTarget->GetPrevDlg();
    // The new screen is shown before the old one is hidden, so the display never shows the desktop between them.
    pTarget->Show(pLeave);
    if (bReturn)
        pTarget->SetPrevDlg(pTargetPrev);
    // A screen created by this Show has just had its flag cleared by its initialisation: it is the active one.
    pTarget->m_bActive = m_pActiveDlg == pTarget;
    // A switch to the screen already in front keeps it in front.
    if (pLeave && pLeave != pTarget)
        pLeave->Hide(nNotify);
    return 1;
}

CTalvMFCApp* TalvGetApp() {
    return dynamic_cast<CTalvMFCApp*>(AfxGetApp());
}
