// CTalvMFCApp: the application base of the framework: the screen switcher (exactly one active screen, each
// switch shows the new screen before the old one is hidden), the device's locale, and the printer operations'
// virtual slots that the program fills with its own page frame.
// Left out on purpose: here only the placeholders of the printer operations; their output lives with the
// printer layer.
#pragma once

#include "framework/CTalvBaseDlg.h"
#include "platform/mfc/CWinApp.h"

class CTalvMFCApp : public CWinApp {
    DECLARE_DYNAMIC(CTalvMFCApp)
public:
    explicit CTalvMFCApp(LPCTSTR lpszAppName = nullptr);
    ~CTalvMFCApp() override;

    // Hides the shell's task bar and reads the device's locale.
    BOOL InitInstance() override;
    // Shows the task bar again.
    int ExitInstance() override;

    // Makes pTarget the active screen, showing it before the one it replaces is hidden (that one's Hide gets
    // nNotify); a null target ends the program. Going back to the screen the leaving one came from keeps that
    // screen's own way back. Always 1.
    int SwitchToDialog(CTalvBaseDlg* pTarget, int nNotify);
    CTalvBaseDlg* GetActiveDlg() const { return m_pActiveDlg; }
    void SetActiveDlg(CTalvBaseDlg* pDlg) { m_pActiveDlg = pDlg; }

    // Page frame hooks of the printer output: end of line, end of page, and the page-change hook.
    virtual void Print_FF() {}
    virtual void Print_LF() {}
    virtual void MyInfo() {}

    // The locale member: 1031 selects the German mapping of special characters on the keyboards, anything else
    // the other mapping (see InitInstance).
    DWORD m_dwLocale = 0;

private:
    CTalvBaseDlg* m_pActiveDlg = nullptr;
};

// The application object as a CTalvMFCApp, or null when there is none (or it is of another kind).
CTalvMFCApp* TalvGetApp();
