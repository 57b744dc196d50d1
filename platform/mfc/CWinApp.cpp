// CWinApp: the application object, its message loop and profile, and the Afx functions around it.
#include "platform/mfc/CWinApp.h"

#include "platform/mfc/CDialog.h"

#include <algorithm>
#include <climits>
#include <unistd.h>
#include <vector>

// Runs the program from start to end around one application object, which registers itself on
// construction and is then found through AfxGetApp. AfxWinMain stores the command line, calls
// InitInstance and enters Run, which alternates idle work with PumpMessage until WM_QUIT. Each
// retrieved message goes through AfxProcessMessage: pre-translation first, then the dialog
// manager, then normal dispatch. Modal loops outside Run join the same pre-translation through the
// installed filter. Profile calls are passed on to m_profile, and wait cursor requests end in a
// count.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
// A function-local static is built on first use, so an application object defined at namespace
// scope in another source file can register itself during static initialization, whatever the
// order.
std::vector<CWinApp*>& LiveApps() {
    static std::vector<CWinApp*> s_apps;
    return s_apps;
}

int g_nWaitCursorCount = 0; // used when there is no application object

char g_instanceMarker;

// The name of the program file, without its folder.
CString ProgramName() {
    char buf[PATH_MAX];
    // readlink writes no terminating null, so the length it returns decides where the path ends.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return CString(L"Application");
    std::string path(buf, size_t(n));
    const size_t slash = path.rfind('/');
    return CString::FromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
}

void ShowCursorFor(int count) {
    ::SetCursor(::LoadCursor(nullptr, count > 0 ? IDC_WAIT : IDC_ARROW));
}

BOOL CALLBACK ModalFilter(MSG* pMsg) {
    return AfxPreTranslateMessage(pMsg);
}

// The top-level dialog a message is for, when it is a dialog of this layer.
CDialog* DialogOf(HWND hWnd) {
    return hWnd ? CDialog::FromHandleDialog(::GetAncestor(hWnd, GA_ROOT)) : nullptr;
}
} // namespace

void AfxDoWaitCursor(int nCode) {
    if (CWinApp* app = AfxGetApp()) {
        app->DoWaitCursor(nCode);
        return;
    }
    // The count never falls below zero, so a surplus -1 cannot swallow a later request. Two nested
    // requests give 2, and the first release leaves 1, which keeps the wait cursor.
    g_nWaitCursorCount = std::max(0, g_nWaitCursorCount + nCode);
    ShowCursorFor(g_nWaitCursorCount);
}

void CCmdTarget::BeginWaitCursor() {
    AfxDoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
    AfxDoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
    AfxDoWaitCursor(0);
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_strAppName(lpszAppName ? CString(lpszAppName) : ProgramName()), m_strExeName(ProgramName()) {
    // The public pointers refer to text held by the private strings, so they are valid only while
    // those strings live unchanged.
    m_pszAppName = m_strAppName;
    m_pszExeName = m_strExeName;
    m_pszProfileName = m_pszAppName;
    m_hInstance = AfxGetInstanceHandle();
    m_profile.SetAppName(m_pszAppName);
    m_lpCmdLine = m_cmdLine.data();
    LiveApps().push_back(this);
}

CWinApp::~CWinApp() {
    auto& apps = LiveApps();
    // Removing the object by value lets applications end in any order; AfxGetApp then falls back
    // to the latest one left.
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

void CWinApp::SetCommandLine(int argc, char** argv) {
    m_cmdLine.clear();
    // Starts at 1 to skip the program name. Arguments "a" and "b" become "a b"; no quotes are
    // added around an argument that contains blanks.
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            m_cmdLine += L' ';
        m_cmdLine += CString::FromUtf8(argv[i] ? argv[i] : "").str();
    }
    // Building the text may have moved the buffer, so the public pointer is taken anew.
    m_lpCmdLine = m_cmdLine.data();
}

int CWinApp::ExitInstance() {
    // When PumpMessage has returned FALSE, m_msgCur is the WM_QUIT, whose wParam is the code given
    // to PostQuitMessage.
    return int(m_msgCur.wParam);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return CWnd::WalkPreTranslateTree(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, pMsg);
}

BOOL CWinApp::OnIdle(LONG) {
    // Temporary wrapper objects die here, so a pointer from a FromHandle call must not be kept
    // until the next idle time.
    AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PumpMessage() {
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    AfxProcessMessage(&m_msgCur);
    return TRUE;
}

int CWinApp::Run() {
    AfxInstallModalFilter();
    LONG idleCount = 0;
    bool idle = true;
    for (;;) {
        // Idle calls go on only while the queue is empty and OnIdle returns TRUE. After a FALSE,
        // PumpMessage blocks until something arrives.
        while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = false;
        do {
            if (!PumpMessage())
                return ExitInstance();
            // A main window that is gone ends the program, also when no object of this layer saw it go.
            if (m_pMainWnd && m_pMainWnd->m_hWnd && !::IsWindow(m_pMainWnd->m_hWnd)) {
                ::PostQuitMessage(0);
            }
            // Timer and mouse-move messages do not start a new idle round, or a steady stream of
            // them would repeat the idle work. The test must come before the PeekMessage below,
            // which overwrites m_msgCur.
            if (m_msgCur.message != WM_TIMER && m_msgCur.message != WM_MOUSEMOVE) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : L"";
    m_pszRegistryKey = m_strRegistryKey;
    m_pszProfileName = m_pszAppName;
    m_profile.SetRegistryKey(m_pszRegistryKey);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    return m_profile.GetProfileInt(lpszSection, lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    return m_profile.GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    return m_profile.WriteProfileInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    return m_profile.WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

void CWinApp::DoWaitCursor(int nCode) {
    m_nWaitCursorCount = std::max(0, m_nWaitCursorCount + nCode);
    ShowCursorFor(m_nWaitCursorCount);
}

// ---- Afx functions ----

CWinApp* AfxGetApp() {
    auto& apps = LiveApps();
    return apps.empty() ? nullptr : apps.back();
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    // The address of a private variable gives a non-null handle that stays the same for the whole
    // run.
    return reinterpret_cast<HINSTANCE>(&g_instanceMarker);
}
HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

LPCTSTR AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : L"";
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    HWND hOwner = ::GetActiveWindow();
    if (!hOwner && AfxGetMainWnd())
        hOwner = AfxGetMainWnd()->m_hWnd;
    // The box runs its own modal loop and may appear before Run has installed the filter.
    AfxInstallModalFilter();
    return ::MessageBox(hOwner, lpszText, AfxGetAppName(), nType);
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
    if (CWinApp* app = AfxGetApp())
        return app->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

void AfxProcessMessage(MSG* pMsg) {
    if (AfxPreTranslateMessage(pMsg))
        return;
    // A dialog of this layer takes the messages meant for it through the dialog manager.
    if (CDialog* pDlg = DialogOf(pMsg->hwnd); pDlg && ::IsDialogMessage(pDlg->m_hWnd, pMsg))
        return;
    ::TranslateMessage(pMsg);
    ::DispatchMessage(pMsg);
}

void AfxInstallModalFilter() {
    ::SetModalMessageFilter(&ModalFilter);
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetCommandLine(argc, argv);
    AfxInstallModalFilter();
    if (!app->InitInstance()) {
        // A start that gives up may already have created its main window, which is destroyed
        // before leaving.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        return 0;
    }
    return app->Run();
}
