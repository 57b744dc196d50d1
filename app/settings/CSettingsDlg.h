// CSettingsDlg: the printer, caliper and transfer settings screen (template 156), opened from the functions
// screen's "Kommunikation" key. Three tabs, each with its keyboard: "Drucker" (the own printer types and ports or,
// with "FieldSoftware", the PrinterCE engine's lists; the RTF folder, the EPSON's baud rate, the page length, the
// page-change message and the test page), "DÜ" (cable or FTP as the transfer mode, and the way to the cable,
// modem and FTP settings) and "Kluppe" (the caliper on or off and its port).
// Each showing takes the values the application holds. OK stores them and goes back to the functions screen (a
// page length outside what the printer takes is refused and the screen stays, with everything else stored);
// cancel reads every value again from the configuration, so that what the screen or a test page changed in the
// application is gone, and goes back too.
// Left out on purpose: the modem as transfer mode (it comes only from a loaded configuration).
#pragma once

#include "app/settings/TestPage.h"
#include "framework/CTalvKeybDlg.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CTabCtrl.h"

#include <vector>

class CSettingsDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CSettingsDlg)
public:
    enum Tab { TAB_PRINTER, TAB_TRANSFER, TAB_CALIPER };

    CSettingsDlg();
    ~CSettingsDlg() override;

    BOOL OnInitDialog() override;
    // Each showing: the held values in the controls, with the tab that was in front.
    void InitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Brings the tab to the front with its controls and keyboard.
    void SelectTab(Tab tab);
    // The transfer mode the screen would store (1 cable, 3 FTP, or the loaded one).
    int DueMode() const { return m_nDueMode; }
    // The keyboard of the "DÜ" tab, with the key of the current transfer mode shown pressed.
    const CTalvKeyboard& TransferKeyboard() const { return m_kbTransfer; }
    const TestPage& GetTestPage() const { return m_testPage; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnFieldSoftware();
    afx_msg void OnTypeChange();
    afx_msg void OnFolderFocus();
    afx_msg void OnFolderLeft();
    afx_msg void OnPageLengthFocus();
    afx_msg void OnPageLengthLeft();
    afx_msg void OnTestPrint();
    afx_msg void OnCable();
    afx_msg void OnFtp();
    afx_msg void OnCableSettings();
    afx_msg void OnModemSettings();
    afx_msg void OnFtpSettings();
    afx_msg void OnZiff();
    afx_msg LRESULT OnTestPageDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void ShowTypeControls(int nType);
    void ShowPageSettings(int nType);
    void ApplyTab();
    void ShowPrinterControls(BOOL bShow);
    void SetTransferMode(int nMode);
    // The controls' printer values into the application and the loaded configuration; with bStore also into the
    // configuration store. FALSE when the page length was refused (the user was told; the old one stays).
    BOOL TakePrinterValues(BOOL bStore);
    int CurrentTab() const;

    CTabCtrl m_tabs;
    CButton m_fieldSoftware;
    CComboBox m_type;
    CComboBox m_port;
    CEdit m_folder;
    CComboBox m_baud;
    CEdit m_pageLength;
    CButton m_pageChange;
    CButton m_caliperActive;
    CComboBox m_caliperPort;

    std::vector<CTalvKey> m_transferKeys;
    CTalvKeyboard m_kbTransfer;
    int m_nDueMode = 1;
    BOOL m_bFolderTyping = FALSE;
    TestPage m_testPage;
};
