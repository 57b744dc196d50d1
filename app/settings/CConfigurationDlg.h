// CConfigurationDlg: the configuration screen (template 158), in one of three modes, each editing one group of
// the configuration store on its own page: 1 the five company-header lines of the reports ("FIRMENKOPF", page 1),
// 3 the four modem dial entries and the modem's initialisation string ("MODEM", page 4), 6 the FTP access with
// its TLS setting ("FTP", page 32, under the heading "Einstellungen - FTP", digits as the default keyboard).
// The edits are bound to the fields of g_dsKonfiguration, which serve only as edit buffers: values come from the
// configuration store and go back to it, never to a table. OK (also Return in an edit) writes the group of the
// mode and nothing else; leaving without OK writes nothing. Mode 1 returns to the functions screen, modes 3 and 6
// to the printer and transfer settings screen.
// A full edit keeps the focus and beeps at a further character, so a long text never runs on into the next line.
// The FTP password is typed into a password edit (shown as "*") and stored only through the store's protection;
// it is taken out of the edit and its buffer as soon as the screen is left.
// Left out on purpose: checking the values (a wrong server or number shows when the transfer uses it).
#pragma once

#include "dataaccess/CTalvDBDialog.h"
#include "dataaccess/CTalvDBEdit.h"
#include "platform/mfc/CButton.h"

#include <memory>
#include <vector>

class CConfigurationDlg : public CTalvDBDialog {
    DECLARE_DYNAMIC(CConfigurationDlg)
public:
    // The modes: the group the screen edits.
    static constexpr LONG MODE_COMPANY_HEADER = 1;
    static constexpr LONG MODE_MODEM = 3;
    static constexpr LONG MODE_FTP = 6;

    CConfigurationDlg();
    ~CConfigurationDlg() override;

    // The mode of the next showing (1, 3 or 6; any other value keeps the mode as it was).
    void SetMode(LONG nMode);
    LONG GetMode() const { return m_nMode; }

    BOOL OnInitDialog() override;
    // Each showing: the mode's page with the stored values, the focus on its first edit.
    void InitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnZiff();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void LoadGroup();
    // The group's values written; FALSE (with the user told) when one could not be.
    BOOL StoreGroup();
    BOOL StorePassword(const CString& password);
    // The password taken out of its edit and buffer.
    void ForgetPassword();
    void ReturnToCaller();
    CTalvDBEdit* EditOf(UINT nID) const;

    LONG m_nMode = MODE_COMPANY_HEADER;
    std::vector<std::unique_ptr<CTalvDBEdit>> m_edits; // in the order of the binding table
    CButton m_tls;
    BOOL m_bPasswordUnread = FALSE; // the stored password did not open: it is kept unless a new one is typed
};
