// CCableDlg: the cable settings screen (template 177, "Einstellungen - Kabel"): the port ("COM1" ... "COM9",
// "ActiveSync"), the baud rate, the word length and the stop bits of the cable transfer, each a drop-down list
// showing the stored setting. With "ActiveSync" the three line settings and their labels are hidden. OK stores the
// port, the three indexes and, for ActiveSync, the shell's automatic connection ("AutoCnct"); cancel stores
// nothing. Both return to the printer and transfer settings screen.
// Left out on purpose: checking that the port exists (the transfer says so when it cannot open it).
#pragma once

#include "framework/CTalvKeybDlg.h"
#include "platform/mfc/CComboBox.h"

class CCableDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CCableDlg)
public:
    CCableDlg();

    BOOL OnInitDialog() override;
    // Each showing: the stored settings.
    void InitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The shell's key and value that make it connect to the PC by itself when the cradle is plugged in.
    static constexpr const wchar_t* AUTOCONNECT_KEY = L"ControlPanel\\Comm";
    static constexpr const wchar_t* AUTOCONNECT_VALUE = L"AutoCnct";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPortChange();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CComboBox m_ctlPort;
    CComboBox m_ctlBaud;
    CComboBox m_ctlWordLength;
    CComboBox m_ctlStopBits;

private:
    // The line settings are shown for a COM port, hidden for ActiveSync.
    void ShowLineSettings();
    void ReturnToSettings();
};
