// CMainMenuDlg: the main menu (template 102), the first screen after start-up and the bottom of the screen chain.
// It shows the time and date (ticking every second while it is shown), the program title white on black, the two
// logos, and four large keys: a new list, the list selection, the system information and the functions and
// settings. Its cancel asks "Programm beenden?" and ends the program on "JA"; its OK does nothing.
// The large keys click the template's hidden buttons 1004 ... 1007. A key whose screen does not exist in this
// build does nothing at all.
// Left out on purpose: a way back from the main menu (there is no screen below it).
#pragma once

#include "framework/CTalvKeybDlg.h"
#include "platform/mfc/CBitmap.h"

class CMainMenuDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CMainMenuDlg)
public:
    CMainMenuDlg();

    static constexpr UINT_PTR CLOCK_TIMER = 1;
    static constexpr UINT CLOCK_INTERVAL_MS = 1000;

    BOOL OnInitDialog() override;
    // Each showing: the clock now, then every second.
    void InitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    // Writes the device's time and date into 1000 and 1001.
    void RefreshClock();

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnNewList();
    afx_msg void OnSelectList();
    afx_msg void OnSystemInfo();
    afx_msg void OnFunctions();
    DECLARE_MESSAGE_MAP()

private:
    // Stops the clock and switches to the screen; nothing at all when the screen was not made.
    void LeaveTo(CTalvBaseDlg* pScreen);
    // The list screens need master data: without them the warning is shown and FALSE returned.
    BOOL MasterDataPresent();

    CBitmap m_bmpProductLogo;
    CBitmap m_bmpBrandLogo;
};
