// CWarningDlg: the warning box (template 149, "Achtung!"): up to three lines of text and one button, over the
// current screen. Only the button closes it (result 1); Return and Esc do nothing.
// Left out on purpose: a sound of its own (the application's operations play it before the box opens).
#pragma once

#include "framework/CTalvBaseDlg.h"

class CWarningDlg : public CTalvBaseDlg {
    DECLARE_DYNAMIC(CWarningDlg)
public:
    // Null lines show as empty lines; a null button text shows "OK".
    CWarningDlg(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton = nullptr,
                CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Return and Esc end here: the box stays open.
    void OnCancel() override {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg void OnButton();
    DECLARE_MESSAGE_MAP()

    CString m_strButton;
    CString m_strLine1;
    CString m_strLine2;
    CString m_strLine3;
};
