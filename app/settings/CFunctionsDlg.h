// CFunctionsDlg: the functions and settings screen (template 147), opened from the main menu. Three tabs, each
// with its keyboard: "Funktionen" (communication settings, database initialisation, reset, backup and restore,
// with the check boxes for the automatic backup and the storage card), "Konfiguration" (company header, tariff
// assignment, loading a new master-data file) and "Einstellungen" (the device's date and time, volume, automatic
// power-off and backlight, over the plain bottom row). Cancel returns to the main menu. The tab in front stays
// between showings.
// The date and time are the device clock's, never the host's. A setting changes the device at once; nothing is
// kept by the screen itself.
#pragma once

#include "app/settings/DeviceBacklight.h"
#include "framework/CTalvKeybDlg.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CSliderCtrl.h"
#include "platform/mfc/CTabCtrl.h"

#include <memory>

class CFunctionsDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CFunctionsDlg)
public:
    enum Tab { TAB_FUNCTIONS, TAB_CONFIGURATION, TAB_SETTINGS };

    CFunctionsDlg();
    ~CFunctionsDlg() override;

    BOOL OnInitDialog() override;
    // Each showing: the tab in front, the clock, the power-off time, the backlight, the volume, the check boxes.
    void InitDialog() override;
    void OnCancel() override;

    // Brings the tab to the front with its controls and keyboard.
    void SelectTab(Tab tab);
    // The backlight interface found at the last showing.
    const DeviceBacklight* Backlight() const { return m_pBacklight.get(); }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    // The keys.
    void OnCommunication();
    void OnInitialiseDatabase();
    void OnReset();
    void OnBackup();
    void OnRestore();
    void OnCompanyHeader();
    void OnTariffs();
    void OnLoadConfiguration();
    // The other controls.
    void OnAutoBackup();
    void OnUseCard();
    void OnPowerOffChanged();

private:
    void ApplyTab();
    void ShowSettings(BOOL bShow);
    void ShowClock();
    // The date picker's date with the time picker's time becomes the device's local time (whichever was changed).
    void SetClockFromPickers();
    void ShowPowerOff();
    void ShowBacklight();
    void ShowVolume();
    void ShowCheckBoxes();
    // The question of the manual backup: TRUE for yes.
    static BOOL AskBackup();

    CTabCtrl m_tabs;
    CDateTimeCtrl m_date;
    CDateTimeCtrl m_time;
    CSliderCtrl m_volume;
    CSliderCtrl m_backlight;
    CSliderCtrl m_batteryLight;
    CComboBox m_powerOff;
    CButton m_autoBackup;
    CButton m_useCard;
    std::unique_ptr<DeviceBacklight> m_pBacklight;
};
