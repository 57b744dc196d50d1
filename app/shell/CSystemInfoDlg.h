// CSystemInfoDlg: the system information screen (template 139): the program's title and version, the battery state
// and the time and date, refreshed every second while the screen is shown. The battery comes from the device's own
// battery driver "UNI1:" where the device has one (its state as a word), else from the system power status (a bar
// with the percentage, or "unbekannt" when the system knows no percentage). Cancel returns to the main menu.
// Left out on purpose: details of the hardware (the screen names only the software; "Hardware:" heads the
// battery lines).
#pragma once

#include "framework/CTalvKeybDlg.h"
#include "framework/CTalvProgress.h"

class CSystemInfoDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CSystemInfoDlg)
public:
    CSystemInfoDlg();

    static constexpr UINT_PTR REFRESH_TIMER = 1;
    static constexpr UINT REFRESH_INTERVAL_MS = 1000;

    BOOL OnInitDialog() override;
    // Each showing: the bar at 0, one refresh at once, then every second.
    void InitDialog() override;
    void OnCancel() override;

    // The battery state, then the clock.
    void Refresh();
    // The text shown for a state of the battery driver.
    static LPCWSTR BatteryStateText(DWORD dwState);
    // The bar's value in percent.
    float GetBatteryValue() const { return m_ctlBattery.m_fValue; }

    // The maker's two lines about the program.
    static constexpr const wchar_t* ABOUT_LINE1 = L"Holzaufnahme im Bestand";
    static constexpr const wchar_t* ABOUT_LINE2 = L"TALVO Forstsoftware";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CTalvProgress m_ctlBattery;

private:
    // TRUE when the device has the battery driver (its state is then shown as text).
    BOOL ShowDriverState();
    // The bar with the system's percentage, or "unbekannt" in its place when the system does not know it.
    void ShowPowerStatus();
    // The bar, or the text in its place.
    void ShowBatteryBar(BOOL bBar);
    void ShowWindowOf(UINT nId, BOOL bShow);
};
