// CWinApp: the application object. InitInstance sets the program up, Run is the message loop (each message goes
// through PreTranslateMessage of the windows it concerns, so dialogs get their keys, then is dispatched), ExitInstance
// cleans up. The profile functions keep named values in the registry under HKCU "Software\<key>\<app>\<section>".
// The loop ends on WM_QUIT, which is posted when the main window is destroyed.
// AfxGetApp and the other Afx functions reach the application object from anywhere.
// Left out on purpose: documents and templates, the INI-file profile, recent-file lists, help, OLE, threads of
// the application class other than the user-interface thread.
#pragma once

#include "platform/mfc/CWnd.h"
#include "platform/registry/AppProfile.h"

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // A null name takes the name of the program file.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called when the queue is empty; return TRUE to be called again (lCount counts the calls) before waiting.
    virtual BOOL OnIdle(LONG lCount);
    // Gets, pre-translates and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // ---- Profile ----
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    HKEY GetAppRegistryKey() { return m_profile.GetAppRegistryKey(TRUE); }
    HKEY GetSectionKey(LPCTSTR lpszSection) { return m_profile.GetSectionKey(lpszSection, TRUE); }
    LONG DelRegTree(HKEY hParentKey, const CString& strKeyName) {
        return CAppProfile::DelRegTree(hParentKey, strKeyName);
    }
    const CAppProfile& Profile() const { return m_profile; }

    // ---- Wait cursor ----
    // nCode 1 shows the wait cursor (counted), -1 takes one back, 0 shows it again if it is still counted.
    virtual void DoWaitCursor(int nCode);

    // Sets the command line the program was started with (m_lpCmdLine: the arguments after the program name,
    // separated by blanks).
    void SetCommandLine(int argc, char** argv);

private:
    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strExeName;
    std::wstring m_cmdLine;
    CAppProfile m_profile;
    int m_nWaitCursorCount = 0;
};

// The application object (the most recently constructed one that still lives), or null.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCTSTR AfxGetAppName();
// A message box owned by the active window (else the main window) with the application's name as caption.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The application's PreTranslateMessage (or the walk over the windows when there is no application object).
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Handles one retrieved message as the application's loop does: PreTranslateMessage, the dialog manager for a
// dialog of this layer, then TranslateMessage and DispatchMessage.
void AfxProcessMessage(MSG* pMsg);
// Lets the window system's modal loops run AfxPreTranslateMessage (done by DoModal and Run; repeated calls are
// harmless).
void AfxInstallModalFilter();
// The program's start: InitInstance, then Run (whose result is returned). When InitInstance fails the program
// ends at once with 0, without ExitInstance: nothing it would undo has been done yet by a start that gave up.
int AfxWinMain(int argc, char** argv);
